/*
 * Edits a copy of the remote settings and writes it to the caller's record in OnOK, so leaving the
 * dialog in another way changes nothing. The caller's record must outlive the dialog, which holds
 * a reference to it.
 */
#include "PlavEx/pages/link/PexoRemoteDialog.h"

#include "Dll/LinkPage/PexoRemoteDlg.h"

CPexoRemoteDialog::CPexoRemoteDialog(CRemoteSettings& settings)
    : CFormDialog(tr("Remote Param")), m_saved(settings), m_settings(settings)
{
    Text(tr("Device ID:"), m_settings.deviceId);
    Combo(tr("Safe Mode:"), m_settings.safeMode, CPexoRemoteDlg::SafeModes());
    Text(tr("Server:"), m_settings.server);
    IpAddress(tr("Server IP:"), m_settings.serverIp);
    Password(tr("Password:"), m_settings.password);
    Check(tr("Multiple devices"), m_settings.multipleDevices);
}

bool CPexoRemoteDialog::OnOK()
{
    m_saved = m_settings;
    return true;
}
