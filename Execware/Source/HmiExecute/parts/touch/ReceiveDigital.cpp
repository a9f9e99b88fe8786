/*
 * Runs a number input from start to finish. Execute waits in Receive while the keys arrive through
 * OnKey, which edits m_text and copies it to the echo words. After enter, Convert parses the text
 * into m_typed and scales that into m_entered, and the acceptance check then decides whether the
 * loop ends or the operator goes on with the same text. GetParam offers the text and both numbers
 * to other units.
 */
#include "HmiExecute/parts/touch/ReceiveDigital.h"

#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/NumberText.h"

#include <limits>

namespace kestrum {

/// The keypad's display shows these words.
static void EchoInput(CRunContext& run, const std::string& text)
{
    const std::string field = FixedField(text, psw::kInputEchoWords * sizeof(uint16_t));
    run.Regs().psw.Write(psw::kInputEcho, {reinterpret_cast<const uint8_t*>(field.data()), field.size()});
}

static CHmiDigital InputValue(int32_t bits, NumberFormat format)
{
    CHmiDigital value = NumberValue(bits, format);
    if (format != NumberFormat::Signed && format != NumberFormat::Float)
        value.SetDWord(bits);
    return value;
}

void CReceiveDigital::LoadFields(CRecordReader& in)
{
    m_startText = in.U8().link;
    m_format = in.Code<NumberFormat>();
    m_digits = in.U8().stored;
    m_decimals = in.U8().stored;
    m_accepted.link = in.U8().link;
    if (in.RawFlag())
        m_scale = LinearScale::Read(in);
    // Read only to step over the field; without it, whatever reads on would start a byte early.
    in.U8();

    if (m_isDoubleWord) {
        m_format = FromDoubleWordFormat(m_format);
        if (m_scale)
            m_scale->valueType = FromDoubleWordFormat(m_scale->valueType);
    }
}

bool CReceiveDigital::GetParam(int number, CHmiDigital& value) const
{
    // A number that the first list doesn't answer is tried again less 10, against a list whose one
    // entry is the typed value before scaling.
    constexpr int kTypedNumberParam = 10;
    return AnswerParam(
               number, value, m_digits, m_decimals, int{m_wasEntered},
               [this] { return InputValue(m_entered, m_scale ? m_scale->valueType : m_format); },
               [this] { return RightAlignedText(); }, int{m_isActive})
           || AnswerParam(number - kTypedNumberParam, value, InputValue(m_typed, m_format));
}

bool CReceiveDigital::Execute(CRunContext& run, CCanvas&, CHmiDigital* result)
{
    // Later rounds keep the refused text. A failed first round leaves m_isActive as Receive left
    // it, while a failed repeat clears the flag that is still set from the round before.
    for (bool isRepeat = false;; isRepeat = true) {
        if (!Receive(run, result, isRepeat)) {
            m_isActive &= !isRepeat;
            return false;
        }
        if (!result)
            return true;
        if (!m_wasEntered)
            break;
        // Comes before the check, so that GetParam already answers with the new numbers while
        // m_accepted is evaluated.
        Convert(run);
        // A number beyond 32 bits would be taken as the end of the range, which lies within any limits.
        if ((!m_accepted.link.IsSet() || FitsItsBits()) && m_accepted(run))
            break;
        run.Host().Beep(BeepKind::Single);
        // Enter has blanked the echo, so the refused text is put back for correction.
        EchoInput(run, m_text);
    }
    m_isActive = false;
    return true;
}

void CReceiveDigital::OnKey(CRunContext& run, int keyCode)
{
    // A password field starts from its asterisks, which are no number: enter leaves the register alone.
    const bool isMask = m_text.starts_with('*');
    if (isMask && keyCode == kEnterKey)
        keyCode = kEscapeKey;
    // With "12" as the start text, a first 5 gives "5", a first backspace gives "1", and a first
    // enter keeps "12" without any zero bytes. The exchange stands on the left so that the flag is
    // cleared for a mask too.
    if (std::exchange(m_isFirstKey, false) || isMask) {
        if (keyCode == kEnterKey)
            std::erase(m_text, '\0');
        else if (keyCode != kBackspaceKey)
            m_text.clear();
    }

    const bool ends = keyCode == kEnterKey || keyCode == kEscapeKey;
    // Minus toggles the sign wherever the typing has got to: "12" becomes "-12" and then "12"
    // again.
    if (keyCode == '-') {
        if (m_format != NumberFormat::Unsigned)
            m_text = m_text.starts_with('-') ? m_text.substr(1) : '-' + m_text;
    } else if (keyCode == '.') {
        if (m_text.find('.') == std::string::npos)
            m_text += '.';
    } else if (ends || keyCode == kBackspaceKey || keyCode == kClearKey || HasRoomForDigit()) {
        CReceiveInput::OnKey(run, keyCode);
    }
    EchoInput(run, ends ? std::string() : m_text);
}

void CReceiveDigital::Cancel(CRunContext& run)
{
    CReceiveInput::Cancel(run);
    EchoInput(run, {});
}

bool CReceiveDigital::HasRoomForDigit() const
{
    const size_t point = m_text.find('.');
    if (point != std::string::npos)
        return m_text.size() - point - 1 < static_cast<size_t>(m_decimals);
    // With 5 digits and 2 decimals, three digits fit before the point and two after it. A leading
    // minus takes no digit's place.
    return std::ssize(m_text) < m_digits - m_decimals + m_text.starts_with('-');
}

size_t CReceiveDigital::FieldWidth() const
{
    // The sign and the point come on top of the digits: with 5 digits, "-123.45" is 7 wide.
    return m_digits + m_text.starts_with('-') + (m_text.find('.') != std::string::npos);
}

std::string CReceiveDigital::RightAlignedText() const
{
    // The cut keeps the text within FieldWidth, so the subtraction below can't wrap round. With 5
    // digits, "42" gets three spaces in front.
    const std::string text = (m_text.empty() ? "0" : m_text).substr(0, FieldWidth());
    return std::string(FieldWidth() - text.size(), ' ') + text;
}

std::optional<int64_t> CReceiveDigital::TypedInteger() const
{
    if (m_format == NumberFormat::Float || !IsKnown(m_format))
        return {};
    QString text = QString::fromLatin1(UpToZero(m_text.substr(0, FieldWidth()))).trimmed();
    // An integer with decimal places is held as that many times ten.
    if (m_decimals > 0)
        text = text.section('.', 0, 0) + text.section('.', 1).leftJustified(m_decimals, '0', true);
    return LeadingInteger(text, m_format == NumberFormat::Hex ? 16 : 10);
}

int32_t CReceiveDigital::ParseText() const
{
    if (m_format == NumberFormat::Float)
        return ToBits(LeadingReal(QString::fromLatin1(UpToZero(m_text.substr(0, FieldWidth()))).trimmed()), m_format);
    const std::optional<int64_t> typed = TypedInteger();
    return typed ? ToBits(static_cast<double>(*typed), m_format) : 0;
}

bool CReceiveDigital::FitsItsBits() const
{
    const std::optional<int64_t> typed = TypedInteger();
    // Float and unknown formats have no typed integer and so pass.
    if (!typed)
        return true;
    // 3000000000 is refused as Signed but passes in the other integer formats. The lower bound is
    // that of a signed number for all of them.
    const int64_t highest =
        m_format == NumberFormat::Signed ? std::numeric_limits<int32_t>::max() : std::numeric_limits<uint32_t>::max();
    return *typed >= std::numeric_limits<int32_t>::min() && *typed <= highest;
}

void CReceiveDigital::Convert(CRunContext& run)
{
    m_entered = m_typed = ParseText();
    if (m_scale && IsKnown(m_scale->valueType)) {
        // Without a usable scale both numbers stay equal; a scaling that yields nothing enters 0.
        const double scaled = m_scale->FromDisplay(run, FromBits(m_typed, m_format), m_format).value_or(0);
        m_entered = ToBits(scaled, m_scale->valueType);
    }
}

} // namespace kestrum
