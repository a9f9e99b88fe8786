/*
 * Reads the installation's defaults for the remote service and the P2P server from Config.ini.
 */
#include "PlavEx/transfer/ComSettings.h"

#include "Platform/Paths.h"
#include "Platform/Profile.h"

namespace {

QString RemoteSetting(const char* key)
{
    return CProfile(ProgramPath("Config.ini")).String("Remote", key);
}

} // namespace

ServerAddress ServerAddress::Default()
{
    const QStringList octets = RemoteSetting("P2PServer").split('.');
    // An octet that is missing or no number becomes 0, so a setting with three parts ends in 0.
    const auto octet = [&](int index) { return uint8_t(octets.value(index).toUInt()); };
    return {.ip = MakeIpAddress(octet(0), octet(1), octet(2), octet(3))};
}

RemotePara RemotePara::Default()
{
    return {.server = RemoteSetting("Server"), .password = RemoteSetting("Password")};
}
