#include "Forms/fields/OperandField.h"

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
    const bool newFormat = std::exchange(m_lastFormat, Format()) != Format();
    if (always || !FollowsVariable() || (newFormat && m_style.keepsWord)) {
        m_loadedFormat = Format();
        CTypedField::Load(true);
    } else if (newFormat) {
        Store();
    }
}

bool COperandField::IsAsLoaded() const
{
    return Format() == m_loadedFormat && CTypedField::IsAsLoaded();
}
