// The part of CHstyProject that puts its settings into the first 256 retentive registers.

#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/ComList.h"

namespace {

enum SystemWord : size_t {
    kWordStartScreen = 1,
    kWordScreenSaver = 10,
    kWordMemory = 15,
    kWordSerialPorts = 20,
    kWordPasswords = 60,
    kWordAddresses = 84,
    kWordStations = 100,
};

constexpr int kSerialPortCount = 4;
constexpr int kSerialPortWords = 10;

/// Fills consecutive words of the block; a value is cut to its width.
class CWordWriter
{
public:
    CWordWriter(SystemBlock& block, size_t first) : m_block(block), m_next(first) {}

    void Words(auto... values) { ((m_block.at(m_next++) = uint16_t(values)), ...); }
    void DoubleWord(uint32_t value) { Words(value, value >> 16); }
    void Address(uint32_t ip) { Words(uint8_t(ip >> 24), uint8_t(ip >> 16), uint8_t(ip >> 8), uint8_t(ip)); }

private:
    SystemBlock& m_block;
    size_t m_next;
};

void FillSerialPort(SystemBlock& block, const CComInfo& port)
{
    constexpr int kBaudUnit = 100;
    constexpr int kPortConstant = 1000;
    const int slot = port.GetPortIndex() >= 0 && port.GetPortIndex() < kSerialPortCount ? port.GetPortIndex() : 0;
    const SerialPara& serial = port.GetSerialPara();

    // The panel counts data bits and stop bits downwards.
    const int dataBits = serial.dataBits >= 5 && serial.dataBits <= 8 ? 8 - serial.dataBits : 0;
    const int stopBits = serial.stopBits <= StopBits::Two ? 2 - int(serial.stopBits) : 2;
    const int flags = int{serial.isSend} | int{serial.bigIsHighWord} << 1 | int{serial.findDevSelf} << 3;
    CWordWriter(block, kWordSerialPorts + size_t(slot * kSerialPortWords))
        .Words(serial.baudRate / kBaudUnit, dataBits, stopBits, std::min(serial.parity, Parity::Even), serial.stationNo,
               serial.waitTime, flags, serial.retry, kPortConstant);
}

} // namespace

void CHstyProject::FillSystemBlock(SystemBlock& block) const
{
    const ProjectSettings& s = m_settings;
    CWordWriter(block, kWordStartScreen).Words(s.startScreen);
    CWordWriter(block, kWordScreenSaver)
        .Words(s.screenSaverLatency, s.screenSaverScreen, s.settingB, s.settingA != 0 ? 3 : 1, s.screenSaverValue2);

    CWordWriter memory(block, kWordMemory);
    memory.DoubleWord(uint32_t(s.memory.psbSize));
    memory.DoubleWord(uint32_t(s.memory.pswVisible) + uint32_t(s.memory.pswInvisible));
    memory.Words(s.memory.cacheNumber);

    const CComList& ports = GetComList();
    for (int index = 0; index < kSerialPortCount; ++index) {
        if (const CComInfo* port = ports.GetPort(index); port && port->GetLinkKind() == LinkKind::Serial)
            FillSerialPort(block, *port);
    }

    CWordWriter passwords(block, kWordPasswords);
    for (const uint32_t password : s.passwords)
        passwords.DoubleWord(password);

    CWordWriter addresses(block, kWordAddresses);
    addresses.Address(GetPanel().ChecksDhcp() && ports.GetAutoIp() ? 0 : ports.GetPanelTcpIp().ip);
    addresses.Address(ports.GetPanelTcpIp().mask);
    addresses.Address(ports.GetPanelTcpIp().gateway);

    constexpr int kStationsConstant = 100;
    constexpr qint64 kMillisecondsPerSecond = 1000;
    CWordWriter(block, kWordStations)
        .Words(kStationsConstant, 0, (s.stationTimeout + kMillisecondsPerSecond - 1) / kMillisecondsPerSecond);
}
