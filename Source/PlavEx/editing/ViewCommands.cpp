/*
 * Fills the command table with the view commands and decides which of them apply at a given
 * moment. An entry joins a caption and an icon with an action and, where needed, rules. Actions
 * and rules keep the tabs, not a view, and ask for the active view when they are called. Suits
 * holds the tests on the selection that the context menu shares with the table rules made by
 * Offered. IsOfUserMode adds a test that depends on the user mode alone.
 */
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

/// Whether the command suits the view's selection. The context menu offers it by this rule and the menu bar enables it
/// by it, so that neither offers what the other refuses.
bool Suits(const CChildView& view, Command command)
{
    using enum Command;
    const CCmdTool& tool = view.GetTool();
    // False for an empty selection, so the cases built on it need no separate test for one.
    const auto any = [&tool](auto rule) { return std::ranges::any_of(tool.GetSelection(), rule); };
    const auto locked = [](const CCmdTool::tagSelUnit& entry) { return entry.Part().locked; };
    const auto system = [](const CCmdTool::tagSelUnit& entry) { return entry.Part().HasFlag(UnitFlag::System); };
    const auto global = [&view](const CCmdTool::tagSelUnit& entry) {
        return view.GetProject().IsInGlobalScreen(*entry.node);
    };
    // Null for several parts and also for one selected sub-part, because GetFirstNode answers null
    // below the top level. The cases that use it thus refuse sub-parts.
    const CHstyUnit* single = tool.GetSelCount() == 1 ? tool.GetFirstNode() : nullptr;
    // Members must leave one list for the group's.
    const auto groupable = [&] {
        // The two sides differ only if all parts are global or none is. Three global parts give
        // true and false, which passes; one global and one local part give true twice, which does
        // not.
        return tool.IsTopLevel() && tool.GetSelCount() > 1 && any(global) != any(std::not_fn(global));
    };

    switch (command) {
    case Property:
    case Cut:
    case Copy:
    case Delete: return tool.HasSelection();
    case AnimateProperty:
        return any([](const CCmdTool::tagSelUnit& entry) { return entry.Part().FindMoveAnimation() != nullptr; });
    case BatchCopy:
    case SavePart: return single;
    case Group: return groupable();
    case GroupAnimal: return groupable() && CanGroupAsAnimation(view);
    case Ungroup: return single && CanUngroup(*single->GetPart());
    // The last child of a list is the topmost, so a part that is already there has nowhere to go.
    case MoveTop: return single && !view.ListOf(*single).IsLastChild(single);
    case MoveBottom: return single && !view.ListOf(*single).IsFirstChild(single);
    // In a mixed selection both Lock and Unlock are offered, as one unlocked part is enough for
    // the first and one locked part for the second. System and User, and Global and Local, pair up
    // in the same way.
    case Lock: return any(std::not_fn(locked));
    case Unlock:
    case UnlockAll: return any(locked);
    case Global: return tool.IsTopLevel() && any(std::not_fn(global));
    case Local: return tool.IsTopLevel() && any(global);
    case Template:
    case Advance: return tool.HasSelection();
    case System: return any(std::not_fn(system));
    case User: return any(system);
    case Optimize: return single;
    // A command that is shown in the context menu or enabled through Offered needs a case above;
    // without one it would stay refused.
    default: return false;
    }
}

/// Writes the entries of the view's commands in terms of whichever view is active when they are used.
class CViewCommands
{
    // Makes tr look up the captions in the context of CChildView, where their translations have to
    // be.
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
        // The function and its arguments are copied, but the tabs are held by reference and must
        // outlive the entry. The active view is dereferenced without a test, so an entry made with
        // this needs a rule that fails when no view is open. Through std::invoke the function may
        // be a member of CChildView or a free function that takes the view first.
        return [=, &tabs = m_tabs] { std::invoke(function, *tabs.GetActiveView(), arguments...); };
    }

    // The rule is asked only if there is an active view and no tracking is going on in it. A rule
    // about the tool can therefore rely on a view being there.
    CommandRule When(std::function<bool(const CCmdTool&)> rule) const
    {
        return [rule, &tabs = m_tabs] {
            const CChildView* view = tabs.GetActiveView();
            return view && !view->IsTracking() && rule(view->GetTool());
        };
    }

    CommandRule Selected(int atLeast) const
    {
        // At least 0 is true of any selection, so Selected(0) asks merely for an open view that is
        // not tracking.
        return When([atLeast](const CCmdTool& tool) { return tool.GetSelCount() >= atLeast; });
    }

    // Unlike When, this passes the whole view on, because Suits also looks at the project and at
    // the lists that hold the parts.
    CommandRule Offered(Command command) const
    {
        return [command, &tabs = m_tabs] {
            const CChildView* view = tabs.GetActiveView();
            return view && !view->IsTracking() && Suits(*view, command);
        };
    }

    CCommandTable& m_table;
    CViewTabs& m_tabs;
};

void CViewCommands::AddDisplayCommands()
{
    using enum Command;
    // The lambdas below capture these references and so refer to the tabs and options themselves,
    // not to this object, which is gone once AddViewCommands returns.
    CViewTabs& tabs = m_tabs;
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    const CommandRule open = Selected(0);
    // Builds an action that flips one option through its getter and setter. The options are shared
    // by the views, so all of them are redrawn and not just the active one.
    const auto toggle = [&options](auto get, auto set) {
        return [=, &options] {
            (options.*set)(!(options.*get)());
            CChildView::InvalidateAll();
        };
    };

    // The fifth value of an entry, where there is one, reports a state: whether the selection tool
    // is active, or whether the option is on. SelectTool asks only for an open tab, so it stays
    // enabled during tracking, when the rules made by When refuse.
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
    // Aligning, matching sizes and distributing relate parts to each other and need two of them,
    // whereas nudging works with one.
    const CommandRule several = Selected(2);

    // Moving to the top or bottom goes through Offered, since it depends on the part's place in
    // its list and not just on the number of selected parts.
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
        {Arrange,
         {tr("Units Sort..."), "format-border-set-all", On([](CChildView& view) { ArrangeInGrid(view); }), several}},
        {MoveUp, {tr("Move Up"), "go-up", On(Nudge, Qt::TopEdge), some}},
        {MoveDown, {tr("Move Down"), "go-down", On(Nudge, Qt::BottomEdge), some}},
        {MoveLeft, {tr("Move Left"), "go-previous", On(Nudge, Qt::LeftEdge), some}},
        {MoveRight, {tr("Move Right"), "go-next", On(Nudge, Qt::RightEdge), some}},
        {MoveTop, {tr("Move Top"), "object-order-front", On(MoveToTop), Offered(MoveTop)}},
        {MoveBottom, {tr("Move Bottom"), "object-order-back", On(MoveToBottom), Offered(MoveBottom)}},
    });
}

void CViewCommands::AddPartCommands()
{
    using enum Command;
    const CommandRule open = Selected(0);
    const CommandRule some = Selected(1);
    // One picture in the selection is enough, as RotatePictures skips the other parts: a picture
    // selected with a text part still enables both rotations.
    const CommandRule pictures = When([](const CCmdTool& tool) {
        const auto isPicture = [](const auto& entry) { return entry.Part().Is(InsertCommand::Map); };
        return tool.IsTopLevel() && std::ranges::any_of(tool.GetSelection(), isPicture);
    });

    // Inside this function the enumerators hide functions of the same name, hence the leading
    // colons of ::UnlockAll, ::BatchCopy and ::OpenTemplateFile. GroupAsAnimation and
    // EditStructure are overloaded, and a lambda picks the overload that takes just the view.
    // PublicUnit and Global run the same action under different rules: the first needs any
    // selection, the second a whole part that is not yet global. Paste depends on the clipboard
    // and not on the selection.
    m_table.Add({
        {SelectAll, {tr("Select &All\tCtrl+A"), "edit-select-all", On(&CChildView::SelectAll), open}},
        {Cut, {tr("Cu&t\tCtrl+X"), "edit-cut", On(CutParts), some}},
        {Copy, {tr("&Copy\tCtrl+C"), "edit-copy", On(CopyParts), some}},
        {Paste, {tr("&Paste\tCtrl+V"), "edit-paste", On(PasteParts), When([](const CCmdTool&) { return HasParts(); })}},
        {Delete, {tr("&Delete"), "edit-delete", On(DeleteSelection), some}},
        {Property, {tr("&Property\tAlt+Return"), "document-properties", On(&CChildView::EditProperties), open}},
        {AnimateProperty, {tr("Animate Property"), "move-animation", On(EditAnimation), Offered(AnimateProperty)}},
        {Group, {tr("Group"), "object-group", On(GroupSelection), Offered(Group)}},
        {GroupAnimal,
         {tr("Group Animal"), "rotate-animation", On([](CChildView& view) { GroupAsAnimation(view); }),
          Offered(GroupAnimal)}},
        {Ungroup, {tr("Ungroup"), "object-ungroup", On(UngroupSelection), Offered(Ungroup)}},
        {Lock, {tr("Lock"), "object-locked", On(SetLocked, true), Offered(Lock)}},
        {Unlock, {tr("Unlock"), "object-unlocked", On(SetLocked, false), Offered(Unlock)}},
        {UnlockAll, {tr("Unlock all"), "unlock-all", On(::UnlockAll), Offered(UnlockAll)}},
        {System, {tr("System"), "view-process-system", On(SetSystem, true), Offered(System)}},
        {User, {tr("User"), "im-user", On(SetSystem, false), Offered(User)}},
        {PublicUnit, {tr("Pu&blic Unit"), "public", On(SetGlobal, true), some}},
        {PrivateUnit, {tr("Pri&vate Unit"), "private", On(SetGlobal, false), some}},
        {Global, {tr("Global"), "public", On(SetGlobal, true), Offered(Global)}},
        {Local, {tr("Local"), "private", On(SetGlobal, false), Offered(Local)}},
        {SetFont, {tr("Set Font"), "dialog-text-and-font", On(ChooseFont), some}},
        {RotateClockwise,
         {tr("picture 90 degrees clockwise"), "object-rotate-right", On(RotatePictures, true), pictures}},
        {RotateCounterclockwise,
         {tr("picture rotated 90 degrees counterclockwise"), "object-rotate-left", On(RotatePictures, false),
          pictures}},
        {BatchCopy, {tr("Batch Copy"), "edit-duplicate", On(::BatchCopy), Offered(BatchCopy)}},
        {Advance, {tr("Advance"), "link", On([](CChildView& view) { EditStructure(view); }), Offered(Advance)}},
        {Optimize, {tr("Optimize"), "view-process-tree", On(ShowReducedStructure), Offered(Optimize)}},
        {Template,
         {tr("Template"),
          "document-new-from-template",
          On(SaveAsTemplate),
          Offered(Template),
          {},
          tr("Save the part as a template file")}},
        {SavePart,
         {tr("Save"),
          "document-export",
          On(SaveToLibrary),
          Offered(SavePart),
          {},
          tr("Save the part into the material library")}},
        {MaterialLibrary, {tr("Material library"), "library", On(AddFromLibrary), open}},
        {OpenTemplateFile, {tr("Open Template File"), "document-import", On(::OpenTemplateFile), open}},
    });
}

} // namespace

// The helper object may end with this function because the entries hold the tabs and not the
// helper. The tabs have to live as long as the entries are used.
void AddViewCommands(CCommandTable& table, CViewTabs& tabs)
{
    CViewCommands commands(table, tabs);
    commands.AddDisplayCommands();
    commands.AddArrangingCommands();
    commands.AddPartCommands();
}

// Looks at the user mode and not at the selection. The rules made by Offered do not ask it, so an
// enabled entry in the table says nothing about the mode; ContextMenuCommands combines both tests.
bool IsOfUserMode(Command command)
{
    using enum Command;
    switch (command) {
    case Template:
    case System:
    case User: return IsUserMode2();
    case Advance:
    case Optimize: return IsUserMode();
    default: return true;
    }
}

// The result follows the order of the array below, so that order is the order of the menu.
CommandList ContextMenuCommands(const CChildView& view)
{
    using enum Command;
    // With nothing selected, pasting is the one thing left to offer, and only if the clipboard
    // holds parts; otherwise the list is empty.
    if (!view.GetTool().HasSelection())
        return HasParts() ? CommandList{Paste} : CommandList{};

    static constexpr Command kMenu[] = {
        Property,    AnimateProperty, Separator, Cut,        Copy,      BatchCopy, Delete,  Separator, Group,
        GroupAnimal, Ungroup,         MoveTop,   MoveBottom, Separator, Lock,      Unlock,  UnlockAll, Global,
        Local,       Separator,       SavePart,  Template,   System,    User,      Advance, Optimize,
    };
    CommandList commands;
    std::ranges::copy_if(kMenu, std::back_inserter(commands), [&](Command command) {
        // Separators pass without a test, so two can end up side by side. With one global and one
        // local part selected, for instance, everything from Group to MoveBottom drops out between
        // two of them.
        return command == Separator || (IsOfUserMode(command) && Suits(view, command));
    });
    return commands;
}
