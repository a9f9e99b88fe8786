#include "HmiExecute/comm/ComSpecInfo.h"

#include "HmiExecute/core/ByteReader.h"

#include <algorithm>

namespace kestrum {
namespace {

constexpr int kFirstSerialStatusWord = 60;
constexpr int kSerialStatusSpacing = 10;
constexpr int kSerialPortCount = 4;
constexpr int kPlcPortIndex = 1;
constexpr uint8_t kSlavePanelRole = 2;
constexpr int32_t kLongestWaitMs = 60'000;
constexpr uint32_t kMostRetries = 255;

QString ReadPortText(CByteReader& record)
{
    const uint16_t length = record.U16();
    return QString::fromUtf8(record.Text(length));
}

void ReadSerialRecord(CByteReader& record, CComSpecInfo& port)
{
    SerialSettings& serial = port.serial;
    serial.portIndex = record.U8();
    serial.baudRate = record.I32();
    serial.parity = record.U8();
    serial.stopBits = record.U8();
    serial.dataBits = record.U16();
    port.sendDelay = std::chrono::milliseconds(record.U16());
    record.Skip(3); // The panel's own station, and whether it sends.
    port.swapsWords = record.U8() != 0;
    port.retries = record.U8();
    record.Skip(5); // Virtual station, matching, and three spare bytes.
    serial.isSlavePanel = record.U8() == kSlavePanelRole && serial.portIndex == kPlcPortIndex;
    ReadPortText(record); // The stations that a host serves.
    if (serial.portIndex < kSerialPortCount)
        port.statusAddress = kFirstSerialStatusWord + kSerialStatusSpacing * serial.portIndex;
}

void ReadNetRecord(CByteReader& record, CComSpecInfo& port)
{
    port.net.address = record.U32();
    port.net.port = static_cast<uint16_t>(record.U32());
    port.net.udp = record.I32() != 0;
    port.sendDelay = std::chrono::milliseconds(std::clamp(record.I32(), 0, kLongestWaitMs));
    port.net.timeout = std::chrono::milliseconds(std::clamp(record.I32(), 1, kLongestWaitMs));
    port.retries = static_cast<int>(std::min(record.U32(), kMostRetries));
    const bool showsStatus = record.I32() != 0;
    if (const int32_t address = record.I32(); showsStatus)
        port.statusAddress = address;
    port.swapsWords = record.I32() != 0;
    record.Skip(4); // Whether the device is searched for.
}

} // namespace

CComSpecInfo CComSpecInfo::Load(CByteReader& table)
{
    CComSpecInfo port;
    port.kind = static_cast<LinkKind>(table.U8());
    if (port.kind == LinkKind::None)
        return port;

    CByteReader record = table.At(table.U32());
    port.deviceName = ReadPortText(record);
    for (int areas = record.U16(); areas > 0; --areas) {
        const int objectType = record.U8();
        port.elementBits[objectType] = record.U8();
    }
    switch (port.kind) {
    case LinkKind::Serial: ReadSerialRecord(record, port); break;
    case LinkKind::Network: ReadNetRecord(record, port); break;
    case LinkKind::PeerToPeer:
        ReadPortText(record);
        ReadPortText(record);
        break;
    default: ThrowDamaged();
    }
    if (const uint32_t offset = record.U32(); offset != 0) {
        record.Seek(offset);
        const std::span<const uint8_t> blob = record.Bytes(record.U32());
        // A network device has no rules; its catalogue's most elements of one read stand there instead.
        if (port.kind != LinkKind::Network)
            port.rules.assign(blob.begin(), blob.end());
        else if (blob.size() >= sizeof(uint16_t))
            port.mostElements = blob[0] | blob[1] << 8;
    }
    return port;
}

} // namespace kestrum
