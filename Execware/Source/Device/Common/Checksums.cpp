// The checksum routines that rules can name. Each adds its parameter to the value that it starts from.

#include "DriverApi/DriverExports.h"
#include "Platform/Module.h"

#include <numeric>

namespace kestrum::checksums {
namespace {

std::span<const uint8_t> Covered(const uint8_t* bytes, int32_t length)
{
    return {bytes, static_cast<size_t>(std::max(length, 0))};
}

/// The polynomial x^16 + x^15 + x^2 + 1, lowest bit first.
uint32_t ReflectedCrc(std::span<const uint8_t> bytes, uint16_t crc)
{
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 1 ? crc >> 1 ^ 0xA001 : crc >> 1);
    }
    return crc;
}

} // namespace

MODULE_EXPORT ChecksumFunction Sum, AntiSum, LRC, ModbusASCII, CrcModbus, CrcIBM, CrcITU;

uint32_t Sum(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    const std::span<const uint8_t> covered = Covered(bytes, length);
    return std::accumulate(covered.begin(), covered.end(), uint32_t{parameter});
}

/// The sum with every bit inverted.
uint32_t AntiSum(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    return ~Sum(bytes, length, parameter);
}

/// The byte that makes the sum zero.
uint32_t LRC(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    return (0 - Sum(bytes, length, parameter)) & 0xFF;
}

uint32_t ModbusASCII(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    return LRC(bytes, length, parameter);
}

uint32_t CrcModbus(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    return ReflectedCrc(Covered(bytes, length), static_cast<uint16_t>(0xFFFF + parameter));
}

uint32_t CrcIBM(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    return ReflectedCrc(Covered(bytes, length), parameter);
}

/// The polynomial x^16 + x^12 + x^5 + 1, highest bit first.
uint32_t CrcITU(const uint8_t* bytes, int32_t length, uint16_t parameter)
{
    uint16_t crc = parameter;
    for (const uint8_t byte : Covered(bytes, length)) {
        crc ^= static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1);
    }
    return crc;
}

} // namespace kestrum::checksums
