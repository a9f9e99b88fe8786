#pragma once

#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/RigTest.h"

namespace kestrum {

/// The fixture for parts that publish their state as parameters and obey location commands.
class CWatchTest : public CRigTest
{
protected:
    static constexpr int kWatched = 30;

    /// A parameter of the watched part, for the records inside it.
    static Field Own(int number) { return Field::Param("watched", number); }

    /// Runs a screen with the part, after the `others`.
    void Watch(CRecord part, Records others = {})
    {
        const CRecord post = CRecord(PanelCode::LocationCommand).I32(ReadPsw(kCommandWord, DataType::DWord));
        others.push_back(If(ReadPsb(kCommandBit), {Group({post, WritePsb(kCommandBit, 0)})}));
        others.push_back(part.Named("watched"));
        for (int number = 0; number < kWatched; ++number)
            others.push_back(WritePsw(kParamWords + 4 * number, Own(number), DataType::Block));
        Start(OneScreen({Group(others)}));
    }

    /// Posts a location command, through the hand-made part or that of a CWatchedGroup.
    void Command(uint32_t command)
    {
        Psw().SetDWord(kCommandWord, command);
        Psb().SetBit(kCommandBit, true);
        Step();
    }

    int32_t Param(int number) { return static_cast<int32_t>(Psw().GetDWord(kParamWords + 4 * number)); }

    /// Its first eight bytes, after another pass.
    QByteArray TextParam(int number)
    {
        std::array<uint8_t, 9> text{};
        Psw().Write(kParamWords + 4 * number, std::span(text).first(8));
        Step();
        Psw().Read(kParamWords + 4 * number, std::span(text).first(8));
        return reinterpret_cast<const char*>(text.data());
    }

    void SetWords(int address, const std::vector<int>& words)
    {
        for (const int word : words)
            Psw().SetWord(address++, word);
    }

    /// What the pixels of a colour span.
    Rect Extent(ColorRef color) const
    {
        const QImage picture = Picture();
        const std::span pixels(reinterpret_cast<const QRgb*>(picture.constBits()), picture.sizeInBytes() / 4);
        const QRgb wanted = ToQRgb(color);
        Rect extent;
        for (int index = 0; const QRgb pixel : pixels) {
            if (pixel == wanted)
                extent = extent.United(Rect::FromSize(index % picture.width(), index / picture.width(), 1, 1));
            ++index;
        }
        return extent;
    }

private:
    static constexpr int kCommandBit = CWatchedGroup::kCommandBit;
    static constexpr int kCommandWord = CWatchedGroup::kCommandWord;
    static constexpr int kParamWords = 3000;
};

} // namespace kestrum
