#pragma once

#include "Dll/LinkPage/DeviceBaseDlg.h"

/// Where the serial ports stand in a project's list of ports.
inline constexpr int kDownloadPortIndex = 0;
inline constexpr int kPlcPortIndex = 1;
inline constexpr int kExpandPortIndex = 2;

/// The only device that the model's download and expansion ports take; empty when it has a free choice.
QString GetFixedSerialDevice(const QString& model);

/// A serial port: its device and its parameters.
class CLocalDeviceDlg : public CPortDlg
{
    Q_DECLARE_TR_FUNCTIONS(CLocalDeviceDlg)

public:
    CLocalDeviceDlg();

    /// Before SetData.
    void ApplyPanelModel(const QString& model) { m_fixedDevice = GetFixedSerialDevice(model); }
    void SetData(MultiPanelRole role, CComInfo& port);

private:
    friend class CLocalPLCDeviceDlg;

    void OnDeviceChange();
    /// A slave talks to its host, whatever the device.
    bool IsSlavePort() const { return m_role == MultiPanelRole::Slave && m_port->IsPortIndex(kPlcPortIndex); }
    void WriteData() override;

    QString m_fixedDevice;
    MultiPanelRole m_role = MultiPanelRole::Single;
    SerialPara m_serial;
};

/// The PLC port, and the panel's role among several that share the PLC. Host and slaves use the download port.
class CLocalPLCDeviceDlg : public CDeviceBaseDlg
{
    Q_DECLARE_TR_FUNCTIONS(CLocalPLCDeviceDlg)

public:
    /// It saves into the two fields.
    CLocalPLCDeviceDlg(MultiPanelRole& role, QString& slaveStations);

    void SetData(CComInfo& port, CComInfo& downloadPort);

private:
    void OnRoleChange();
    void WriteData() override;

    MultiPanelRole& m_savedRole;
    QString& m_savedStations;
    CLocalDeviceDlg m_localDlg;
    CComInfo* m_downloadPort = nullptr;
    SerialPara m_downloadPara;
    QString m_stations;
};
