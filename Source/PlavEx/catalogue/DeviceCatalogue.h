#pragma once

#include "PlavEx/catalogue/PortParameters.h"

#include <vector>

/// A device that the installation offers.
struct DeviceEntry
{
    /// The name of its folder and file, by which projects know it.
    QString file;
    QString displayName;
};

/// The devices for serial ports and P2P links, in the catalogue's order.
std::vector<DeviceEntry> ReadSerialDevices();
std::vector<DeviceEntry> ReadNetDevices();
/// The PLC device of a new project when the user hasn't chosen one before; empty for none.
QString GetDefaultPlcDevice();

QString GetDeviceDisplayName(const QString& file);
/// The device's own ini file; empty for a name that would lead out of the catalogue.
QString GetDeviceIniPath(const QString& file);

/// What a device's file says of its connection: the settings it starts with, and which of them can be changed.
struct DeviceConnection
{
    SerialPara serial;
    ModbusPara network;
    bool panelWithStationNo = false;
    bool supportsFindDevice = false;
    bool canEditPort = false;
    bool canEditProtocol = true;
};

DeviceConnection ReadDeviceConnection(const QString& file);
