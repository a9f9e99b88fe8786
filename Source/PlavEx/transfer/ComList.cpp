/*
 * Manages the project's ports by position, next to the panel's own port, which is held apart from
 * the children and reached by kLocalLink. Settings pages work on the result of CopyPorts, and
 * SetPorts takes such a list back and reports where the device changed. The remote password and
 * command are kept protected in m_remote and revealed to callers by GetRemotePara. For a download
 * the list fills the context first, then hands it the ports.
 */
#include "PlavEx/transfer/ComList.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Secrets.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/transfer/DownContext.h"

// IndexOfPort passes on what IndexOfChild answers for a port that is no child, the own port
// included, so that value has to be kLocalLink.
static_assert(CHstyList::kNoIndex == kLocalLink);

namespace {

QString ProtectedText(const QString& secret)
{
    return secret.isEmpty() ? QString() : ProtectSecret(secret.toUtf8());
}

QString RevealedText(const QString& stored)
{
    // A secret that can't be unprotected reads as empty rather than as an error.
    return stored.isEmpty() ? QString() : QString::fromUtf8(UnprotectSecret(stored).value_or(QByteArray()));
}

} // namespace

CComList::CComList(CHstyRoot* owner)
    : CHstyList(owner), m_ownPort(CreateComInfo(LinkKind::Local, owner)), m_remote(RemotePara::Default())
{
    // The defaults hold the password as Config.ini gives it, while m_remote has to hold the
    // protected form.
    m_remote.password = ProtectedText(m_remote.password);
}

CComInfo* CComList::GetPort(int index) const
{
    return index == kLocalLink ? m_ownPort.get() : static_cast<CComInfo*>(GetChildAt(index));
}

CDeviceInfo* CComList::GetPortDevice(int index) const
{
    const CComInfo* port = GetPort(index);
    return port ? port->GetDevice() : nullptr;
}

std::vector<CComInfo*> CComList::GetSelectablePorts(bool localOnly) const
{
    std::vector<CComInfo*> ports{m_ownPort.get()};
    for (CComInfo* port : Children<CComInfo>())
        if (!localOnly && port->GetDevice() && port->GetDevice()->OffersRegisters())
            ports.push_back(port);
    return ports;
}

bool CComList::AllDevicesSupportOnline() const
{
    return std::ranges::all_of(Children<CComInfo>(), [](const CComInfo* port) {
        return !port->GetDevice() || port->GetDevice()->SupportsOnline();
    });
}

QString CComList::GetPortText(int index, const QString& label) const
{
    const CComInfo* port = GetPort(index);
    // With the label "COM1" this reads "COM1 : Do not use COM1".
    if (!port || port->IsEmpty())
        return QString("%1 : %2 %1").arg(label, tr("Do not use"));
    const QString shown = GetDeviceDisplayName(port->GetDeviceFile());
    return QString("%1 : %2").arg(port->GetDisplayName(), shown.isEmpty() ? port->GetDeviceFile() : shown);
}

void CComList::CreatePanelDevice(const CPanel& panel)
{
    // Set directly, because GetDevice builds no device for the own port.
    m_ownPort->m_device = MakeNode<CDeviceInfo>(GetOwner(), panel);
}

std::vector<CHstyPtr<CComInfo>> CComList::CopyPorts() const
{
    std::vector<CHstyPtr<CComInfo>> copies;
    for (int index = 0; index < GetChildCount(); ++index) {
        // Without an owner, what a page does to the copies stays out of the project's history.
        copies.push_back(CreateComInfo(LinkKind::None, nullptr));
        if (const CComInfo* port = GetPort(index))
            copies.back()->Assign(*port);
    }
    return copies;
}

bool CComList::SetPort(int index, const CComInfo& source)
{
    // With four ports and index 5, positions 4 and 5 are added, both unused.
    while (GetChildCount() <= index)
        AddChild(CreateChild(GetOwner()));
    if (!GetPort(index))
        SetChildAt(index, CreateChild(GetOwner()));
    CComInfo& port = *GetPort(index);
    // An unused port counts as having no device even if a file name remains, so a change between
    // two unused states isn't reported.
    const auto deviceOf = [](const CComInfo& info) { return info.IsEmpty() ? QString() : info.GetDeviceFile(); };
    const bool deviceChanges = deviceOf(port) != deviceOf(source);
    if (!port.IsSameAs(source))
        port.Assign(source);
    return deviceChanges;
}

std::vector<int> CComList::SetPorts(const std::vector<CHstyPtr<CComInfo>>& sources)
{
    std::vector<int> changed;
    const CComInfo unused(nullptr);
    const int count = int(sources.size());
    for (int index = 0; index < count; ++index)
        if (const CHstyPtr<CComInfo>& source = sources[size_t(index)]; SetPort(index, source ? *source : unused))
            changed.push_back(index);
    // Surplus ports go from the end, so that the indexes still to visit stay valid. The device is
    // asked for before the deletion, since the port is gone afterwards.
    for (int index = GetChildCount() - 1; index >= count; --index) {
        if (GetPortDevice(index))
            changed.push_back(index);
        DeleteChildAt(index);
    }
    return changed;
}

CHstyPtr<CComInfo> CComList::ReadOldPort(CTArchive& ar) const
{
    CHstyPtr<CComInfo> port = CreateComInfo(LinkKind::Serial, GetOwner());
    return port->ReadOldDevice(ar, ar.Read<int32_t>()) ? port : nullptr;
}

RemotePara CComList::GetRemotePara() const
{
    RemotePara remote = m_remote;
    remote.password = RevealedText(m_remote.password);
    remote.command = RevealedText(m_remote.command);
    return remote;
}

void CComList::SetRemotePara(const RemotePara& remote)
{
    // A secret that wasn't touched keeps its stored form, which may be another user's.
    const auto stored = [](const QString& secret, const QString& before) {
        // A stored form that can't be revealed compares as empty, so an empty text given back
        // keeps it.
        return secret == RevealedText(before) ? before : ProtectedText(secret);
    };
    RemotePara next = remote;
    next.password = stored(remote.password, m_remote.password);
    next.command = stored(remote.command, m_remote.command);
    Change(m_remote, next);
}

bool CComList::Serialize(CTArchive& ar)
{
    ar.Fields(m_address.ip, m_address.mask, m_address.gateway, m_address.port, m_autoIp, m_role, m_slaveStations,
              m_server.ip, m_server.port);
    ar.Fields(m_remote.startRemote, m_remote.remoteText, m_remote.safeMode, m_remote.server, m_remote.serverIp,
              m_remote.password, m_remote.user, m_remote.command, m_remote.linkUser);
    return true;
}

bool CComList::WriteDownload(CTArchive&, CDownContext& context)
{
    // CComInfo::WriteDownload reads these two from the context, so they have to be there before a
    // port is written.
    context.multiPanelRole = m_role;
    context.multiPanelStations = m_slaveStations;
    for (int index = 0; index < GetChildCount(); ++index)
        context.AddPort(GetPort(index));
    return true;
}
