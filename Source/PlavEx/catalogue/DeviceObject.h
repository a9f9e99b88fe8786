#pragma once

#include "PlavEx/catalogue/DeviceField.h"
#include "PlavEx/catalogue/RegisterAddress.h"

#include <vector>

/// "Bit", "Word", "nRegs" and so on.
QString DataTypeName(DataType type);

/// One register area of a device, as variables of one kind see it.
class CDeviceObject
{
public:
    /// Reads the section "object<index>" and those of its fields.
    CDeviceObject(const CProfile& file, int index);

    /// Every object of a device file or a model file, in the file's order.
    static std::vector<CDeviceObject> ReadAll(const CProfile& file);

    const QString& GetIDSymbol() const { return m_symbol; }
    ObjectKind GetKind() const { return m_kind; }
    /// The code by which variables and drivers know the area.
    uint8_t GetTypeNo() const { return m_typeNo; }
    /// The bits of one element.
    int GetBitLength() const { return m_bitLength; }
    /// Whether macro texts name the object by its code rather than its symbol.
    bool UsesNumberInMacros() const { return m_numberInMacros; }

    /// The allowed data types, as a sum of DataType values.
    int GetCanSelectType() const { return m_dataTypes; }
    bool Accepts(DataType type) const { return (m_dataTypes & int(type)) != 0; }
    /// The allowed data types, in the order in which they are offered.
    std::vector<DataType> GetDataTypes() const;

    const CDeviceField* GetFirstField() const { return m_fields.empty() ? nullptr : &m_fields[0]; }
    const CDeviceField* GetSecondField() const { return m_fields.size() < 2 ? nullptr : &m_fields[1]; }
    void SetHighestAddress(int address);

    /// Such as PSW300, or PSW300.4 for an object with two fields.
    QString FormatAddress(int address, int subAddress) const;
    /// Sets the address mode and brings both addresses into the fields' ranges. An address outside its range becomes
    /// the field's default under ResetObject, and the nearer bound otherwise.
    void FitAddress(RegisterAddress& variable, FitFlags flags) const;

private:
    QString m_symbol;
    ObjectKind m_kind = ObjectKind::Bit;
    uint8_t m_typeNo = 0;
    int m_dataTypes = 0;
    int m_bitLength = 1;
    bool m_numberInMacros = false;
    std::vector<CDeviceField> m_fields;
};
