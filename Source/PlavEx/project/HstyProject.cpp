#include "PlavEx/project/HstyProject.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Module.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/project/HstyProjectSource.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/project/PicLists.h"
#include "PlavEx/project/PlacedRings.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceList.h"
#include "PlavEx/transfer/resources/HstyDownMap.h"
#include "PlavEx/transfer/resources/HstyFont.h"
#include "PlavEx/tree/EditSourceMap.h"
#include "PlavEx/tree/EditViewMap.h"
#include "PlavEx/tree/HstyPFW.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"
#include "PlavEx/tree/UserMode.h"

namespace {

CHstyProject* g_activeProject = nullptr;

template <class List>
CHstyPtr<> MakeNamedList(CHstyRoot* owner, const QString& name)
{
    const CHstyPtr<List> list = MakeNode<List>(owner);
    list->SetName(name);
    return list;
}

CHstyPic* GetOrAddPage(CPicList& list, int number, const QString& name)
{
    if (CHstyPic* page = list.FindByNumber(number))
        return page;
    const CHstyPtr<CHstyPic> page = list.CreatePage();
    page->SetNumber(number);
    page->SetName(name);
    list.AddChild(page);
    return page.get();
}

} // namespace

CHstyProject* GetActiveProject()
{
    return g_activeProject;
}

void SetActiveProject(CHstyProject* project)
{
    g_activeProject = project;
}

CHstyProject::CHstyProject() = default;

CHstyProject::~CHstyProject()
{
    if (g_activeProject == this)
        g_activeProject = nullptr;
}

void CHstyProject::InitChildren()
{
    if (!IsEmpty())
        return;
    // In the order of ResourceType.
    const CHstyPtr<> children[kFixedChildCount] = {
        MakeNamedList<CUserScreenList>(this, tr("User Screen")),
        MakeNamedList<CSysScreenList>(this, tr("System Screen")),
        MakeNamedList<CUserWindowList>(this, tr("User Window")),
        MakeNamedList<CSysWindowList>(this, tr("System Window")),
        MakeNamedList<CPrintWindowList>(this, tr("Print Window")),
        MakeNamedList<CAlarmWindowList>(this, tr("Alarm Window")),
        MakeNode<CComList>(this),
        MakeNode<CDeviceList>(this),
        MakeNode<CEditSourceMapList>(this),
        MakeNode<CEditViewMapList>(this),
        MakeNode<CEditSourceMapList>(this),
        MakeNode<CEditSourceMapList>(this),
        MakeNode<CEditSourceMapList>(this),
        MakeNode<CHstyPFW>(this),
        MakeNode<CHstyDownMapList>(this),
        MakeNode<CHstyProjectSource>(this),
        MakeNode<CHstyFontList>(this),
        MakeNamedList<CMacroFuncList>(this, tr("Macro Function")),
    };
    for (const CHstyPtr<>& child : children)
        AddChild(child);
    if (m_panel)
        ReplacePanel(m_panel);
}

std::vector<CPicList*> CHstyProject::GetPicLists() const
{
    return {&GetUserScreens(), &GetSysScreens(),   &GetUserWindows(),
            &GetSysWindows(),  &GetPrintWindows(), &GetAlarmWindows()};
}

CRingIndex& CHstyProject::GetRingIndex()
{
    if (!m_ringIndex)
        m_ringIndex = std::make_unique<CRingIndex>(*this);
    return *m_ringIndex;
}

CComList& CHstyProject::GetComList() const
{
    return static_cast<CComList&>(*GetFixedChild(ResourceType::Ports));
}

CHstyPFW& CHstyProject::GetPfw() const
{
    return static_cast<CHstyPFW&>(*GetFixedChild(ResourceType::Pfw));
}

CMacroFuncList& CHstyProject::GetMacros() const
{
    return static_cast<CMacroFuncList&>(*GetFixedChild(ResourceType::Macros));
}

void CHstyProject::SetDefaultFont(const FontRecord& font)
{
    if (Change(m_settings.defaultFont, font))
        UpdateDefaultFont();
}

void CHstyProject::UpdateDefaultFont()
{
    if (auto* fonts = static_cast<CHstyFontList*>(GetFixedChild(ResourceType::Fonts)))
        fonts->UpdateDefaultFont(m_settings.defaultFont);
}

CHstyScreen* CHstyProject::GetScreen(int number)
{
    CHstyPic* page = nullptr;
    if (number == kGlobalScreenNumber)
        page = GetOrAddPage(GetUserScreens(), number, tr("Global Screen"));
    else if (number == kCommonScreenNumber)
        page = GetOrAddPage(GetSysScreens(), number, QStringLiteral("Common Screen"));
    else if (kUserPageNumbers.Contains(number))
        page = GetUserScreens().FindByNumber(number);
    else if (kSystemPageNumbers.Contains(number) || kHiddenScreenNumbers.Contains(number))
        page = GetSysScreens().FindByNumber(number);
    return static_cast<CHstyScreen*>(page);
}

CHstyWindow* CHstyProject::FindWindowByNumber(int number) const
{
    for (const CPicList* list : {&GetUserWindows(), &GetSysWindows(), &GetAlarmWindows(), &GetPrintWindows()}) {
        if (number >= list->GetMinNumber() && number <= list->GetMaxNumber())
            return static_cast<CHstyWindow*>(list->FindByNumber(number));
    }
    return nullptr;
}

std::optional<QSize> CHstyProject::GetWindowSize(int number) const
{
    const CHstyWindow* window = FindWindowByNumber(number);
    return window ? std::optional(window->GetSize()) : std::nullopt;
}

std::vector<int> CHstyProject::GetKeyboardWindows(bool numeric) const
{
    std::vector<int> numbers = numeric ? GetPanel().GetNumKeyboards() : GetPanel().GetAscKeyboards();
    std::erase_if(numbers, [this](int number) { return !FindWindowByNumber(number); });
    return numbers;
}

bool CHstyProject::ExportBitmaps(const QString& folder) const
{
    return GetUserScreens().ExportBitmaps(folder) && GetUserWindows().ExportBitmaps(folder)
           && GetPrintWindows().ExportBitmaps(folder) && GetAlarmWindows().ExportBitmaps(folder);
}

const CHstyPic* CHstyProject::FindGlobalScreenUnder(const CHstyPic& page) const
{
    const bool onTop = page.GetParent() == &GetUserScreens() && page.GetNumber() != kGlobalScreenNumber;
    return onTop ? GetUserScreens().FindByNumber(kGlobalScreenNumber) : nullptr;
}

bool CHstyProject::IsInGlobalScreen(const CHsty& node) const
{
    return node.GetParent() && node.GetParent() == GetUserScreens().FindByNumber(kGlobalScreenNumber);
}

bool CHstyProject::MoveBetweenLists(CHstyPic& page, CHstyUnit& node, bool toGlobal)
{
    if (page.GetNumber() == kGlobalScreenNumber || IsInGlobalScreen(node) == toGlobal)
        return false;
    CHstyPic& global = *GetScreen(kGlobalScreenNumber);
    (toGlobal ? global : page).AddChild(&node);
    (toGlobal ? page : global).RemoveChild(&node);
    return true;
}

void CHstyProject::DrawPageWithGlobal(const CHstyPic& page, QPainter& painter) const
{
    page.DrawBackground(painter);
    if (const CHstyPic* global = FindGlobalScreenUnder(page))
        global->DrawParts(painter);
    page.DrawParts(painter);
}

CHstyUnit* CHstyProject::HitTestWithGlobal(QPoint point, const CHstyPic& page) const
{
    if (CHstyUnit* own = page.HitTest(point))
        return own;
    const CHstyPic* global = FindGlobalScreenUnder(page);
    return global ? global->HitTest(point) : nullptr;
}

std::vector<CHstyUnit*> CHstyProject::CollectWithGlobal(const Rect& area, const CHstyPic& page) const
{
    std::vector<CHstyUnit*> nodes = page.CollectInside(area);
    if (const CHstyPic* global = FindGlobalScreenUnder(page))
        std::ranges::copy(global->CollectInside(area), std::back_inserter(nodes));
    return nodes;
}

std::vector<CHstyNode*> CHstyProject::GetTreeChildren() const
{
    if (IsEmpty())
        return {};
    std::vector<CHstyNode*> lists{&GetUserScreens(),  &GetSysScreens(),   &GetUserWindows(), &GetSysWindows(),
                                  &GetAlarmWindows(), &GetPrintWindows(), &GetMacros()};
    if (!IsUserMode()) {
        std::erase(lists, &GetSysScreens());
        std::erase(lists, &GetSysWindows());
    }
    return lists;
}

void CHstyProject::FillPropertyGrid(PropertyGrid& grid)
{
    grid.push_back(PropertyItem::Group(tr("Project"), {PropertyItem::Value(tr("Project Name"), kName, GetName()),
                                                       PropertyItem::Value(tr("Author"), kAuthor, GetAuthor()),
                                                       PropertyItem::Value(tr("Remarks"), kRemarks, GetRemarks())}));
}

void CHstyProject::OnPropertyChanged(int id, const QVariant& value)
{
    const CUndoScope scope(this, tr("Edit") + " : " + GetName());
    if (id == kName)
        SetName(value.toString());
    else if (id == kAuthor)
        SetAuthor(value.toString());
    else if (id == kRemarks)
        SetRemarks(value.toString());
}

bool CHstyProject::ShowPropertyDialog()
{
    const CModule plugin(GetPanel().GetSystemTemplateDll());
    auto* const onPanelProperty = plugin.Find<PanelPropertyExport>("_OnPanelProperty@16");
    return onPanelProperty && onPanelProperty(this, nullptr, nullptr, GetEditor().GetMainWindow()) != 0;
}

void CHstyProject::Assign(const CHsty& source)
{
    RecordState();
    if (const auto& panel = static_cast<const CHstyProject&>(source).m_panel; panel && panel != m_panel)
        ReplacePanel(panel);
    CHstyRoot::Assign(source);
}

void CHstyProject::OnStateChanged(const CHsty& previous, StateChange change)
{
    CHstyRoot::OnStateChanged(previous, change);
    const auto& left = static_cast<const CHstyProject&>(previous);

    // These settings go into the sub-parts that an incremental download keeps.
    if (left.GetStartScreen() != GetStartScreen() || left.GetOptimize() != GetOptimize()
        || left.GetDefaultFont() != GetDefaultFont()) {
        for (CPicList* list : GetPicLists())
            list->ClearSecondStampAll();
    }
    if (change == StateChange::Commit)
        return;

    // Resources have no history, so they are brought in line here.
    if (left.m_panel != m_panel || left.IsRotated() != IsRotated())
        InvalidateDownload();
    if (left.GetDefaultFont() != GetDefaultFont())
        UpdateDefaultFont();
}

bool CHstyProject::Serialize(CTArchive& ar)
{
    constexpr uint32_t kFirstVersionWithSecondSaverValue = 114;

    CHstyRoot::Serialize(ar);
    QString series = GetPanel().GetSeriesName();
    QString model = GetPanel().GetModelName();
    ar.Fields(series, model);
    if (ar.IsLoading()) {
        if (model.compare("RP20", Qt::CaseInsensitive) == 0)
            model = "RA20";
        if (!GetPanel().IsModel(series, model))
            ReplacePanel(std::make_shared<CPanel>(series, model));
    }

    ProjectSettings& s = m_settings;
    ar.As<int32_t>(s.rotated);
    ar.Fields(s.startScreen, s.passwords);
    ar.As<int32_t>(s.optimize);
    ar.Fields(s.screenSaverLatency, s.screenSaverScreen, s.settingA, s.settingB, s.author, s.remarks);
    if (ar.Version() >= kFirstVersionWithSecondSaverValue)
        ar.Fields(s.screenSaverValue2);
    ar.Fields(s.memory.pfwNumber, s.memory.pswVisible, s.memory.pswInvisible, s.memory.cacheNumber, s.memory.psbSize);
    ar.Fields(s.defaultFont, s.printerPoints, s.printerVertical, s.printerHorizontal, s.stationTimeout);

    if (ar.IsLoading())
        LimitPanelRegisters();
    return true;
}
