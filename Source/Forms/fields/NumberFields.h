/*
 * Fields for integers, fractions and IPv4 addresses, each a CTypedField with its own conversion
 * and message. Only the integer field overrides Load, because its upper limit can change while the
 * field is in use.
 */
#pragma once

#include "Forms/fields/TypedField.h"

/// A decimal integer within limits.
class CIntegerField : public CTypedField<qint64>
{
public:
    CIntegerField(TypedControl control, BoundInt value, qint64 lowest, std::function<qint64()> highest);

protected:
    QString ToText(const qint64& value) const override;
    std::optional<qint64> FromText(const QString& text) const override;
    std::optional<QString> Problem() const override;
    void Load(bool always) override;

private:
    qint64 m_lowest;
    // Called anew at each check, so whatever it refers to must live as long as the field.
    std::function<qint64()> m_highest;
    // Empty until the first Load, then the limit by which the text was last judged.
    std::optional<qint64> m_lastHighest;
};

/// A number with a fraction, within limits.
class CRealField : public CTypedField<double>
{
public:
    CRealField(BoundReal value, double lowest, double highest);

protected:
    QString ToText(const double& value) const override;
    std::optional<double> FromText(const QString& text) const override;
    std::optional<QString> Problem() const override;

private:
    double m_lowest;
    double m_highest;
    // Set when the variable's highest value is FLT_MAX; ToText then writes only the digits that a
    // float needs.
    bool m_single;
};

/// An IPv4 address held in 32 bits.
class CIpAddressField : public CTypedField<qint64>
{
public:
    explicit CIpAddressField(BoundInt address);

protected:
    QString ToText(const qint64& value) const override;
    std::optional<qint64> FromText(const QString& text) const override;
    std::optional<QString> Problem() const override;
};
