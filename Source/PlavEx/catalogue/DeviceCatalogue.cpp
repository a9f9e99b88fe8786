/*
 * Reads which devices are installed and how they connect. One index file names them in numbered
 * sections, with separate runs for serial and network devices. The name found there leads both to
 * the display name, kept in the custom file, and to the device's own ini file, from which the
 * connection settings come. This code keeps nothing between calls.
 */
#include "PlavEx/catalogue/DeviceCatalogue.h"

#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/Panel.h"

namespace {

QString DeviceFileAt(const CProfile& list, const QString& sectionPrefix, int number);

// Sections count from 1, as in sequence1. One without a file name is skipped, so the result can be
// shorter than the count.
std::vector<DeviceEntry> ReadDeviceEntries(const QString& countKey, const QString& sectionPrefix)
{
    const CProfile list(ProgramPath("Device/Device.ini"));
    std::vector<DeviceEntry> entries;
    const int count = list.Count("option", countKey);
    for (int number = 1; number <= count; ++number) {
        if (const QString file = DeviceFileAt(list, sectionPrefix, number); !file.isEmpty())
            entries.push_back({file, GetDeviceDisplayName(file)});
    }
    return entries;
}

QString DeviceFileAt(const CProfile& list, const QString& sectionPrefix, int number)
{
    return list.String(sectionPrefix + QString::number(number), "filename");
}

} // namespace

std::vector<DeviceEntry> ReadSerialDevices()
{
    return ReadDeviceEntries("number", "sequence");
}

std::vector<DeviceEntry> ReadNetDevices()
{
    return ReadDeviceEntries("NetNumber", "NetSequence");
}

// Looks at sequence1 alone: if that has no file name, the result is empty even when later sections
// have one.
QString GetDefaultPlcDevice()
{
    return DeviceFileAt(CProfile(ProgramPath("Device/Device.ini")), "sequence", 1);
}

QString GetDeviceDisplayName(const QString& file)
{
    return CProfile(CPanel::GetCustomPath()).String("Device_Name", file);
}

QString GetDeviceIniPath(const QString& file)
{
    return IsPlainName(file) ? ProgramPath(QString("Device/%1/%1.ini").arg(file)) : QString();
}

// Numbers from the file are cast straight to Parity, StopBits and NetProtocol, so renumbering
// those enums would change what existing files mean.
DeviceConnection ReadDeviceConnection(const QString& file)
{
    const CProfile ini(GetDeviceIniPath(file));
    const auto read = [&](const char* key, int fallback = 0) { return ini.Int("Communication", key, fallback); };
    // Its defaults stand in for missing network keys. An address with the top bit set turns
    // negative as an int and regains its value in the cast back.
    const ModbusPara usual;
    return {
        .serial = {.baudRate = uint32_t(read("BaudRate")),
                   .parity = Parity(read("Parity")),
                   .stopBits = StopBits(read("StopBits")),
                   .dataBits = uint16_t(read("DataBits")),
                   .waitTime = uint16_t(read("WaitTime")),
                   .stationNo = uint16_t(ini.Int("StationNo", "PanelDefaultStationNo")),
                   .isSend = read("IsSend", 1) != 0,
                   .bigIsHighWord = read("BigIsHighWord") != 0,
                   .retry = uint8_t(read("Retry", 3)),
                   .findDevSelf = read("FindDevSelf") != 0},
        .network = {.ip = uint32_t(read("DefaultIP", int(usual.ip))),
                    .port = uint32_t(read("DefaultPort", int(usual.port))),
                    .protocol = NetProtocol(read("DefaultProtocol", int(NetProtocol::Udp))),
                    .sendDataDelayTime = read("DefaultSendDataDelayTime"),
                    .rcvDataTimeOut = read("DefaultRcvDataTimeOut", usual.rcvDataTimeOut),
                    .tryAgainTimes = uint32_t(read("DefaultTryAgainTimes", int(usual.tryAgainTimes))),
                    .isChangeWord = read("IsChangeWord") != 0,
                    .findDevSelf = read("FindDevSelf") != 0},
        .panelWithStationNo = ini.Int("StationNo", "PanelWithStationNo") != 0,
        .supportsFindDevice = read("IsSupportFindDev") != 0,
        .canEditPort = read("IsReeditPort") != 0,
        .canEditProtocol = read("IsReeditProtocol", 1) != 0,
    };
}
