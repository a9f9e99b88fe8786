#include "PlavEx/editing/ViewCommands.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/editing/Arranging.h"
#include "PlavEx/editing/Grouping.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/editing/PartEditing.h"
#include "PlavEx/editing/PartTools.h"
#include "PlavEx/editing/ViewTabs.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UserMode.h"

namespace {

/// Writes the entries of the view's commands in terms of whichever view is active when they are used.
class CViewCommands
{
    Q_DECLARE_TR_FUNCTIONS(CChildView)

public:
    CViewCommands(CCommandTable& table, CViewTabs& tabs) : m_table(table), m_tabs(tabs) {}

    void AddDisplayCommands();
    void AddArrangingCommands();
    void AddPartCommands();

private:
    /// Calls `function` with the active view, and then the arguments.
    template <class Function, class... Arguments>
    std::function<void()> On(Function function, Arguments... arguments) const
    {
        return [=, &tabs = m_tabs] { std::invoke(function, *tabs.GetActiveView(), arguments...); };
    }

    CommandRule When(std::function<bool(const CCmdTool&)> rule) const
    {
        return [rule, &tabs = m_tabs] {
            const CChildView* view = tabs.GetActiveView();
            return view && !view->IsTracking() && rule(view->GetTool());
        };
    }

    CommandRule Selected(int atLeast) const
    {
        return When([atLeast](const CCmdTool& tool) { return tool.GetSelCount() >= atLeast; });
    }

    CCommandTable& m_table;
    CViewTabs& m_tabs;
};

void CViewCommands::AddDisplayCommands()
{
    using enum Command;
    CViewTabs& tabs = m_tabs;
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    const CommandRule open = Selected(0);
    const auto toggle = [&options](auto get, auto set) {
        return [=, &options] {
            (options.*set)(!(options.*get)());
            CChildView::InvalidateAll();
        };
    };

    m_table.Add({
        {SelectTool,
         {tr("&Select"), "edit-select", On(&CChildView::DropTool), [&tabs] { return tabs.count() > 0; },
          When([](const CCmdTool& tool) { return !tool.IsInsertTool(); })}},
        {ZoomBig, {tr("&Zoom\tCtrl++"), "zoom-in", On(&CChildView::StepZoom, 1), open, {}, tr("Zoom Big")}},
        {ZoomSmall, {tr("Zoom Small\tCtrl+-"), "zoom-out", On(&CChildView::StepZoom, -1), open}},
        {ShowGrid,
         {tr("Show Grid"), "view-grid", toggle(&CSourceOptionDat::GetIsGrid, &CSourceOptionDat::SetIsGrid), open,
          [&options] { return options.GetIsGrid(); }}},
        {RegisterInfo,
         {tr("Show Register"), "register",
          toggle(&CSourceOptionDat::GetShowRegisterInfo, &CSourceOptionDat::SetShowRegisterInfo), open,
          [&options] { return options.GetShowRegisterInfo(); }}},
        {CloseView, {tr("&Close"), "tab-close", [&tabs] { tabs.Close(tabs.GetActiveView()); }, open}},
        {CloseOtherViews, {tr("Close &All But This"), {}, [&tabs] { tabs.CloseAllBut(tabs.GetActiveView()); }, open}},
        {CloseAllViews, {tr("C&lose All"), {}, [&tabs] { tabs.CloseAll(); }, open}},
        {WindowList, {tr("&Windows..."), {}, [&tabs] { tabs.ShowWindowList(); }}},
    });
}

void CViewCommands::AddArrangingCommands()
{
    using enum Command;
    const CommandRule some = Selected(1);
    const CommandRule several = Selected(2);

    m_table.Add({
        {AlignLeft, {tr("Align Left"), "align-horizontal-left", On(Align, Alignment::Left), several}},
        {AlignCenter, {tr("Align Center"), "align-horizontal-center", On(Align, Alignment::Center), several}},
        {AlignRight, {tr("Align Right"), "align-horizontal-right", On(Align, Alignment::Right), several}},
        {AlignTop, {tr("Align Top"), "align-vertical-top", On(Align, Alignment::Top), several}},
        {AlignMiddle, {tr("Align Middle"), "align-vertical-center", On(Align, Alignment::Middle), several}},
        {AlignBottom, {tr("Align Bottom"), "align-vertical-bottom", On(Align, Alignment::Bottom), several}},
        {SameWidth, {tr("Same Width"), "same-width", On(Align, Alignment::SameWidth), several, {}, tr("width")}},
        {SameHeight, {tr("Same Height"), "same-height", On(Align, Alignment::SameHeight), several, {}, tr("high")}},
        {SameSize, {tr("Same size"), "same-size", On(Align, Alignment::SameSize), several}},
        {DistributeVertically,
         {tr("Ver Equal Distance"),
          "distribute-vertical-equal",
          On(Distribute, Qt::Vertical),
          several,
          {},
          tr("Ver Same Size")}},
        {DistributeHorizontally,
         {tr("Hor Equal Distance"),
          "distribute-horizontal-equal",
          On(Distribute, Qt::Horizontal),
          several,
          {},
          tr("Hor Same Size")}},
        {Arrange, {tr("Units Sort..."), {}, On([](CChildView& view) { ArrangeInGrid(view); }), several}},
        {MoveUp, {tr("Move Up"), "go-up", On(Nudge, Qt::TopEdge), some}},
        {MoveDown, {tr("Move Down"), "go-down", On(Nudge, Qt::BottomEdge), some}},
        {MoveLeft, {tr("Move Left"), "go-previous", On(Nudge, Qt::LeftEdge), some}},
        {MoveRight, {tr("Move Right"), "go-next", On(Nudge, Qt::RightEdge), some}},
        {MoveTop, {tr("Move Top"), "object-order-front", On(MoveToTop), some}},
        {MoveBottom, {tr("Move Bottom"), "object-order-back", On(MoveToBottom), some}},
    });
}

void CViewCommands::AddPartCommands()
{
    using enum Command;
    const CommandRule open = Selected(0);
    const CommandRule some = Selected(1);
    const CommandRule animation = [&tabs = m_tabs] {
        const CChildView* view = tabs.GetActiveView();
        return view && !view->IsTracking() && view->GetTool().GetSelCount() > 0 && CanGroupAsAnimation(*view);
    };
    const CommandRule pictures = When([](const CCmdTool& tool) {
        const auto isPicture = [](const auto& entry) { return entry.Part().Is(InsertCommand::Map); };
        return tool.IsTopLevel() && std::ranges::any_of(tool.GetSelection(), isPicture);
    });

    m_table.Add({
        {SelectAll, {tr("Select &All\tCtrl+A"), "edit-select-all", On(&CChildView::SelectAll), open}},
        {Cut, {tr("Cu&t\tCtrl+X"), "edit-cut", On(CutParts), some}},
        {Copy, {tr("&Copy\tCtrl+C"), "edit-copy", On(CopyParts), some}},
        {Paste, {tr("&Paste\tCtrl+V"), "edit-paste", On(PasteParts), When([](const CCmdTool&) { return HasParts(); })}},
        {Delete, {tr("&Delete"), "edit-delete", On(DeleteSelection), some}},
        {Property, {tr("&Property\tAlt+Return"), "document-properties", On(&CChildView::EditProperties), open}},
        {AnimateProperty, {tr("Animate Property"), "move-animation", On(EditAnimation), some}},
        {Group, {tr("Group"), "object-group", On(GroupSelection), some}},
        {GroupAnimal,
         {tr("Group Animal"), "rotate-animation", On([](CChildView& view) { GroupAsAnimation(view); }), animation}},
        {Ungroup, {tr("Ungroup"), "object-ungroup", On(UngroupSelection), some}},
        {Lock, {tr("Lock"), "object-locked", On(SetLocked, true), some}},
        {Unlock, {tr("Unlock"), "object-unlocked", On(SetLocked, false), some}},
        {UnlockAll, {tr("Unlock all"), {}, On(::UnlockAll), some}},
        {System, {tr("System"), {}, On(SetSystem, true), some}},
        {User, {tr("User"), {}, On(SetSystem, false), some}},
        {PublicUnit, {tr("Pu&blic Unit"), "public", On(SetGlobal, true), some}},
        {PrivateUnit, {tr("Pri&vate Unit"), "private", On(SetGlobal, false), some}},
        {Global, {tr("Global"), "public", On(SetGlobal, true), some}},
        {Local, {tr("Local"), "private", On(SetGlobal, false), some}},
        {SetFont, {tr("Set Font"), "dialog-text-and-font", On(ChooseFont), some}},
        {RotateClockwise,
         {tr("picture 90 degrees clockwise"), "object-rotate-right", On(RotatePictures, true), pictures}},
        {RotateCounterclockwise,
         {tr("picture rotated 90 degrees counterclockwise"), "object-rotate-left", On(RotatePictures, false),
          pictures}},
        {BatchCopy, {tr("Batch Copy"), "edit-duplicate", On(::BatchCopy), some}},
        {Advance, {tr("Advance"), {}, On([](CChildView& view) { EditStructure(view); }), some}},
        {Optimize, {tr("Optimize"), {}, On(ShowReducedStructure), some}},
        {Template, {tr("Template"), {}, On(SaveAsTemplate), some}},
        {SavePart, {tr("Save"), {}, On(SaveToLibrary), some}},
        {MaterialLibrary, {tr("Material library"), "library", On(AddFromLibrary), open}},
        {OpenTemplateFile, {tr("Open Template File"), {}, On(::OpenTemplateFile), open}},
    });
}

} // namespace

void AddViewCommands(CCommandTable& table, CViewTabs& tabs)
{
    CViewCommands commands(table, tabs);
    commands.AddDisplayCommands();
    commands.AddArrangingCommands();
    commands.AddPartCommands();
}

CommandList ContextMenuCommands(const CChildView& view)
{
    using enum Command;
    const CCmdTool& tool = view.GetTool();
    if (!tool.HasSelection())
        return HasParts() ? CommandList{Paste} : CommandList{};

    const auto any = [&](auto rule) { return std::ranges::any_of(tool.GetSelection(), rule); };
    const bool locked = any([](const auto& entry) { return entry.Part().locked; });
    const bool global = any([&](const auto& entry) { return view.GetProject().IsInGlobalScreen(*entry.node); });
    const bool own = any([&](const auto& entry) { return !view.GetProject().IsInGlobalScreen(*entry.node); });
    const bool groupable = tool.IsTopLevel() && tool.GetSelCount() > 1 && global != own;
    const CHstyUnit* single = tool.GetSelCount() == 1 ? tool.GetFirstNode() : nullptr;

    const std::pair<Command, bool> menu[] = {
        {Property, true},
        {AnimateProperty, any([](const auto& entry) { return entry.Part().FindMoveAnimation() != nullptr; })},
        {Separator, true},
        {Cut, true},
        {Copy, true},
        {BatchCopy, single},
        {Delete, true},
        {Separator, true},
        {Group, groupable},
        {GroupAnimal, groupable && CanGroupAsAnimation(view)},
        {Ungroup, single && CanUngroup(*single->GetPart())},
        {MoveTop, single && !view.ListOf(*single).IsLastChild(single)},
        {MoveBottom, single && !view.ListOf(*single).IsFirstChild(single)},
        {Separator, true},
        {Lock, any([](const auto& entry) { return !entry.Part().locked; })},
        {Unlock, locked},
        {UnlockAll, locked},
        {Global, tool.IsTopLevel() && own},
        {Local, tool.IsTopLevel() && global},
        {Separator, true},
        {SavePart, single},
        {Template, IsUserMode2()},
        {System, IsUserMode2() && any([](const auto& entry) { return !entry.Part().HasFlag(UnitFlag::System); })},
        {User, IsUserMode2() && any([](const auto& entry) { return entry.Part().HasFlag(UnitFlag::System); })},
        {Advance, IsUserMode()},
        {Optimize, IsUserMode() && single},
    };
    CommandList commands;
    for (const auto& [command, offered] : menu) {
        if (offered)
            commands.push_back(command);
    }
    return commands;
}
