/*
 * Holds two dialogs that edit copies: one for a P2P device on a port, one for the server's
 * address. SetComInfo or SetData fills the copy, and WriteData stores it. For a device, OnValidate
 * also replaces the typed ID with its plain form, so it must run before WriteData.
 */
#include "Dll/LinkPage/P2PDeviceDlg.h"

#include "Forms/Refusal.h"

#include <QRegularExpression>

namespace {

/// Sixteen hexadecimal digits that aren't all zero, which may be typed as eight pairs with dashes between them.
std::optional<QString> ReadP2PUserId(QString text)
{
    static const QRegularExpression dashed(R"(\A([[:xdigit:]]{2}-){7}[[:xdigit:]]{2}\z)");
    static const QRegularExpression plain(R"(\A(?!0{16})[[:xdigit:]]{16}\z)");
    // 01-23-45-67-89-AB-CD-EF becomes 0123456789abcdef, while digits typed without dashes keep
    // their case. The second match then also refuses zeros that were typed in pairs.
    if (dashed.match(text).hasMatch())
        text = text.remove('-').toLower();
    return plain.match(text).hasMatch() ? std::optional(text) : std::nullopt;
}

} // namespace

CP2PDeviceDlg::CP2PDeviceDlg()
{
    CForm& group = Group(tr("P2P Device"));
    m_nameEdit = &group.Text(tr("User Name"), m_user.name);
    m_idEdit = &group.Text(tr("User ID"), m_user.id);
    group.Combo(tr("Device"), m_device, [this] { return DeviceChoices(); });
}

void CP2PDeviceDlg::SetComInfo(CComInfo& port)
{
    LoadPort(port, ReadSerialDevices());
    m_user = port.GetP2PUser();
    // With nothing chosen yet, the first device on offer is preset.
    if (m_device == kNoDevice && !DeviceChoices().empty())
        m_device = 0;
}

bool CP2PDeviceDlg::OnValidate()
{
    const std::optional<QString> id = ReadP2PUserId(m_user.id);
    if (!id)
        return RefuseAsError(*m_idEdit, tr("Invalid ID"));
    m_user.id = *id;
    return !m_user.name.isEmpty() || RefuseAsError(*m_nameEdit, tr("Name can not be empty"));
}

void CP2PDeviceDlg::WriteData()
{
    m_port->SetP2PUser(m_user);
    m_port->SetDeviceFile(ChosenFile());
}

CP2PServerDlg::CP2PServerDlg(ServerAddress& saved) : m_saved(saved)
{
    CForm& group = Group(tr("Server"));
    group.IpAddress(tr("IP Address"), m_server.ip);
    group.Number(tr("Port"), m_server.port, 0, kHighestIpPort);
}
