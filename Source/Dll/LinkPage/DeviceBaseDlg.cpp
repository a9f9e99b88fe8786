/*
 * Loads, checks and saves the settings of one item, and keeps track of a port's device among those
 * of the catalogue. A port dialog works on a position in its device list and remembers for which
 * file its settings were made, which tells a real change of device from choosing the same one
 * again.
 */
#include "Dll/LinkPage/DeviceBaseDlg.h"

void CDeviceBaseDlg::ShowData()
{
    Initialize();
    Reload();
}

bool CDeviceBaseDlg::SaveData()
{
    if (!Validate())
        return false;
    WriteData();
    return true;
}

void CPortDlg::LoadPort(CComInfo& port, std::vector<DeviceEntry> catalogue)
{
    m_port = &port;
    m_devices = std::move(catalogue);
    m_settingsFile = port.GetDeviceFile();
    if (!m_settingsFile.isEmpty() && FindDevice(m_settingsFile) == kNoDevice)
        m_devices.push_back({m_settingsFile, m_settingsFile});
    m_device = FindDevice(m_settingsFile);
    // Another spelling of the name would count as another device.
    if (m_device != kNoDevice)
        m_devices[m_device].file = m_settingsFile;
    m_connection = ReadDeviceConnection(m_settingsFile);
}

// Ignores case. An empty name means no device, and is never looked up as an entry.
int CPortDlg::FindDevice(const QString& file) const
{
    const auto found = std::ranges::find_if(
        m_devices, [&file](const DeviceEntry& entry) { return entry.file.compare(file, Qt::CaseInsensitive) == 0; });
    return file.isEmpty() || found == m_devices.end() ? kNoDevice : int(found - m_devices.begin());
}

std::vector<Choice> CPortDlg::DeviceChoices() const
{
    std::vector<Choice> choices;
    for (const DeviceEntry& entry : m_devices)
        choices.emplace_back(entry.displayName, choices.size());
    return choices;
}

QString CPortDlg::ChosenFile() const
{
    return m_device == kNoDevice ? QString() : m_devices.at(m_device).file;
}

bool CPortDlg::TakeChosenDevice()
{
    const QString file = ChosenFile();
    m_connection = ReadDeviceConnection(file);
    // An empty choice ends the test before the exchange, so the remembered file survives it: going
    // from A to none and back to A answers false and keeps what was entered, while going on to B
    // answers true.
    return !file.isEmpty() && std::exchange(m_settingsFile, file) != file;
}
