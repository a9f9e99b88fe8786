/*
 * Shows and reads a word by a format that can change under the text. Reading() sums up what the
 * text's meaning depends on, and Load compares it with the last one to choose between writing the
 * text anew and reading it anew.
 */
#include "Forms/fields/OperandField.h"

#include "Forms/ScaledText.h"

COperandField::COperandField(BoundInt word, BoundInt format, OperandStyle style)
    : CTypedField(NewShortEdit(), std::move(word)), m_format(std::move(format)), m_style(style)
{}

QString COperandField::ToText(const qint64& value) const
{
    return OperandToText(static_cast<uint32_t>(value), Format(), m_style);
}

std::optional<qint64> COperandField::FromText(const QString& text) const
{
    return OperandFromText(text, Format(), m_style);
}

void COperandField::Load(bool always)
{
    const bool newReading = std::exchange(m_lastReading, Reading()) != Reading();
    // The word wins when it was changed elsewhere or the style keeps it; the base is then forced,
    // as it would skip a word it has already seen. Otherwise the text wins: it stays, and Store
    // reads it by the new format.
    if (always || !FollowsVariable() || (newReading && m_style.keepsWord)) {
        m_loadedReading = Reading();
        CTypedField::Load(true);
    } else if (newReading) {
        Store();
    }
}

bool COperandField::IsAsLoaded() const
{
    // The same text can mean another word in another format, as 10 does in base ten and base
    // sixteen, so equal text alone doesn't bring back the loaded word.
    return Reading() == m_loadedReading && CTypedField::IsAsLoaded();
}

CScaledField::CScaledField(BoundInt word, BoundInt format, BoundInt digits, BoundInt decimals)
    : COperandField(std::move(word), std::move(format), {}), m_digits(std::move(digits)),
      m_decimals(std::move(decimals))
{}

QString CScaledField::ToText(const qint64& value) const
{
    return ScaledValueToText(static_cast<uint32_t>(value), OperandFormat(Format()), static_cast<int>(m_digits.Get()),
                             static_cast<int>(m_decimals.Get()));
}

std::optional<qint64> CScaledField::FromText(const QString& text) const
{
    return ScaledValueFromText(text, OperandFormat(Format()), static_cast<int>(m_decimals.Get()));
}

qint64 CScaledField::Reading() const
{
    constexpr int kFormatBits = 8;
    // Format 2 with 3 decimals gives 3 * 256 + 2 = 770. The format must stay below 256 to keep the
    // two apart. The digits are left out because FromText doesn't use them.
    return Format() | m_decimals.Get() << kFormatBits;
}
