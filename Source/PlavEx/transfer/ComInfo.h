#pragma once

#include "PlavEx/transfer/ComSettings.h"
#include "PlavEx/tree/Hsty.h"

class CDeviceInfo;

/// One port of a project: how it is connected, and to which device. Every setter records the state first.
class CComInfo : public CHstyLeaf
{
    Q_DECLARE_TR_FUNCTIONS(CComInfo)

public:
    struct P2PUser
    {
        QString name;
        QString id;

        bool operator==(const P2PUser&) const = default;
    };

    /// The port index of a record that is no serial port.
    static constexpr int kNoPortIndex = -2;

    /// `owner` may be null, for a record that a wizard fills before there is a project.
    explicit CComInfo(CHstyRoot* owner, LinkKind kind = LinkKind::None);
    ~CComInfo() override;

    LinkKind GetLinkKind() const { return m_kind; }
    /// Whether this is the entry of the panel's own registers.
    bool IsSpecial() const { return m_kind == LinkKind::Local; }
    bool IsEmpty() const { return !IsSpecial() && (m_kind == LinkKind::None || m_deviceFile.isEmpty()); }
    QString GetDisplayName() const;
    /// Refused for the panel's own registers.
    bool SetDisplayName(const QString& name);

    /// Null for a port that is not in use.
    CDeviceInfo* GetDevice() const;
    const QString& GetDeviceFile() const { return m_deviceFile; }
    /// With `takeDefaults`, the port's settings become those that the device's file suggests.
    void SetDeviceFile(const QString& file, bool takeDefaults = false);
    void ClearDevice() { SetDeviceFile({}); }
    /// Whether the device is addressed by network numbers too.
    bool IsNetwork() const;
    bool SupportsNetworkNumber() const { return IsNetwork(); }
    /// Whether the link's own address stands in for the network number and the station.
    bool IsNetAddressFixed() const { return IsNetwork() && m_kind != LinkKind::Serial; }

    /// 0 the download port, 1 the PLC port, 2 the expansion port.
    int GetPortIndex() const { return m_kind == LinkKind::Serial ? m_portIndex : kNoPortIndex; }
    bool IsPortIndex(int index) const { return m_kind == LinkKind::Serial && m_portIndex == index; }
    void SetPortIndex(int index) { Change(m_portIndex, index); }
    const SerialPara& GetSerialPara() const { return m_serial; }
    void SetSerialPara(const SerialPara& serial) { Change(m_serial, serial); }
    const ModbusPara& GetModbusPara() const { return m_network; }
    void SetModbusPara(const ModbusPara& network) { Change(m_network, network); }
    const P2PUser& GetP2PUser() const { return m_p2pUser; }
    void SetP2PUser(const P2PUser& user) { Change(m_p2pUser, user); }

    /// Reads the path of `length` bytes by which old projects name a device; false when it names none.
    bool ReadOldDevice(CTArchive& ar, int length);

    /// The port's record in the communication section.
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;
    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CComInfo>(owner); }
    QString GetTypeName() const override { return QStringLiteral("ComInfo"); }
    bool Serialize(CTArchive& ar) override;

private:
    friend class CComList;

    template <class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        RecordState();
        field = value;
    }

    LinkKind m_kind;
    QString m_name;
    QString m_deviceFile;
    int32_t m_portIndex = 0;
    SerialPara m_serial;
    ModbusPara m_network;
    P2PUser m_p2pUser;
    mutable CHstyPtr<CDeviceInfo> m_device;
};

inline CHstyPtr<CComInfo> CreateComInfo(LinkKind kind, CHstyRoot* project)
{
    return MakeNode<CComInfo>(project, kind);
}
