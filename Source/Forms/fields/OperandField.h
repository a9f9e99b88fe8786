#pragma once

#include "Forms/OperandText.h"
#include "Forms/fields/TypedField.h"

/// The formatted number edit: a 32-bit word, shown and typed in a format that another control chooses.
class COperandField : public CTypedField<qint64>
{
public:
    COperandField(BoundInt word, BoundInt format, OperandStyle style);

protected:
    QString ToText(const qint64& value) const override;
    std::optional<qint64> FromText(const QString& text) const override;
    void Load(bool always) override;
    bool IsAsLoaded() const override;

private:
    int Format() const { return static_cast<int>(m_format.Get()); }

    BoundInt m_format;
    OperandStyle m_style;
    int m_loadedFormat = 0;
    int m_lastFormat = 0;
};
