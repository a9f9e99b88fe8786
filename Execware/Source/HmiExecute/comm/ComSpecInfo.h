#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kestrum {

class CByteReader;

enum class LinkKind : int8_t { None = -2, Serial = 0, Network = 1, PeerToPeer = 2 };

struct SerialSettings
{
    int portIndex = 0;
    int baudRate = 0;
    uint8_t parity = 0;   ///< 0 none, 1 odd, 2 even.
    uint8_t stopBits = 0; ///< 0 one, 1 one and a half, 2 two.
    int dataBits = 0;
    /// The port leads to a host panel, and not to the device itself.
    bool isSlavePanel = false;
};

struct NetSettings
{
    uint32_t address = 0;
    uint16_t port = 0;
    bool udp = false;
    std::chrono::milliseconds timeout{};
};

/// The settings of one port in the project data.
struct CComSpecInfo
{
    /// Reads one entry of the section's table and the record that it points to. Throws CLoadError.
    static CComSpecInfo Load(CByteReader& table);

    LinkKind kind = LinkKind::None;
    QString deviceName;
    /// The bits of one element, by object type.
    std::map<int, int> elementBits;
    SerialSettings serial;
    NetSettings net;
    std::chrono::milliseconds sendDelay{};
    int retries = 0;
    bool swapsWords = false;
    /// The first of the four PSW words that show how the link fares.
    std::optional<int> statusAddress;
    std::vector<uint8_t> rules;
    /// The most elements of one read that a network device's catalogue gives, which its driver doesn't know; none in
    /// an image that doesn't say.
    std::optional<int> mostElements;
};

} // namespace kestrum
