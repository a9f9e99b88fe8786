#pragma once

#include <QString>

#include <cstdint>

/// How the editor reaches a panel through the remote service.
struct CRemoteSettings
{
    QString deviceId;
    int safeMode = 0;
    QString server;
    uint32_t serverIp = 0;
    QString password;
    bool multipleDevices = false;

    bool operator==(const CRemoteSettings&) const = default;
};

/// How the editor reaches a panel for transfers. The values live in the option store, the password protected.
class CLinkSettings
{
public:
    enum class LinkType { FindDevice = 0, SpecifiedPort = 1 };
    enum class PortType { AutoFind = 0, Local = 1, Lan = 2, Remote = 3 };

    struct NetRoute
    {
        int net1 = 0;
        int net2 = 0;
        int station1 = 0;
        int station2 = 0;
    };

    struct DeviceId
    {
        bool isSet = false;
        QString text;
    };

    /// Reads the option store.
    CLinkSettings();
    static CLinkSettings& Instance();

    /// Writes the option store; false when that failed.
    bool Save() const;

    /// An empty text is given as zeros.
    DeviceId GetDeviceId() const;
    void SetDeviceId(const DeviceId& id) { m_deviceId = id; }
    NetRoute& GetNetRoute() { return m_route; }
    CRemoteSettings& GetRemoteSettings() { return m_remote; }

    LinkType linkType = LinkType::FindDevice;
    PortType portType = PortType::AutoFind;
    QString portName;

private:
    DeviceId m_deviceId;
    NetRoute m_route;
    CRemoteSettings m_remote;
};
