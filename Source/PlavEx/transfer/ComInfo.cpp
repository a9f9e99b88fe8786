/*
 * Keeps one port's link settings, finds the device behind it, and writes them to project archives
 * and to the download. The link kind decides which settings are stored, which defaults apply and
 * what the download record holds. GetDevice turns the stored file name into a device when asked,
 * and IsNetwork and WriteDownload build on it. WriteDownload also needs a context that already
 * holds the multi-panel settings.
 */
#include "PlavEx/transfer/ComInfo.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/DeviceList.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FramePlanner.h"
#include "PlavEx/tree/HstyRoot.h"

namespace {

void WritePortText(CTArchive& ar, const QString& text)
{
    // The length goes out as 16 bits, so the text is cut to 65535 bytes to keep count and content
    // in step.
    const QByteArray bytes = text.toUtf8().left(std::numeric_limits<uint16_t>::max());
    ar << uint16_t(bytes.size());
    ar.Write(bytes);
}

void WriteElementBits(CTArchive& ar, const CDeviceInfo& device)
{
    // Where objects share a type number, emplace keeps the bit length of the first; the map writes
    // each type once, in rising order.
    std::map<uint8_t, uint8_t> areas;
    for (const CDeviceObject& object : device.GetObjects())
        areas.emplace(object.GetTypeNo(), object.GetBitLength());
    ar << uint16_t(areas.size());
    for (const auto& [objectType, bits] : areas)
        ar << objectType << bits;
}

} // namespace

CComInfo::CComInfo(CHstyRoot* owner, LinkKind kind) : CHstyLeaf(owner), m_kind(kind) {}

CComInfo::~CComInfo() = default;

QString CComInfo::GetDisplayName() const
{
    if (IsSpecial())
        return tr("Local registers");
    if (!m_name.isEmpty())
        return m_name;
    // An index outside the list, such as kNoPortIndex for a network link, yields an empty name.
    return QStringList{tr("DownLoad Port"), tr("PLC Port"), tr("Expand Port")}.value(GetPortIndex());
}

bool CComInfo::SetDisplayName(const QString& name)
{
    if (IsSpecial())
        return false;
    Change(m_name, name);
    return true;
}

CDeviceInfo* CComInfo::GetDevice() const
{
    if (IsEmpty())
        return nullptr;
    // The cached device is replaced once its name no longer matches the file, so SetDeviceFile
    // needn't touch it. The panel's own port is left out: its device is set by
    // CComList::CreatePanelDevice and is null until then.
    if (!IsSpecial() && (!m_device || m_device->GetName() != m_deviceFile)) {
        auto* shared = dynamic_cast<CDeviceList*>(GetOwner() ? GetOwner()->GetResList(ResourceType::Devices) : nullptr);
        m_device = shared ? shared->GetDevice(m_deviceFile) : MakeNode<CDeviceInfo>(GetOwner(), m_deviceFile);
    }
    return m_device.get();
}

void CComInfo::SetDeviceFile(const QString& file, bool takeDefaults)
{
    Change(m_deviceFile, file);
    if (!takeDefaults || file.isEmpty())
        return;
    const DeviceConnection defaults = ReadDeviceConnection(file);
    if (m_kind == LinkKind::Serial)
        SetSerialPara(defaults.serial);
    else if (m_kind == LinkKind::Network)
        SetModbusPara(defaults.network);
}

bool CComInfo::IsNetwork() const
{
    return GetDevice() && GetDevice()->SupportsPexo();
}

bool CComInfo::ReadOldDevice(CTArchive& ar, int length)
{
    if (length <= 0)
        return false;
    QString path;
    ar.ReadOldStringA(length, path);
    const QStringList steps = path.replace('\\', '/').split('/', Qt::SkipEmptyParts);
    if (steps.size() < 2)
        return false;
    // The folder above the file names the device: "A\B\C.dll" gives B.
    SetDeviceFile(steps[steps.size() - 2]);
    return true;
}

bool CComInfo::Serialize(CTArchive& ar)
{
    // The kind goes first because, on loading, the switch needs it to know which fields follow.
    ar.Fields(m_kind, m_name, m_deviceFile);
    switch (m_kind) {
    case LinkKind::Serial: ar.Fields(m_portIndex, m_serial); break;
    case LinkKind::Network: ar.Fields(m_network); break;
    case LinkKind::PeerToPeer: ar.Fields(m_p2pUser.name, m_p2pUser.id); break;
    default: ar.Require(m_kind == LinkKind::None);
    }
    return true;
}

bool CComInfo::WriteDownload(CTArchive& ar, CDownContext& context)
{
    const CDeviceInfo* device = GetDevice();
    if (!device)
        return false;
    WritePortText(ar, m_deviceFile);
    WriteElementBits(ar, *device);
    if (m_kind == LinkKind::Serial) {
        ar << uint8_t(m_portIndex);
        m_serial.Serialize(ar);
        ar << uint8_t(context.multiPanelRole);
        WritePortText(ar, context.multiPanelStations);
    } else if (m_kind == LinkKind::Network) {
        m_network.Serialize(ar);
    } else {
        WritePortText(ar, m_p2pUser.name);
        WritePortText(ar, m_p2pUser.id);
    }

    // The slot for the rules' offset precedes the rules, whose position isn't known yet. It is
    // patched just before they are appended, and stays as reserved when there are none.
    const auto rulesOffset = ar.Reserve<uint32_t>();
    const CFramePlanner* planner = context.NeedsCommFrames() ? device->LoadPlanningDll() : nullptr;
    if (const QByteArray rules = planner ? planner->DownRules() : QByteArray(); !rules.isEmpty()) {
        ar.Patch(rulesOffset, context.OffsetOfEnd(ar));
        ar.Write(rules);
    } else if (planner && m_kind == LinkKind::Network) {
        // A network driver knows only what the protocol allows, so the runtime gets what the PLC takes, as the frames
        // were planned: the catalogue's most elements of one read, 123 where it doesn't say, and at least 8.
        constexpr int kUsualMostElements = 123;
        constexpr int kFewestMostElements = 8;
        const int most = CProfile(device->GetIniPath()).Int("Frames", "MaxElements", kUsualMostElements);
        ar.Patch(rulesOffset, context.OffsetOfEnd(ar));
        // The byte count, 2, goes before the value. An entry of 4 is raised to 8, while 200 stays
        // 200.
        ar << uint32_t(sizeof(uint16_t)) << uint16_t(std::clamp(most, kFewestMostElements, int(UINT16_MAX)));
    }
    return true;
}
