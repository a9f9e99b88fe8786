/*
 * Carries the transfer settings between memory and one section of the option store. The
 * constructor reads the values once, the setters and references change them in memory, and they
 * reach the store only through Save().
 */
#include "PlavEx/transfer/LinkSettings.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Secrets.h"

namespace {

constexpr char kLinkSection[] = "LinkSettings";

} // namespace

CLinkSettings::CLinkSettings()
{
    const CSourceOptionDat& options = CSourceOptionDat::Instance();
    const auto number = [&](const char* key) { return options.ReadInt(kLinkSection, key); };
    const auto text = [&](const char* key) { return options.ReadString(kLinkSection, key); };
    linkType = LinkType(number("LinkType"));
    portType = PortType(number("PortType"));
    portName = text("PortName");
    m_deviceId = {number("IsSetDevID") != 0, text("DevID")};
    m_route = {number("Net1"), number("Net2"), number("Station1"), number("Station2")};
    m_remote = {.deviceId = text("RemoteDevID"),
                .safeMode = number("RemoteSafeMode"),
                .server = text("RemoteServer"),
                .serverIp = uint32_t(number("RemoteServerIP")),
                .password = QString::fromUtf8(UnprotectSecret(text("RemotePassword")).value_or(QByteArray())),
                .multipleDevices = number("RemoteMultiDevice") != 0};
}

CLinkSettings& CLinkSettings::Instance()
{
    // Built on the first call; later changes to the store don't show up in it.
    static CLinkSettings settings;
    return settings;
}

bool CLinkSettings::Save() const
{
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    // The server's IP is unsigned and goes through int as well: 0xFFFFFFFF is handed over as -1,
    // and the constructor's cast turns -1 back into the same value.
    const auto number = [&](const char* key, auto value) { return options.WriteInt(kLinkSection, key, int(value)); };
    const auto text = [&](const char* key, const QString& value) {
        return options.WriteString(kLinkSection, key, value);
    };
    const QString password = m_remote.password.isEmpty() ? QString() : ProtectSecret(m_remote.password.toUtf8());
    // A password that became empty while being protected counts as failure, before anything is
    // written. After that the chain stops at the first write that fails: if PortType does, the
    // password and LinkType are already stored and the rest is not.
    return password.isEmpty() == m_remote.password.isEmpty() && text("RemotePassword", password)
           && number("LinkType", linkType) && number("PortType", portType) && text("PortName", portName)
           && number("IsSetDevID", m_deviceId.isSet) && text("DevID", m_deviceId.text) && number("Net1", m_route.net1)
           && number("Net2", m_route.net2) && number("Station1", m_route.station1)
           && number("Station2", m_route.station2) && text("RemoteDevID", m_remote.deviceId)
           && number("RemoteSafeMode", m_remote.safeMode) && text("RemoteServer", m_remote.server)
           && number("RemoteServerIP", m_remote.serverIp) && number("RemoteMultiDevice", m_remote.multipleDevices);
}

CLinkSettings::DeviceId CLinkSettings::GetDeviceId() const
{
    // The zeros exist only in the returned copy, and Save() still writes the empty text, unless a
    // caller passes the copy back to SetDeviceId().
    return {m_deviceId.isSet, m_deviceId.text.isEmpty() ? QString("000-000-000-0000-0000") : m_deviceId.text};
}
