/*
 * Edits a serial port, and wraps that editor in another that adds the panel's role and the
 * download port. The role lives in the inner dialog, where it decides what is enabled and whose
 * parameters apply. SetData must come before the controls are refreshed, because their conditions
 * and titles read the port through a pointer. Nothing entered reaches the port or the caller's
 * fields until WriteData.
 */
#include "Dll/LinkPage/LocalDeviceDlg.h"

#include "Dll/LinkPage/SerialInfoDlg.h"
#include "Platform/Messages.h"

#include <QGroupBox>

QString GetFixedSerialDevice(const QString& model)
{
    return model == u"MKG930_New" ? QStringLiteral("modbus_rtu") : QString();
}

CLocalDeviceDlg::CLocalDeviceDlg()
{
    // In a network of panels the download port is taken for the link between them, so its device
    // can be chosen only in single mode.
    CForm& port = Group(tr("Device")).EnabledWhen([this] {
        return m_role == MultiPanelRole::Single || !m_port->IsPortIndex(kDownloadPortIndex);
    });
    port.OnRefresh([this, &port] { static_cast<QGroupBox&>(port.Widget()).setTitle(m_port->GetDisplayName()); });

    const auto devices = [this] {
        std::vector<Choice> choices = DeviceChoices();
        // The extra row goes in front, but carries kNoDevice as its value; the values of the
        // devices remain their positions in the list.
        choices.emplace(choices.begin(), tr("Do not use") + ' ' + m_port->GetDisplayName(), kNoDevice);
        return choices;
    };
    port.List({}, m_device, devices).Named(tr("Device")).OnChange([this] { OnDeviceChange(); });

    CForm& used = port.Column().VisibleWhen([this] { return m_device != kNoDevice; });
    AddSerialParaButton(used, tr("Parameters"), m_serial);
    used.Number(tr("Station"), m_serial.stationNo).VisibleWhen([this] {
        return m_connection.panelWithStationNo || IsSlavePort();
    });
    used.Check(tr("Auto Match"), m_serial.findDevSelf).VisibleWhen(m_connection.supportsFindDevice);
}

void CLocalDeviceDlg::SetData(MultiPanelRole role, CComInfo& port)
{
    m_role = role;
    if (!m_fixedDevice.isEmpty())
        port.SetDeviceFile(m_fixedDevice);
    LoadPort(port, ReadSerialDevices());
    // These are the port's own parameters. The defaults of the device replace them only when
    // another device is chosen.
    m_serial = port.GetSerialPara();
}

void CLocalDeviceDlg::OnDeviceChange()
{
    if (!m_fixedDevice.isEmpty()) {
        m_device = FindDevice(m_fixedDevice);
        ShowWarning(tr("Only modbus_rtu when MKG930_New!"));
    }
    // For a slave the test stops before TakeChosenDevice, so the parameters of its link to the
    // host aren't replaced by those of a device.
    if (!IsSlavePort() && TakeChosenDevice())
        m_serial = m_connection.serial;
}

void CLocalDeviceDlg::WriteData()
{
    m_port->SetDeviceFile(ChosenFile());
    // Without a device the file name is written as empty, and the port keeps the serial parameters
    // it had.
    if (m_device != kNoDevice)
        m_port->SetSerialPara(m_serial);
}

CLocalPLCDeviceDlg::CLocalPLCDeviceDlg(MultiPanelRole& role, QString& slaveStations)
    : m_savedRole(role), m_savedStations(slaveStations)
{
    Group(tr("Device mode"))
        .Radios(m_localDlg.m_role, {tr("Single mode"), tr("Host Net"), tr("Slave Net")}, 3)
        .OnChange([this] { OnRoleChange(); });
    // The radios above are bound to the role inside this dialog, so its conditions follow them
    // directly.
    Embed(m_localDlg);

    CForm& download =
        Group(tr("Download Port")).VisibleWhen([this] { return m_localDlg.m_role == MultiPanelRole::Host; });
    AddSerialParaButton(download, tr("Parameter"), m_downloadPara);
    download.ShortText(tr("Station"), m_stations);
}

void CLocalPLCDeviceDlg::SetData(CComInfo& port, CComInfo& downloadPort)
{
    m_localDlg.SetData(m_savedRole, port);
    m_stations = m_savedStations.isEmpty() ? QStringLiteral("1") : m_savedStations;
    m_downloadPort = &downloadPort;
    m_downloadPara = downloadPort.GetSerialPara();
}

// A slave starts from the parameters of the download port, as this is the link between panels. In
// the other roles OnDeviceChange may load those of the device.
void CLocalPLCDeviceDlg::OnRoleChange()
{
    if (m_localDlg.IsSlavePort())
        m_localDlg.m_serial = m_downloadPara;
    m_localDlg.OnDeviceChange();
}

void CLocalPLCDeviceDlg::WriteData()
{
    m_localDlg.WriteData();
    m_savedRole = m_localDlg.m_role;
    // Single mode leaves the download port alone. Host and slave both take its device away, and
    // only a host also stores the parameters and the stations, so a slave leaves the saved
    // stations unchanged.
    if (m_savedRole != MultiPanelRole::Single)
        m_downloadPort->ClearDevice();
    if (m_savedRole == MultiPanelRole::Host) {
        m_downloadPort->SetSerialPara(m_downloadPara);
        m_savedStations = m_stations;
    }
}
