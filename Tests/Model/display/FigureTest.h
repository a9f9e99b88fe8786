#pragma once

#include "Model/parts/PartTest.h"

#include "Dll/PlavExLib/Paint.h"

/// For parts that draw. Expected records use greys, which read the same in either channel order.
class FigureTest : public PartTest
{
protected:
    static constexpr ColorRef kGrey1 = 0x111111;
    static constexpr ColorRef kGrey2 = 0x222222;
    static constexpr ColorRef kGrey3 = 0x333333;
    static constexpr ColorRef kBackdrop = 0x808080;

    /// By default at (10, 20), 30 wide and 40 high.
    template <class Unit>
    std::unique_ptr<Unit> Placed(const Rect& rect = {10, 20, 40, 60})
    {
        auto part = Make<Unit>();
        part->SetStoredRect(rect);
        return part;
    }

    template <class Unit>
    std::unique_ptr<Unit> LoadOld(InsertCommand command, const QByteArray& fields)
    {
        return std::unique_ptr<Unit>(&dynamic_cast<Unit&>(*Load(OldCommonForm(command) + fields, 99).release()));
    }

    /// The record of a part whose one contained unit is the variable of Bind.
    static QByteArray BoundRecord(const char* code, const char* fields)
    {
        return Hex(code) + Hex("ff 0000 0100") + kPsw300Record + Hex(fields);
    }

    static QImage Preview(const CUnit& part)
    {
        CPaint canvas({200, 200}, kBackdrop);
        part.Draw(canvas.Painter());
        return canvas.DetachBitmap();
    }

    /// The rectangle around all pixels of a colour.
    static Rect ExtentOf(const QImage& image, ColorRef color)
    {
        Rect extent;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (FromQRgb(image.pixel(x, y)) == color)
                    extent = extent.United(Rect::FromSize(x, y, 1, 1));
            }
        }
        return extent;
    }
};
