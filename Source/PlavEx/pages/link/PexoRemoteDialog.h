#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/transfer/LinkSettings.h"

/// How the editor finds a panel through the remote service. The record is written on OK.
class CPexoRemoteDialog : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CPexoRemoteDialog)

public:
    explicit CPexoRemoteDialog(CRemoteSettings& settings);

protected:
    bool OnOK() override;

private:
    CRemoteSettings& m_saved;
    CRemoteSettings m_settings;
};
