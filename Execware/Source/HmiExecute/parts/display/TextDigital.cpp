#include "HmiExecute/parts/display/TextDigital.h"

#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

/// Makes 1234 into 12.34, and -5 into -0.05.
static void InsertDecimalPoint(std::string& text, size_t decimals)
{
    const size_t sign = text.starts_with('-') ? 1 : 0;
    if (text.size() - sign <= decimals)
        text.insert(sign, decimals + 1 - (text.size() - sign), '0');
    text.insert(text.size() - decimals, 1, '.');
}

void CTextDigital::LoadFields(CRecordReader& in)
{
    CTextUnit::LoadFields(in);
    m_source = in.U8().link;
    m_format = in.Code<NumberFormat>();
    m_digits = in.U8();
    m_decimals = in.U8();
    m_leadingZeros = in.Flag();
    m_font = in.Envir().GetFont(in.Raw().U16());
    m_content = in.Code<TextContent>();
    if (in.RawFlag())
        m_scale = LinearScale::Read(in);

    if (m_isDoubleWord) {
        m_format = FromDoubleWordFormat(m_format);
        if (m_scale)
            m_scale->valueType = FromDoubleWordFormat(m_scale->valueType);
    }
}

bool CTextDigital::GetParam(int number, CHmiDigital& value) const
{
    constexpr int kDigitsParam = 10;
    return CTextUnit::GetParam(number, value)
           || AnswerParam(number - kDigitsParam, value, m_digits, m_decimals, kNoParam, m_text);
}

std::optional<double> CTextDigital::FetchNumber(CRunContext& run) const
{
    const NumberFormat kind = m_scale ? m_scale->valueType : m_format;
    CHmiDigital value;
    if (!IsKnown(kind) || !m_source.GetValue(run, value))
        return {};
    const double number = FromValue(value, kind);
    return m_scale ? m_scale->ToDisplay(run, number, m_format).value_or(0) : number;
}

void CTextDigital::Format(CRunContext& run)
{
    // Everything is fetched before the text changes, since a link may be reading it.
    const std::optional<double> number = FetchNumber(run);
    const int digits = std::clamp(m_digits(run), 0, UINT8_MAX);
    const int decimals = std::clamp(m_decimals(run), 0, UINT8_MAX);
    const bool zeros = m_leadingZeros(run);

    m_text.clear();
    if (m_format == NumberFormat::Float) {
        if (number)
            PrintFixed(m_text, *number, decimals, zeros ? digits + 1 : digits, zeros ? '0' : ' ');
    } else if (IsKnown(m_format)) {
        const int32_t bits = ToBits(std::trunc(number.value_or(0)), m_format);
        const int64_t integer = m_format == NumberFormat::Signed ? int64_t{bits} : static_cast<uint32_t>(bits);
        PrintInteger(m_text, integer, m_format == NumberFormat::Hex ? 16 : 10, zeros ? digits : 0, '0');
        const size_t allowed = integer < 0 ? digits + 1 : digits;
        if (m_text.size() > allowed)
            m_text.erase(0, m_text.size() - allowed);
        if (decimals > 0)
            InsertDecimalPoint(m_text, decimals);
    }
    if (m_content == TextContent::Password)
        std::ranges::fill(m_text, '*');
}

bool CTextDigital::MayBeUnseen()
{
    if (!m_mayBeUnseen) {
        // The room that the text may take must be known without its number.
        const bool isSized = m_font && !m_scale && IsKnown(m_format) && m_format != NumberFormat::Float
                             && !m_digits.link.IsSet() && !m_decimals.link.IsSet() && IsAlignmentStored();
        m_mayBeUnseen =
            isSized && !IsReadAsParameter() && AreColoursPure()
            && std::ranges::all_of(std::initializer_list<const CUnitLink*>{&m_source, &m_leadingZeros.link, &m_x.link,
                                                                           &m_y.link, &m_width.link, &m_height.link},
                                   [](const CUnitLink* link) { return link->IsPure(); });
    }
    return *m_mayBeUnseen;
}

Rect CTextDigital::Room(CRunContext& run)
{
    if (m_room)
        return *m_room;
    const int digits = std::clamp(m_digits.stored, 0, UINT8_MAX);
    const int decimals = std::clamp(m_decimals.stored, 0, UINT8_MAX);
    // Only a signed number has a sign, and only one with decimals a point.
    const bool isSigned = m_format == NumberFormat::Signed;
    if (!m_widestCharacter) {
        // What the text of a whole number may hold in its format: the digits of its base, and the sign and the point
        // where it has them; or the stars of a password.
        std::string characters = m_format == NumberFormat::Hex ? "0123456789ABCDEF" : "0123456789";
        if (isSigned)
            characters += '-';
        if (decimals > 0)
            characters += '.';
        if (m_content == TextContent::Password)
            characters = "*";
        m_widestCharacter = 0;
        for (const char character : characters)
            m_widestCharacter = std::max(*m_widestCharacter, m_font->GetCharBitmap(uint8_t(character)).width);
    }
    // The digits, cut to their number, or the decimals with a zero before them and the point; and the sign.
    const int characters = (decimals > 0 ? std::max(digits, decimals + 1) + 1 : digits) + (isSigned ? 1 : 0);
    const QSize room(characters * *m_widestCharacter, m_font->Height());
    // Centred, a shorter text may start a pixel to the right of where the room does.
    const QPoint at = Place(run, room);
    const Rect extent = Rect::FromSize(at.x(), at.y(), room.width() + 1, room.height()).United(m_touchBox);
    if (!IsPlaceLinked())
        m_room = extent;
    return extent;
}

/// Whether the text would lie wholly outside what the canvas shows, told from links that can be left out unseen: then
/// there is nothing to fetch or draw, and it keeps the text that it last drew, unless a link reads that, or a touch
/// where the canvas shows it. A grid has many such cells.
bool CTextDigital::IsUnseen(CRunContext& run, const CCanvas& canvas)
{
    return !canvas.IsNull() && MayBeUnseen() && !canvas.CanShow(Room(run));
}

void CTextDigital::KeepTextFor(std::optional<Rect> box)
{
    // Touched anywhere, the text must always be drawn.
    if (!box)
        m_mayBeUnseen = false;
    m_touchBox = box.value_or(Rect{});
    m_room.reset();
}

std::optional<Rect> CTextDigital::QuietRoom(CRunContext& run)
{
    if (!HasLinks() || !MayBeUnseen() || IsPlaceLinked())
        return {};
    return Room(run);
}

void CTextDigital::Scale(double sx, double sy)
{
    CTextUnit::Scale(sx, sy);
    m_room.reset();
}

void CTextDigital::Offset(int dx, int dy)
{
    CTextUnit::Offset(dx, dy);
    m_room.reset();
}

bool CTextDigital::Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result)
{
    if (!HasLinks() || IsUnseen(run, canvas))
        return Done(result);
    Format(run);
    if (m_font) {
        Glyphs glyphs;
        for (const uint8_t character : m_text)
            glyphs.append(m_font->GetCharBitmap(character));
        DrawGlyphs(run, canvas, glyphs, m_font->Height());
    }
    return Done(result);
}

} // namespace kestrum
