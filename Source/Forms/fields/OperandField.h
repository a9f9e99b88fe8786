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

    int Format() const { return static_cast<int>(m_format.Get()); }
    /// What the text is read by: when it changes, the text is read anew.
    virtual qint64 Reading() const { return Format(); }

private:
    BoundInt m_format;
    OperandStyle m_style;
    qint64 m_loadedReading = 0;
    qint64 m_lastReading = 0;
};

/// A word that holds a number with decimals, as ScaledValueToText has it. A change of the format or the decimals
/// reads the text anew.
class CScaledField : public COperandField
{
public:
    CScaledField(BoundInt word, BoundInt format, BoundInt digits, BoundInt decimals);

protected:
    QString ToText(const qint64& value) const override;
    std::optional<qint64> FromText(const QString& text) const override;
    qint64 Reading() const override;

private:
    BoundInt m_digits;
    BoundInt m_decimals;
};
