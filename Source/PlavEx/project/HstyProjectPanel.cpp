// The part of CHstyProject that deals with the panel model and its ports.

#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/tree/HstyMap.h"
#include "PlavEx/tree/UserMode.h"

#include <QFileInfo>

namespace {

ScaleFactors FactorsBetween(QSize from, QSize to, ScaleMode mode)
{
    const double x = double(to.width()) / from.width();
    const double y = double(to.height()) / from.height();
    switch (mode) {
    case ScaleMode::SameSize: return {};
    case ScaleMode::SameRatio: return {x, y, x, y};
    case ScaleMode::SmallRatio: return {x, y, std::min(x, y), std::min(x, y)};
    case ScaleMode::BigRatio: return {x, y, std::max(x, y), std::max(x, y)};
    case ScaleMode::PositionOnly: break;
    }
    return {x, y, 1.0, 1.0};
}

/// `kind` is "Screen" or "Window": the name of the section, of its keys and of the folder of the files.
void LoadDevicePages(const CProfile& device, const QString& kind, CPicList& list)
{
    const QString folder = ResolvePath(QFileInfo(device.Path()).path(), kind);
    for (int i = 0; i < device.Count(kind, "Num"); ++i) {
        const QString name = device.String(kind, kind + QString::number(i));
        const CHstyPtr<CHstyPic> page = list.CreatePage();
        if (!page->ImportFromFile(ResolveInside(folder, name + ".stp")))
            continue;
        list.RemoveChild(list.FindByNumber(page->GetNumber()));
        if (page->IsScreenKind())
            page->CentreAllParts();
        list.AddChild(page);
    }
}

} // namespace

const CPanel& CHstyProject::GetPanel() const
{
    static const CPanel kNoModel({}, {});
    return m_panel ? *m_panel : kNoModel;
}

void CHstyProject::ReplacePanel(std::shared_ptr<const CPanel> panel)
{
    m_panel = std::move(panel);
    if (!IsEmpty())
        GetComList().CreatePanelDevice(*m_panel);
    LimitPanelRegisters();
}

void CHstyProject::SetPanelModel(const QString& series, const QString& model, bool force)
{
    if (!force && m_panel && m_panel->IsModel(series, model))
        return;
    RecordState();
    ReplacePanel(std::make_shared<CPanel>(series, model));
    InvalidateDownload();
    SetDefaultFont(m_panel->GetSystemFont());
    SetMemorySizes(m_panel->GetMemorySizes());
}

void CHstyProject::SetMemorySizes(const MemorySizes& sizes)
{
    Change(m_settings.memory, sizes);
    LimitPanelRegisters();
}

void CHstyProject::LimitPanelRegisters()
{
    CDeviceInfo* device = GetDevice(kLocalLink);
    if (!device)
        return;
    const MemorySizes& sizes = m_settings.memory;
    const int hidden = IsUserMode() ? sizes.pswInvisible : 0;
    device->ApplyToObjectsOfType(kObjectPsw, int(qint64{sizes.pswVisible} + hidden - 1));
    device->ApplyToObjectsOfType(kObjectPsb, int(qint64{sizes.psbSize} - 1));
}

void CHstyProject::SetRotated(bool rotated)
{
    if ((rotated && GetPanel().IsSeriesRA20Group()) == m_settings.rotated)
        return;
    RecordState();
    m_settings.rotated = rotated;
}

void CHstyProject::ChangePanelModel(const QString& series, const QString& model, bool rotated, ScaleMode mode)
{
    const bool newModel = !GetPanel().IsModel(series, model);
    if (!newModel && rotated == m_settings.rotated)
        return;

    const QSize oldSize = GetLcdSize();
    if (newModel) {
        RecordState();
        ReplacePanel(std::make_shared<CPanel>(series, model));
    }
    // Before the scaling, so that the parts are fitted to the display as it will be mounted.
    SetRotated(rotated);
    InvalidateDownload();

    if (newModel && GetLcdSize() != oldSize && !oldSize.isEmpty() && !GetLcdSize().isEmpty()) {
        const ScaleFactors factors = FactorsBetween(oldSize, GetLcdSize(), mode);
        GetScreen(kGlobalScreenNumber);
        GetUserScreens().ScaleAll(factors);
        GetScreen(kCommonScreenNumber)->ScaleParts(factors);
    }
    LoadSystemTemplate(true);
}

void CHstyProject::InvalidateDownload()
{
    for (CHsty* child : Children()) {
        if (auto* pictures = dynamic_cast<CMapList*>(child))
            pictures->FreeBitmaps();
    }
    ClearSecondStampAll();
}

bool CHstyProject::LoadSystemTemplate(bool withWindows)
{
    const QString path =
        CPanel::GetTemplateProjectPath(GetPanel().GetSeriesName(), GetPanel().GetModelName(), IsRotated());
    CHstyProject source;
    if (!QFileInfo::exists(path) || !source.LoadFromFile(path))
        return false;

    const auto take = [](CPicList& list, const CPicList& from) {
        list.ReplaceFrom(from);
        list.OnDevicesChanged(FitFlags::None);
    };
    take(GetSysScreens(), source.GetSysScreens());
    if (withWindows)
        take(GetSysWindows(), source.GetSysWindows());
    LoadDeviceScreens();
    return true;
}

void CHstyProject::LoadDeviceScreens()
{
    const CDeviceInfo* device = GetDevice(kPlcLink);
    if (!device)
        return;
    const CProfile description(device->GetIniPath());
    LoadDevicePages(description, "Screen", GetSysScreens());
    LoadDevicePages(description, "Window", GetSysWindows());
}

ProjectStatus CHstyProject::GetStatus() const
{
    const CComList& ports = GetComList();
    const QString expand = tr("Expand Port");
    return {GetPanel().GetModelDisplayName(), ports.GetPortText(kPlcLink, tr("PLC Port")),
            ports.GetPortText(kDownloadLink, tr("DownLoad Port")),
            GetPanel().SupportsExpandCom() ? ports.GetPortText(kExpandLink, expand)
                                           : expand + " : " + tr("Do not support the expansion port")};
}

CComInfo* CHstyProject::GetPort(int index) const
{
    return IsEmpty() ? nullptr : GetComList().GetPort(index);
}

CDeviceInfo* CHstyProject::GetDevice(int linkIndex) const
{
    return IsEmpty() ? nullptr : GetComList().GetPortDevice(linkIndex);
}

int CHstyProject::GetFirstDeviceLink() const
{
    if (IsEmpty())
        return kLocalLink;
    int first = kLocalLink;
    for (const CComInfo* port : GetComList().GetSelectablePorts(false)) {
        const int link = GetComList().IndexOfPort(port);
        if (link == kPlcLink)
            return link;
        if (link != kLocalLink && (first == kLocalLink || link < first))
            first = link;
    }
    return first;
}

void CHstyProject::ApplyPortDeviceChange(int index, const CComInfo& port)
{
    if (GetComList().SetPort(index, port))
        FollowDevices({index});
}

void CHstyProject::SetPorts(const std::vector<CHstyPtr<CComInfo>>& ports)
{
    if (const std::vector<int> changed = GetComList().SetPorts(ports); !changed.empty())
        FollowDevices(changed);
}

void CHstyProject::FollowDevices(const std::vector<int>& changedLinks)
{
    OnDevicesChanged(FitFlags::None, &changedLinks);
    LoadDeviceScreens();
}

void CHstyProject::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    for (CPicList* list : GetPicLists())
        list->OnDevicesChanged(flags, links);
}

bool CHstyProject::CanRunOnline() const
{
    return IsEmpty() || GetComList().AllDevicesSupportOnline();
}
