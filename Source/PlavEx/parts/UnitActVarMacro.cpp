// How the macro language names a register.

#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/transfer/DeviceInfo.h"

namespace {

/// Where the user is to write the name of their own variable.
constexpr char kMacroPlaceholder[] = "***";

QString MacroLinkName(int linkIndex)
{
    constexpr int kNetLinkCount = 10;
    switch (linkIndex) {
    case kLocalLink: return "HMI_LOCAL_MCH";
    case kDownloadLink: return "DOWNLOAD";
    case kPlcLink: return "PLC";
    case kExpandLink: return "EXPAND";
    }
    // Covers ten links counted from the first net link: the fourth is NET_3, and an eleventh has
    // no name and yields an empty string.
    const bool net = linkIndex >= kFirstNetLink && linkIndex < kFirstNetLink + kNetLinkCount;
    return net ? QString("NET_%1").arg(linkIndex - kFirstNetLink) : QString();
}

QString MacroDataTypeName(DataType type)
{
    switch (type) {
    case DataType::Bit: return "TYPE_BIT";
    case DataType::Byte: return "TYPE_BYTE";
    case DataType::Word: return "TYPE_WORD";
    case DataType::DWord: return "TYPE_DWORD";
    case DataType::Regs: return "TYPE_REGS";
    case DataType::ThreeBytes: return "TYPE_BYTE_3";
    case DataType::DDWord: return "TYPE_DDWORD";
    }
    // Reached by values outside the enum, which appear in hexadecimal without a prefix: 32 gives
    // 20.
    return QString::number(uint32_t(type), 16);
}

} // namespace

QString CUnitActVar::GetMacroObjectName() const
{
    const CDeviceObject* object = GetObjectDef();
    // Dots become underscores to form one name: a symbol d.x gives D_X.
    const QString symbol = object ? object->GetIDSymbol().toUpper().replace('.', '_') : QString();
    if (IsInternal())
        return "TYPE_" + symbol;

    const CDeviceInfo* device = GetDevice();
    const char* area = kind == ObjectKind::Bit ? "_BIT_" : kind == ObjectKind::Block ? "_REGS_" : "_REG_";
    // The symbol is empty whenever the object is null, and the test stops there, so the object
    // isn't dereferenced. For a device Abc, a register with symbol d becomes ABC_REG_D, or
    // ABC_REG_3 if its type is 3 and the object goes by number.
    return (device ? device->GetName().toUpper() : QString()) + area
           + (symbol.isEmpty() || object->UsesNumberInMacros() ? QString::number(objectType) : symbol);
}

QString CUnitActVar::GetMacroText() const
{
    const auto number = [this](int field, int value) {
        const CDeviceField* definition = GetField(field);
        return definition ? definition->FormatNumber(value) : QString::number(value);
    };

    QStringList arguments{MacroLinkName(linkIndex)};
    if (LinkHasNetworkNumber())
        arguments << QString::number(network);
    arguments << QString::number(GetStation()) << GetMacroObjectName() << number(0, address.value);
    // A block ends with its count and the user's variable. Others need sub-address, data type and
    // value instead, with "0" holding the place of a missing sub-address because the arguments go
    // by position.
    if (kind == ObjectKind::Block)
        arguments << QString::number(count) << kMacroPlaceholder;
    else
        arguments << (HasSubAddress() ? number(1, subAddress.value) : "0") << MacroDataTypeName(dataType)
                  << GetMacroValue();
    return arguments.join(", ");
}

QString CUnitActVar::GetMacroValue() const
{
    // Stands unless a derived class overrides it with a value of its own.
    return kMacroPlaceholder;
}
