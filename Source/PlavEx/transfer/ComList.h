#pragma once

#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/tree/HstyList.h"

class CPanel;

/// The ports of a project, whose positions are the variables' link indexes, and the panel's network settings. The
/// first four positions are the serial ports. Every setter records the state when the value changes.
class CComList : public CHstyList
{
    Q_DECLARE_TR_FUNCTIONS(CComList)

public:
    explicit CComList(CHstyRoot* owner);

    /// The panel's own port for kLocalLink; null for an index without a port.
    CComInfo* GetPort(int index) const;
    /// The panel's own device for kLocalLink; null for a port that is missing or not in use.
    CDeviceInfo* GetPortDevice(int index) const;
    /// kLocalLink for the panel's own port, and for one that is not in the list.
    int IndexOfPort(const CComInfo* port) const { return IndexOfChild(port); }
    /// What a register page offers: the panel's own port, then the ports whose devices have registers.
    std::vector<CComInfo*> GetSelectablePorts(bool localOnly) const;
    bool AllDevicesSupportOnline() const;
    /// For the status bar; `label` names the port when it is not in use.
    QString GetPortText(int index, const QString& label) const;

    /// Replaces the panel's own device; its highest addresses are the model's.
    void CreatePanelDevice(const CPanel& panel);

    /// A copy of every port, for a settings page to work on.
    std::vector<CHstyPtr<CComInfo>> CopyPorts() const;
    /// Gives a position the settings of `source`, adding unused ports before it as needed. Answers whether its device
    /// is another than before.
    bool SetPort(int index, const CComInfo& source);
    /// The same for the whole list, where null stands for an unused port. Answers the link indexes whose devices
    /// changed, and whose variables therefore have to be fitted again.
    std::vector<int> SetPorts(const std::vector<CHstyPtr<CComInfo>>& sources);
    /// A serial port of an old project; null when it has none there.
    CHstyPtr<CComInfo> ReadOldPort(CTArchive& ar) const;

    const PanelTcpIp& GetPanelTcpIp() const { return m_address; }
    void SetPanelTcpIp(const PanelTcpIp& address) { Change(m_address, address); }
    /// Whether the panel gets its address by DHCP.
    bool GetAutoIp() const { return m_autoIp; }
    void SetAutoIp(bool automatic) { Change(m_autoIp, automatic); }
    MultiPanelRole GetMultiPanelRole() const { return m_role; }
    void SetMultiPanelRole(MultiPanelRole role) { Change(m_role, role); }
    /// The stations of the slave panels, which the host serves.
    const QString& GetMultiMainSlaveStaID() const { return m_slaveStations; }
    void SetMultiMainSlaveStaID(const QString& stations) { Change(m_slaveStations, stations); }
    /// Also the address of the remote service in an online image.
    const ServerAddress& GetP2PServer() const { return m_server; }
    void SetP2PServer(const ServerAddress& server) { Change(m_server, server); }
    /// The password and the command are stored protected for the user who set them; to any other they are empty.
    RemotePara GetRemotePara() const;
    void SetRemotePara(const RemotePara& remote);

    /// Writes nothing, but hands the ports to the context, which writes the communication section.
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;
    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CComList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CComInfo>(owner); }
    QString GetTypeName() const override { return QStringLiteral("ComList"); }
    bool Serialize(CTArchive& ar) override;

private:
    bool KeepsIndexes() const override { return true; }

    template <class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        RecordState();
        field = value;
    }

    CHstyPtr<CComInfo> m_ownPort;
    PanelTcpIp m_address;
    bool m_autoIp = false;
    MultiPanelRole m_role = MultiPanelRole::Single;
    QString m_slaveStations;
    ServerAddress m_server = ServerAddress::Default();
    /// With its two secrets in their protected form.
    RemotePara m_remote;
};
