/*
 * Interprets one part of a register address as a device file describes it. The constructor settles
 * choices, base and bounds; the other methods convert between numbers and text on that basis.
 * ShowValue and ReadValue form a pair, and Validate builds on ReadValue and GetRange.
 */
#include "PlavEx/catalogue/DeviceField.h"

#include "Platform/Profile.h"

#include <algorithm>

namespace {

constexpr int kEnumeratedField = 1;

// Expects an address that isn't negative, which ReadValue ensures.
bool IsOpenSystemAddress(int address, SystemAddresses system)
{
    constexpr int kLastOpenAddress = 6;
    constexpr std::array kOpenWords{30, 31, 32, 33, 34, 35, 36, 40, 70, 71};
    if (system == SystemAddresses::None)
        return false;
    return address <= kLastOpenAddress
           || (system == SystemAddresses::Words && std::ranges::count(kOpenWords, address) > 0);
}

} // namespace

CDeviceField::CDeviceField(const CProfile& file, const QString& section)
    : m_caption(file.String(section, "Caption")), m_numberStep(file.Int(section, "NumberStep")),
      m_takeSpace(file.Int(section, "ObjectTakeSpace", 1))
{
    // An enumerated field without any choices is treated as a number, since IsEnumerated tests the
    // list.
    if (file.Int(section, "type") == kEnumeratedField)
        m_choices = file.String(section, "Choices").split(',', Qt::SkipEmptyParts);
    if (const int format = file.Int(section, "format", 10); format == 8 || format == 16)
        m_radix = format;
    // The base must be settled first, because the bounds are written in it: "17" under format 8
    // means 15.
    const auto number = [&](const char* key) { return file.String(section, key).toInt(nullptr, m_radix); };
    m_lowest = number("MinNumber");
    m_highest = number("MaxNumber");
    m_default = number("defaultnumber");
}

CDeviceField::Range CDeviceField::GetRange() const
{
    if (IsEnumerated())
        return {0, int(m_choices.size()) - 1};
    // Keeps low from exceeding high, which std::clamp in CDeviceObject::FitAddress requires.
    return {m_lowest, std::max(m_lowest, m_highest)};
}

QString CDeviceField::FormatNumber(int value) const
{
    if (m_radix == 10)
        return QString::number(value);
    // The unsigned cast avoids a minus sign after the prefix: -1 becomes 0xffffffff.
    return (m_radix == 8 ? "0" : "0x") + QString::number(uint32_t(value), m_radix);
}

QString CDeviceField::ShowValue(int value) const
{
    if (value < 0)
        value = m_default;
    return IsEnumerated() ? m_choices.value(value) : QString::number(value, m_radix).toUpper();
}

std::optional<int> CDeviceField::ReadValue(const QString& text) const
{
    bool read = true;
    // A name must match exactly, and an unknown one gives -1, which is refused below like a
    // negative number.
    const int value = IsEnumerated() ? int(m_choices.indexOf(text)) : text.trimmed().toInt(&read, m_radix);
    if (!read || value < 0)
        return std::nullopt;
    return value;
}

QString CDeviceField::Validate(const QString& text, SystemAddresses system) const
{
    if (IsEnumerated())
        return {};
    const Range range = GetRange();
    const std::optional<int> value = ReadValue(text);
    if (value && ((*value >= range.low && *value <= range.high) || IsOpenSystemAddress(*value, system)))
        return {};
    return QString("%1![%2 - %3]").arg(tr("Invalid field value"), ShowValue(range.low), ShowValue(range.high));
}
