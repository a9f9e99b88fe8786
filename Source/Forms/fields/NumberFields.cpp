/*
 * Turns the text of three one-line number edits into values and back. CTypedField calls ToText to
 * show the variable and FromText when the text changes. An empty result from FromText means that
 * the text can't be read, and Problem then words the message. A number outside the limits counts
 * as unreadable too.
 */
#include "Forms/fields/NumberFields.h"

#include <cfloat>
#include <charconv>

CIntegerField::CIntegerField(TypedControl control, BoundInt value, qint64 lowest, std::function<qint64()> highest)
    : CTypedField(control, std::move(value)), m_lowest(lowest), m_highest(std::move(highest))
{}

QString CIntegerField::ToText(const qint64& value) const
{
    return QString::number(value);
}

std::optional<qint64> CIntegerField::FromText(const QString& text) const
{
    bool read = false;
    const qint64 value = text.toLongLong(&read);
    return read && value >= m_lowest && value <= m_highest() ? std::optional(value) : std::nullopt;
}

std::optional<QString> CIntegerField::Problem() const
{
    if (IsReadable())
        return std::nullopt;
    if (m_lowest <= INT32_MIN && m_highest() >= INT32_MAX)
        return tr("Please enter an integer.");
    return tr("Please enter an integer between %1 and %2.").arg(m_lowest).arg(m_highest());
}

void CIntegerField::Load(bool always)
{
    // A text that was out of range may fit a new limit.
    const qint64 highest = m_highest();
    // While the variable is still what this field last saw, the text is read again under the new
    // limit: with 300 typed and the limit raised from 255 to 500, Store now writes 300. If
    // something else changed the variable, Store would overwrite that, so the base Load shows the
    // new value instead. Before the first Load nothing has been seen, and Store is skipped.
    if (std::exchange(m_lastHighest, highest) != highest && !always && FollowsVariable())
        Store();
    CTypedField::Load(always);
}

// The base gets a copy of the value, not a move, because m_single still reads it afterwards.
CRealField::CRealField(BoundReal value, double lowest, double highest)
    : CTypedField(NewShortEdit(), value), m_lowest(lowest), m_highest(highest), m_single(value.Highest() == FLT_MAX)
{}

QString CRealField::ToText(const double& value) const
{
    // The last byte stays zero as the terminator. to_chars gives the shortest digits that read
    // back the same, so a float's 0.1 is cast back first: as a double it would show as
    // 0.10000000149011612.
    std::array<char, 32> text{};
    if (m_single)
        std::to_chars(text.begin(), text.end() - 1, static_cast<float>(value));
    else
        std::to_chars(text.begin(), text.end() - 1, value);
    return QString::fromLatin1(text.data());
}

std::optional<double> CRealField::FromText(const QString& text) const
{
    bool read = false;
    const double value = text.toDouble(&read);
    return read && value >= m_lowest && value <= m_highest ? std::optional(value) : std::nullopt;
}

std::optional<QString> CRealField::Problem() const
{
    if (IsReadable())
        return std::nullopt;
    if (m_highest >= FLT_MAX)
        return tr("Please enter a number.");
    return tr("Please enter a number between %1 and %2.").arg(m_lowest).arg(m_highest);
}

CIpAddressField::CIpAddressField(BoundInt address) : CTypedField(NewShortEdit(), std::move(address))
{
    Edit().setMinimumWidth(Edit().fontMetrics().horizontalAdvance("000.000.000.00000"));
}

QString CIpAddressField::ToText(const qint64& value) const
{
    QStringList bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes << QString::number((value >> shift) & UINT8_MAX);
    return bytes.join('.');
}

std::optional<qint64> CIpAddressField::FromText(const QString& text) const
{
    // Empty parts are kept, so 1.2..4 also has four parts, and its empty one fails in toUInt.
    const QStringList bytes = text.split('.');
    if (bytes.size() != sizeof(uint32_t))
        return std::nullopt;
    qint64 address = 0;
    for (const QString& byte : bytes) {
        bool read = false;
        const uint value = byte.toUInt(&read);
        if (!read || value > UINT8_MAX)
            return std::nullopt;
        address = address << 8 | value;
    }
    return address;
}

std::optional<QString> CIpAddressField::Problem() const
{
    if (IsReadable())
        return std::nullopt;
    return tr("Please enter an IP address: four numbers between 0 and 255, separated by dots.");
}
