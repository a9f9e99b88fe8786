#pragma once

#include "DriverApi/DriverExports.h"

#include <atomic>
#include <optional>

namespace kestrum::modbus {

enum class Function : uint8_t {
    None = 0,
    ReadCoils = 1,
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
    WriteCoils = 15,
    WriteRegisters = 16,
};

/// How an object type is reached over Modbus.
struct Area
{
    Function read;
    Function write;
    /// Added to a request's address.
    int offset = 0;

    bool IsBitArea() const { return read == Function::ReadCoils || read == Function::ReadDiscreteInputs; }
};

/// Serves the runtime's requests over Modbus TCP. The drivers differ only in the areas of their object types.
class CModbusClient
{
public:
    using AreaLookup = std::optional<Area>(int objectType);

    explicit constexpr CModbusClient(AreaLookup* findArea) : m_findArea(findArea) {}

    /// Done or Failed; the result is set only when a read is done.
    ComResult CommDevice(ICommuPort& port, const tagCOM_REQUEST& request, const CHmiDigital* value,
                         CHmiDigital& result);
    /// Only a bit is cut out here: the runtime takes the other data types from the frame itself.
    int SetReadResult(const tagCOM_REQUEST& request, CHmiDigital& value, const IFrameData& frame, int offset) const;
    int MostElements(const tagCOM_REQUEST& request) const;

private:
    AreaLookup* const m_findArea;
    std::atomic<uint32_t> m_transactions = 0;
};

} // namespace kestrum::modbus
