#pragma once

#include "HmiExecute/parts/kit/AlignedUnit.h"
#include "HmiExecute/parts/kit/LinearScale.h"

namespace kestrum {

class CHmiFont;

/// How a text part shows its value.
enum class TextContent : uint8_t { Plain, DateTime, Password };

/// The parameter under which text parts report what they last drew.
constexpr int kShownTextParam = 13;

/// Shows a number.
class CTextDigital final : public CTextUnit
{
public:
    explicit CTextDigital(bool isDoubleWord) : m_isDoubleWord(isDoubleWord) {}

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override;
    bool GetParam(int number, CHmiDigital& value) const override;
    std::optional<Rect> QuietRoom(CRunContext& run) override;
    void Scale(double sx, double sy) override;
    void Offset(int dx, int dy) override;

    /// As last drawn.
    const std::string& Text() const { return m_text; }
    /// For a part that reads Text() when the page is touched within `box`: the text is then kept as it would be drawn
    /// wherever the page shows any of that box, too. Without a box, wherever the page is touched.
    void KeepTextFor(std::optional<Rect> box);

private:
    void LoadFields(CRecordReader& in) override;
    std::optional<double> FetchNumber(CRunContext& run) const;
    void Format(CRunContext& run);
    bool IsUnseen(CRunContext& run, const CCanvas& canvas);
    /// Whether the text needs its number only where it may be seen.
    bool MayBeUnseen();
    /// Where the text may lie, whatever its number, and where a touch reads it.
    Rect Room(CRunContext& run);
    bool IsPlaceLinked() const
    {
        return m_x.link.IsSet() || m_y.link.IsSet() || m_width.link.IsSet() || m_height.link.IsSet();
    }

    const bool m_isDoubleWord;
    CUnitLink m_source;
    NumberFormat m_format = NumberFormat::Signed;
    LinkedInt m_digits;
    LinkedInt m_decimals;
    LinkedFlag m_leadingZeros;
    const CHmiFont* m_font = nullptr;
    TextContent m_content = TextContent::Plain;
    std::optional<LinearScale> m_scale;
    std::string m_text;
    std::optional<bool> m_mayBeUnseen;    ///< Known at the first draw, when the links are set.
    std::optional<Rect> m_room;           ///< Where the text may lie, while that follows no link, until it moves.
    Rect m_touchBox;                      ///< Where a touch reads the text, if anywhere.
    std::optional<int> m_widestCharacter; ///< Of those that the text may hold, in its font.
};

} // namespace kestrum
