#pragma once

// Requests of every kind, the replies of a sound PLC, and rules for the blocks that Modbus has no use for: what the
// trials of the drivers damage.

#include "DriverApi/DriverExports.h"
#include "Support/Bytes.h"

#include <QtEndian>

namespace kestrum {

inline constexpr tagCOM_REQUEST kModbusRequests[] = {
    {RequestKind::CyclicRead, 1, 3, DataType::Block, 100, 0, 10, 20},
    {RequestKind::CyclicRead, 1, 0, DataType::Block, 8, 0, 16, 2},
    {RequestKind::ReadOnce, 1, 0, DataType::Bit, 9},
    {RequestKind::ReadOnce, 1, 3, DataType::Bit, 9, 12},
    {RequestKind::ReadOnce, 1, 3, DataType::Word, 1},
    {RequestKind::ReadOnce, 1, 2, DataType::DWord, 1},
    {RequestKind::ReadOnce, 1, 3, DataType::Block, 1, 0, 4},
    {RequestKind::Write, 1, 0, DataType::Bit, 9},
    {RequestKind::Write, 1, 3, DataType::Word, 2},
    {RequestKind::Write, 1, 3, DataType::DWord, 2},
    {RequestKind::Write, 1, 3, DataType::Block, 2, 0, 4},
};

/// What a PLC answers to a station, a function and its fields.
inline QByteArray ModbusReplyTo(const QByteArray& request)
{
    constexpr char kLastBitRead = 2, kLastRead = 4;
    if (request.size() < 6 || request[1] > kLastRead)
        return request.left(6);
    const int count = qFromBigEndian<uint16_t>(request.constData() + 4);
    const auto bytes = uint8_t(request[1] <= kLastBitRead ? (count + 7) / 8 : 2 * count);
    return request.first(2) + char(bytes) + QByteArray(bytes, 0x5A);
}

/// One rule with the kinds of block that Modbus has no use for, which serves every request.
inline QByteArray OtherBlocksRules()
{
    return Hex("01 01 000000  02  00 09 0102 05003a 02000204 0300 07010501 01014e 0800010102 02 0100"
               "0a0005 010101 3130 0b00 010102 0102 03 0000  01 07 04 0400 0d 0a0003 000002 010150 0900 0102030405  04")
           + (QByteArray(12, 1) + Hex("10 00 7800")).repeated(4) + Hex("04") + Hex("01 014d").repeated(4);
}

} // namespace kestrum
