/*
 * Edits how the editor reaches a panel and saves the choice. The constructor copies the settings
 * and lists the serial ports, the form shows only the controls for the chosen link mode and port
 * type, and OnApply writes just the values of that choice before it saves. The remote dialog edits
 * this page's own copy, so its OK reaches the settings only when the page is applied too.
 */
#include "PlavEx/pages/link/PageCommuParam.h"

#include "Dll/Sheetry/Property.h"
#include "PlavEx/pages/link/PexoRemoteDialog.h"

#include <QSerialPortInfo>

CPageCommuParam::CPageCommuParam(CLinkSettings& settings)
    : CFormPage(tr("Config Param")), m_settings(settings), m_linkType(settings.linkType), m_portType(settings.portType),
      m_deviceId(settings.GetDeviceId()), m_route(settings.GetNetRoute()), m_remote(settings.GetRemoteSettings())
{
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        m_serialPorts << port.portName();
    // The stored name is matched without regard to case, so "com3" finds "COM3". With no match the
    // index stays 0, the first port of the list.
    const auto stored = std::ranges::find_if(m_serialPorts, [&settings](const QString& name) {
        return name.compare(settings.portName, Qt::CaseInsensitive) == 0;
    });
    if (stored != m_serialPorts.end())
        m_serialPort = int(stored - m_serialPorts.begin());

    Combo(tr("Link Mode:"), m_linkType, {tr("Find Device"), tr("Specified port")});
    AddPortChoice(Column().VisibleWhen([this] { return m_linkType == LinkType::FindDevice; }));
    AddRoute(Group(tr("Address")).VisibleWhen([this] { return m_linkType == LinkType::SpecifiedPort; }));
}

void CPageCommuParam::AddPortChoice(CForm& form)
{
    // Choosing Lan Port ticks the device ID. Moving on to another type leaves it ticked, since the
    // handler can set the flag but not clear it.
    form.Combo(tr("Port:"), m_portType, {tr("Auto Find"), tr("Local Port"), tr("Lan Port"), tr("Remote link")})
        .OnChange([this] { m_deviceId.isSet = m_deviceId.isSet || m_portType == PortType::Lan; });
    form.Combo(tr("Serial:"), m_serialPort, m_serialPorts).VisibleWhen([this] {
        return m_portType == PortType::Local;
    });
    form.Button(tr("Param Config"), [this] { CPexoRemoteDialog(m_remote).DoModal(); }).VisibleWhen([this] {
        return m_portType == PortType::Remote;
    });

    CForm& device = form.Row().VisibleWhen([this] { return m_portType != PortType::Remote; });
    device.Check(tr("Device ID"), m_deviceId.isSet);
    device.Text({}, m_deviceId.text).Named(tr("Device ID text")).EnabledWhen(m_deviceId.isSet);
}

void CPageCommuParam::AddRoute(CForm& form)
{
    const auto addPair = [&form](const QString& label, int& first, int& second) {
        constexpr int kHighest = std::numeric_limits<int>::max();
        CForm& row = form.Row(label);
        row.Number({}, first, 0, kHighest).Named(label + " 1");
        row.Number({}, second, 0, kHighest).Named(label + " 2");
    };
    addPair(tr("Net ID"), m_route.net1, m_route.net2);
    addPair(tr("Station ID"), m_route.station1, m_route.station2);
}

bool CPageCommuParam::OnApply()
{
    // The whole record is kept because the lines below change it in place. If Save fails, the copy
    // puts back the old values, so the settings in memory don't run ahead of the stored ones.
    const CLinkSettings before = m_settings;
    m_settings.linkType = m_linkType;
    if (m_linkType == LinkType::SpecifiedPort) {
        m_settings.GetNetRoute() = m_route;
    } else {
        m_settings.portType = m_portType;
        // portName changes only for a local port, so the last name outlives a switch to another
        // type.
        if (m_portType == PortType::Local)
            m_settings.portName = m_serialPorts.value(m_serialPort);
        // The remote record carries a device ID of its own, so the plain one is left as it is.
        if (m_portType == PortType::Remote)
            m_settings.GetRemoteSettings() = m_remote;
        else
            m_settings.SetDeviceId(m_deviceId);
    }
    if (m_settings.Save())
        return true;
    m_settings = before;
    return Refuse(tr("The settings could not be saved."));
}

CPageConfigServer::CPageConfigServer() : CFormPage(tr("Config Server"))
{
    CForm& buttons = Row();
    for (const QString& text : {tr("Start Server"), tr("Stop Server"), tr("Restart Server")})
        buttons.Button(text, [] {}).Disabled();
    Note(tr("No local network service is installed."));
}

void ShowDownloadCommunication(QWidget* parent, CommunicationPages pages)
{
    CNoApplySheet sheet(CPageCommuParam::tr("Set up Download Communication"), parent);
    sheet.Add<CPageCommuParam>(CLinkSettings::Instance());
    if (pages == CommunicationPages::ParametersAndServer)
        sheet.Add<CPageConfigServer>();
    sheet.DoModal();
}
