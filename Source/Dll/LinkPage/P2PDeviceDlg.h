#pragma once

#include "Dll/LinkPage/DeviceBaseDlg.h"

/// A device that is reached through the P2P server.
class CP2PDeviceDlg : public CPortDlg
{
    Q_DECLARE_TR_FUNCTIONS(CP2PDeviceDlg)

public:
    CP2PDeviceDlg();

    void SetComInfo(CComInfo& port);

private:
    bool OnValidate() override;
    void WriteData() override;

    CComInfo::P2PUser m_user;
    CField* m_nameEdit;
    CField* m_idEdit;
};

/// The address of the P2P server.
class CP2PServerDlg : public CDeviceBaseDlg
{
    Q_DECLARE_TR_FUNCTIONS(CP2PServerDlg)

public:
    explicit CP2PServerDlg(ServerAddress& saved);

    void SetData() { m_server = m_saved; }

private:
    void WriteData() override { m_saved = m_server; }

    ServerAddress& m_saved;
    ServerAddress m_server;
};
