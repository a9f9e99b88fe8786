/*
 * Describes a device's register areas and adapts addresses to them. ReadAll builds the objects
 * from numbered sections, and their fields come from subsections. FormatAddress and FitAddress
 * leave the rules for single numbers to those fields, so an object decides just how many address
 * parts there are.
 */
#include "PlavEx/catalogue/DeviceObject.h"

#include "Platform/Profile.h"

#include <algorithm>

QString DataTypeName(DataType type)
{
    switch (type) {
    case DataType::Bit: return "Bit";
    case DataType::Byte: return "Byte";
    case DataType::Word: return "Word";
    case DataType::DWord: return "DWord";
    case DataType::Regs: return "nRegs";
    case DataType::ThreeBytes: return "3 Bytes";
    case DataType::DDWord: return "DDWord";
    }
    return {};
}

CDeviceObject::CDeviceObject(const CProfile& file, int index)
{
    const QString section = QString("object%1").arg(index);
    m_symbol = file.String(section, "IDSymbol");
    m_kind = ObjectKind(file.Int(section, "UnitType"));
    m_typeNo = uint8_t(file.Int(section, "TypeNO"));
    m_dataTypes = file.Int(section, "CanSelectType");
    m_bitLength = std::max(1, file.Int(section, "BitLength", 1));
    m_numberInMacros = file.Int(section, "MacroByNumber") != 0;
    // At most two fields are read, for object 3 from "object3Descrip0" and "object3Descrip1". A
    // count of 0 or less leaves the object without fields.
    const int fieldCount = std::min(file.Int(section, "DescripNum", 1), 2);
    for (int field = 0; field < fieldCount; ++field)
        m_fields.emplace_back(file, QString("%1Descrip%2").arg(section).arg(field));
}

std::vector<CDeviceObject> CDeviceObject::ReadAll(const CProfile& file)
{
    std::vector<CDeviceObject> objects;
    const int count = file.Count("object", "objectnum");
    // Objects count from 0, unlike the sections of the device list.
    for (int index = 0; index < count; ++index)
        objects.emplace_back(file, index);
    return objects;
}

std::vector<DataType> CDeviceObject::GetDataTypes() const
{
    std::vector<DataType> types;
    std::ranges::copy_if(kDataTypes, std::back_inserter(types), [this](DataType type) { return Accepts(type); });
    return types;
}

void CDeviceObject::SetHighestAddress(int address)
{
    // Has no effect on an enumerated first field, whose range comes from its choices.
    if (!m_fields.empty())
        m_fields.front().SetHighest(address);
}

QString CDeviceObject::FormatAddress(int address, int subAddress) const
{
    QString text = m_symbol;
    // A negative address appears as the field's default, by way of ShowValue.
    if (const CDeviceField* first = GetFirstField())
        text += first->ShowValue(address);
    if (const CDeviceField* second = GetSecondField())
        text += '.' + second->ShowValue(subAddress);
    return text;
}

void CDeviceObject::FitAddress(RegisterAddress& variable, FitFlags flags) const
{
    // A missing field sets its address to 0. With a range of 0 to 100 and a default of 50, the
    // address 300 becomes 50 under ResetObject and 100 otherwise.
    const auto fit = [flags](const CDeviceField* field, int value) {
        if (!field)
            return 0;
        const auto [low, high] = field->GetRange();
        if ((value < low || value > high) && HasFlag(flags, FitFlags::ResetObject))
            value = field->GetDefaultNumber();
        // Also applies to the default, which the file may place outside the range.
        return std::clamp(value, low, high);
    };
    variable.addressMode = GetSecondField() ? 2 : 1;
    variable.address = fit(GetFirstField(), variable.address);
    variable.subAddress = fit(GetSecondField(), variable.subAddress);
}
