#pragma once

#include "Dll/LinkPage/DeviceBaseDlg.h"

class CPanel;

/// How the panel itself is on the network.
struct OwnNetSettings
{
    bool autoIp = false;
    PanelTcpIp address{.ip = MakeIpAddress(192, 168, 0, 1)};
    RemotePara remote = RemotePara::Default();
};

/// The panel's own address and its remote link.
class COwnNetDlg : public CDeviceBaseDlg
{
    Q_DECLARE_TR_FUNCTIONS(COwnNetDlg)

public:
    explicit COwnNetDlg(OwnNetSettings& saved);

    void SetData(const CPanel& panel);

private:
    void WriteData() override { m_saved = m_settings; }

    OwnNetSettings& m_saved;
    OwnNetSettings m_settings;
    bool m_dhcpAllowed = false;
};
