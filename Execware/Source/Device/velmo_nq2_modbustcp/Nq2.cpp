// The driver for NQ2-series PLCs, whose object types lie side by side in one Modbus address space.

#include "Device/Modbus/ModbusExports.h"

namespace kestrum::modbus {

std::optional<Area> FindArea(int objectType)
{
    static constexpr std::array kOffsets{
        0x0000, 0x5000, 0x5100, 0x58D0, 0x6000, 0x6100, 0x68D0, 0x7000, 0x8000, 0x9000, // registers 0-9
        0xA000, 0xA080, 0xB880, 0xBC80, 0xC080, 0xC480, 0xC4C0, 0xE4C0, 0xF4C0,         // registers 10-18
        0x0000, 0x5000, 0x5100, 0x58D0, 0x6000, 0x6100, 0x68D0, 0x7000, 0x9000,         // bits 19-27
        0xA000, 0xB000, 0xC000, 0xC080, 0xC100, 0xD900, 0xE100, 0xE500, 0xE900,         // bits 28-36
        0x5BF0, 0x6BF0,                                                                 // registers 37, 38
        0x5BF0, 0x6BF0,                                                                 // bits 39, 40
    };
    if (objectType < 0 || objectType >= std::ssize(kOffsets))
        return std::nullopt;
    const int offset = kOffsets[static_cast<size_t>(objectType)];
    if ((objectType >= 19 && objectType <= 36) || objectType >= 39)
        return Area{Function::ReadCoils, Function::WriteCoils, offset};
    return Area{Function::ReadInputRegisters, Function::WriteRegisters, offset};
}

} // namespace kestrum::modbus
