#pragma once

#include <QString>

#include <cstdint>

class CTArchive;

enum class Parity : uint8_t { None = 0, Odd = 1, Even = 2 };
enum class StopBits : uint8_t { One = 0, OneAndHalf = 1, Two = 2 };
enum class NetProtocol : int32_t { Tcp = 0, Udp = 1 };

/// An IPv4 address as the settings keep it, the first octet in the high byte.
constexpr uint32_t MakeIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(c) << 8 | d;
}

inline constexpr uint32_t kModbusPort = 502;

/// The settings of a serial port.
struct SerialPara
{
    uint32_t baudRate = 19200;
    Parity parity = Parity::Even;
    StopBits stopBits = StopBits::One;
    uint16_t dataBits = 8;
    /// The pause before each request, in milliseconds.
    uint16_t waitTime = 0;
    uint16_t stationNo = 1;
    bool isSend = true;
    /// The words of 32-bit values are exchanged.
    bool bigIsHighWord = false;
    uint8_t retry = 3;
    bool virtualStation = false;
    bool findDevSelf = false;

    bool operator==(const SerialPara&) const = default;
    /// 20 bytes.
    void Serialize(CTArchive& ar);
};

/// The settings of a device on the network. Times are in milliseconds.
struct ModbusPara
{
    uint32_t ip = MakeIpAddress(192, 168, 0, 1);
    uint32_t port = kModbusPort;
    NetProtocol protocol = NetProtocol::Tcp;
    int32_t sendDataDelayTime = 0;
    int32_t rcvDataTimeOut = 1500;
    uint32_t tryAgainTimes = 3;
    /// The link's status is shown in the four PSW registers from commStatusAddr on.
    bool commStatusOn = false;
    uint32_t commStatusAddr = 0;
    /// The words of 32-bit values are exchanged.
    bool isChangeWord = false;
    bool findDevSelf = false;

    bool operator==(const ModbusPara&) const = default;
    /// 40 bytes.
    void Serialize(CTArchive& ar);
};
