/*
 * Loads one limit of a number input into a working copy, shows it as text in the number format
 * chosen on the display page, and writes it back. The constructor reads the part, Show then fills
 * the text, and Write stores the result both in the range check and in the writer that supplies
 * the keypad's text. The number format is held by reference, so each step sees its present state.
 */
#include "TempDll/ValueEntry/Limit.h"

#include "Forms/ScaledText.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"

#include <cmath>

namespace valueentry {

namespace {

constexpr uint32_t kSuggestedUpperLimit = 100;

} // namespace

QString FormatLimit(uint32_t value, const NumberFormat& number)
{
    return ScaledValueToText(value, number.format, number.digits, number.decimals);
}

uint32_t ParseLimit(const QString& text, const NumberFormat& number)
{
    return ScaledValueFromText(text, number.format, number.decimals).value_or(0);
}

// `m_loaded` is read through Checked(), which depends on `m_shape` and `m_side`, so those two must
// stay declared before it.
CLimit::CLimit(const InputShape& shape, LimitSide side, const NumberFormat& number)
    : used(side == LimitSide::Upper ? shape.range.upperEnabled : shape.range.lowerEnabled),
      source(shape.part, (side == LimitSide::Upper ? shape.range.upperLimit : shape.range.lowerLimit).link,
             ObjectKind::Register),
      m_shape(shape), m_side(side), m_number(number), m_loaded(uint32_t(Checked().value)),
      m_loadedIsFloat(IsFloatFormat(number.format))
{
    // A limit that is off holds only a filler bound in these variants, so the user is offered 100
    // or 0, as a plain integer.
    if (!used && shape.variant != Variant::First) {
        m_loaded = side == LimitSide::Upper ? kSuggestedUpperLimit : 0;
        m_loadedIsFloat = false;
    }
    source.used &= used;

    // The writer of the text holds the register itself, or a formatter that holds it.
    const CUnitActVarWrite* writer = shape.FindLimitWriter(side);
    if (!used || !writer)
        return;
    const auto* formatter = writer->data.link.GetContainUnit<CUnitActFormat>();
    // For a limit in use, the register found in the writer takes precedence over the one linked in
    // the range check.
    if (const auto* variable = (formatter ? formatter->value.link : writer->data.link).GetContainUnit<CUnitActVar>()) {
        source.used = true;
        source.variable->CopyFrom(*variable);
    }
}

void CLimit::Show()
{
    // The bits of an integer mean nothing as a float, nor the reverse: there the number is kept.
    const bool isFloat = IsFloatFormat(m_number.format);
    // With 2 decimals in the part, a stored 1234 becomes the bits of 12.34. An unused limit is not
    // scaled, so the suggested 100 becomes 100.0.
    if (isFloat && !m_loadedIsFloat)
        m_loaded = ToBits(float(int32_t(m_loaded) / std::pow(10.0, used ? m_shape.shown.decimals.value : 0)));
    else if (!isFloat && m_loadedIsFloat)
        m_loaded = ParseLimit(QString::number(FromBits<float>(m_loaded), 'f'), m_number);
    // `m_loaded` was converted in place, so the flag must follow it, or the next Show would
    // convert it again.
    m_loadedIsFloat = isFloat;
    m_untouchedText = text = FormatLimit(m_loaded, m_number);
}

uint32_t CLimit::Value() const
{
    // The last test catches changed decimals: 123 shown as "12.3" would read "1.23" with two
    // decimals, so the text is parsed anew and gives 1230.
    const bool untouched = text == m_untouchedText && IsFloatFormat(m_number.format) == m_loadedIsFloat
                           && text == FormatLimit(m_loaded, m_number);
    return untouched ? m_loaded : ParseLimit(text, m_number);
}

void CLimit::Write()
{
    (m_side == LimitSide::Upper ? m_shape.range.upperEnabled : m_shape.range.lowerEnabled) = used;
    CUnitActVarWrite& writer = m_shape.GetLimitWriter(m_side);
    if (m_shape.variant == Variant::First) {
        Checked().value = int32_t(Value());
        writer.data.value = used ? text : ExtremeText();
        return;
    }

    // As 32 bits, -1 has every bit set, the unsigned maximum. A limit that is off thus gets the
    // bounds 0 and 65535, or 0 and 4294967295 for a double word.
    const int32_t top = IsDoubleWord() ? -1 : UINT16_MAX;
    Checked().value = used ? int32_t(Value()) : m_side == LimitSide::Upper ? top : 0;
    m_shape.range.SetVariable(Checked().link, used && source.used ? source.variable.get() : nullptr);
    WriteKeypadText(writer);
}

void CLimit::WriteKeypadText(CUnitActVarWrite& writer) const
{
    // The keypad must not go on showing a limit that is no longer checked.
    writer.data.value = used ? FormatLimit(Value(), m_number) : QString();
    if (!used || !source.used) {
        writer.DeleteContained(writer.data.link);
        return;
    }
    // An existing formatter is reused; anything else contained here is deleted before a new one
    // takes its place.
    if (!writer.data.link.GetContainUnit<CUnitActFormat>()) {
        writer.DeleteContained(writer.data.link);
        writer.AttachContained(writer.data.link, std::make_unique<CUnitActFormat>(writer.GetOwner()));
    }
    auto& formatter = *writer.data.link.GetContainUnit<CUnitActFormat>();
    formatter.value.value = Value();
    formatter.SetDigits(m_number.digits, m_number.decimals);
    formatter.format = m_number.format;
    formatter.SetVariable(formatter.value.link, source.variable.get());
}

Linked<int32_t>& CLimit::Checked() const
{
    return m_side == LimitSide::Upper ? m_shape.range.upperLimit : m_shape.range.lowerLimit;
}

bool CLimit::IsDoubleWord() const
{
    return m_shape.operated.dataType >= DataType::DWord;
}

QString CLimit::ExtremeText() const
{
    const bool isUnsigned = m_number.format == OperandFormat::Unsigned;
    // Needs 64 bits, as 1 << 32 does not fit an int. A signed word has 65536 values, giving -32768
    // to 32767; only the Unsigned format starts at 0.
    const qint64 values = qint64{1} << (IsDoubleWord() ? 32 : 16);
    const qint64 lowest = isUnsigned ? 0 : -values / 2;
    return QString::number(m_side == LimitSide::Upper ? lowest + values - 1 : lowest);
}

} // namespace valueentry
