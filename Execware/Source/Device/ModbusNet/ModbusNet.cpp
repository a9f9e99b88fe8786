// The driver for any Modbus TCP server: its object types are the four tables.

#include "Device/Modbus/ModbusExports.h"

namespace kestrum::modbus {

std::optional<Area> FindArea(int objectType)
{
    // A write to an input would change the coil or the holding register that has its address.
    static constexpr std::array kTables{
        Area{Function::ReadCoils, Function::WriteCoils},
        Area{Function::ReadDiscreteInputs, Function::None},
        Area{Function::ReadInputRegisters, Function::None},
        Area{Function::ReadHoldingRegisters, Function::WriteRegisters},
    };
    if (objectType < 0 || objectType >= std::ssize(kTables))
        return std::nullopt;
    return kTables[static_cast<size_t>(objectType)];
}

} // namespace kestrum::modbus
