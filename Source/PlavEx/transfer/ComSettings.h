#pragma once

#include "PlavEx/catalogue/PortParameters.h"

#include <array>

/// How a port reaches its device.
enum class LinkKind : int32_t { None = -2, Local = -1, Serial = 0, Network = 1, PeerToPeer = 2 };

/// The panel's place among several that share one PLC.
enum class MultiPanelRole : int32_t { Single = 0, Host = 1, Slave = 2 };

/// The panel's own address.
struct PanelTcpIp
{
    uint32_t ip = MakeIpAddress(192, 168, 0, 254);
    uint32_t mask = MakeIpAddress(255, 255, 255, 0);
    uint32_t gateway = MakeIpAddress(192, 168, 0, 1);
    uint32_t port = kModbusPort;

    bool operator==(const PanelTcpIp&) const = default;
};

/// The server of P2P links and of the remote service.
struct ServerAddress
{
    uint32_t ip = 0;
    uint32_t port = kModbusPort;

    /// With the installation's address: Config.ini, [Remote] P2PServer.
    static ServerAddress Default();
    bool operator==(const ServerAddress&) const = default;
};

/// The panel's link to the remote service.
struct RemotePara
{
    bool startRemote = false;
    QString remoteText;
    /// Mode 0 uses the password; 1 and 2 use the user, the command and the link users.
    int32_t safeMode = 0;
    QString server;
    uint32_t serverIp = 0;
    QString password;
    QString user;
    QString command;
    std::array<QString, 8> linkUser;

    /// With the installation's server and password: Config.ini, [Remote] Server and Password.
    static RemotePara Default();
    bool operator==(const RemotePara&) const = default;
};
