#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/transfer/ComSettings.h"

/// Edits a copy of the panel's link to the remote service.
class CPexoRemoteDlg : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CPexoRemoteDlg)

public:
    explicit CPexoRemoteDlg(RemotePara remote);

    const RemotePara& GetRemotePara() const { return m_remote; }

    /// "Safe Mode1" to "Safe Mode3".
    static QStringList SafeModes();

private:
    void AddLinkUsers(CForm& form);

    RemotePara m_remote;
    int m_userRow = -1;
};
