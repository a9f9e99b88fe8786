/*
 * Edits a working copy of the panel's network settings. SetData takes the copy from the saved
 * settings, the fields change it, and WriteData stores it back as a whole. SetData has to run
 * before the dialog is shown, because until then the copy holds only defaults.
 */
#include "Dll/LinkPage/OwnNetDlg.h"

#include "Dll/LinkPage/PexoRemoteDlg.h"
#include "PlavEx/catalogue/Panel.h"

COwnNetDlg::COwnNetDlg(OwnNetSettings& saved) : m_saved(saved)
{
    CForm& group = Group(tr("Panel"));
    group.Radios(m_settings.autoIp, {{tr("Auto IP Address"), true}, {tr("Local IP Address"), false}}, 2)
        .At(0)
        .EnabledWhen(m_dhcpAllowed);

    CForm& fixed = group.Column().EnabledWhen([this] { return !m_settings.autoIp; });
    fixed.IpAddress(tr("IP Address"), m_settings.address.ip);
    fixed.IpAddress(tr("Subnet Mask"), m_settings.address.mask);
    fixed.IpAddress(tr("Gateway"), m_settings.address.gateway);
    group.Number(tr("Port"), m_settings.address.port).Disabled();

    const auto editRemote = [this] {
        if (CPexoRemoteDlg dialog(m_settings.remote); dialog.DoModal())
            m_settings.remote = dialog.GetRemotePara();
    };
    group.Button(tr("Remote Commu"), editRemote).EnabledWhen(m_dhcpAllowed);
}

void COwnNetDlg::SetData(const CPanel& panel)
{
    m_settings = m_saved;
    m_dhcpAllowed = panel.ChecksDhcp();
    // Without DHCP the choice falls back to the local address, which the next save then stores.
    m_settings.autoIp = m_settings.autoIp && m_dhcpAllowed;
}
