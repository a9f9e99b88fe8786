/*
 * Builds the main frame's menus, toolbars and status bar, and keeps the zoom, preview and status
 * widgets that the frame reads and updates. The tool menus come first, because the Part menu and
 * the tool bars both take their contents from them; the other menus come next, because each
 * toolbar adds its toggle to the Custom submenu made there. The boxes report a user's choice
 * through signals, and the frame sets the zoom box through SetZoom. The lock key labels follow the
 * keyboard lights, which are read again on key releases and window activation.
 */
#include "PlavEx/shell/Feature.h"

#include "Platform/SafeSave.h"
#include "PlavEx/editing/ViewCommands.h"
#include "PlavEx/editing/Zoom.h"
#include "PlavEx/editing/commands/Icons.h"
#include "PlavEx/shell/ToolBarCustomizer.h"
#include "PlavEx/tree/UserMode.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

constexpr int kPreviewStateCount = 32;
constexpr int kPreviewLanguageCount = 8;
constexpr int kNarrowestPane = 100;
constexpr int kWidestPane = 340;
constexpr int kPaneSpacing = 12;
constexpr int kCursorPaneWidth = 110;

/// Qt doesn't know the state of the lock keys, but the kernel knows their lights.
bool IsKeyboardLightOn(const QString& name)
{
    // The kernel names these entries like "input3::capslock", one for each keyboard, so the
    // wildcard can match several and one lit light is enough. A light whose brightness can't be
    // read counts as off.
    const QDir lights("/sys/class/leds", "*::" + name);
    return std::ranges::any_of(lights.entryList(), [&](const QString& light) {
        return ReadWholeFile(lights.filePath(light + "/brightness")).value_or("0").trimmed() != "0";
    });
}

} // namespace

CFeature::CFeature(QMainWindow& frame, const CCommandTable& commands, const ToolAction& toolAction)
    : m_frame(frame), m_commands(commands)
{
    for (const ToolSet& set : ToolSet::All()) {
        // A set left out here has no entry in m_toolMenus, and at() throws for it, so AddToolBar
        // may be asked for such a set only in user mode.
        if (set.NeedsUserMode() && !IsUserMode())
            continue;
        QMenu* menu = m_toolMenus[set.id] = new QMenu(set.caption, &frame);
        for (const auto& group : set.groups) {
            if (!menu->isEmpty())
                menu->addSeparator();
            // The action is made once for each tool, so its state is the same in the menu and on
            // the toolbar.
            for (const InsertTool& tool : group)
                menu->addAction(toolAction(tool));
        }
    }
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
}

void CFeature::CreateMenus()
{
    using enum Command;
    QMenuBar& bar = *m_frame.menuBar();

    QMenu& file = AddMenu(bar, tr("&File"),
                          {New, Open, Close, Separator, Save, SaveAs, SaveEncrypt, Separator, Setting, PfwSet,
                           Separator, ExportProject, ExportScreen, Separator});
    // The frame fills this submenu later. Exit is added in a second step, so that it stays below
    // it.
    m_recentFiles = &AddMenu(file, tr("Recent File"));
    m_commands.Fill(file, {Separator, Exit});

    // Whatever the view's context menu offers stands here as well.
    AddMenu(bar, tr("&Edit"),
            {Undo,
             Redo,
             Separator,
             Cut,
             Copy,
             Paste,
             Delete,
             SelectAll,
             BatchCopy,
             Separator,
             Property,
             AnimateProperty,
             Advance,
             Optimize,
             Separator,
             Replace,
             Separator,
             PublicUnit,
             PrivateUnit,
             SetFont,
             RotateClockwise,
             RotateCounterclockwise});

    QMenu& arrange = AddMenu(bar, tr("&Arrange"));
    AddMenu(arrange, tr("Align"),
            {AlignLeft, AlignCenter, AlignRight, Separator, AlignTop, AlignMiddle, AlignBottom, Separator, SameWidth,
             SameHeight, SameSize, Separator, DistributeVertically, DistributeHorizontally, Arrange});
    FillMenu(arrange, {Separator, Group, GroupAnimal, Ungroup, Separator, MoveTop, MoveBottom, Separator, Lock, Unlock,
                       UnlockAll, Separator, System, User});

    QMenu& view = AddMenu(bar, tr("&View"),
                          {ProjectPane, PropertyPane, OutputPane, Separator, ZoomBig, ZoomSmall, Separator, ShowGrid,
                           RegisterInfo, PreviewSwitch, Separator});
    m_custom = &AddMenu(view, tr("Custom"));
    m_styles = &AddMenu(view, tr("&Style"));

    QMenu& parts = AddMenu(bar, tr("&Part"), {SelectTool, Separator});
    // The map is sorted by id, and so are the submenus. They still belong to the frame, as addMenu
    // takes no ownership.
    for (const auto& [id, menu] : m_toolMenus)
        parts.addMenu(menu);
    FillMenu(parts, {Separator, MaterialLibrary, SavePart, OpenTemplateFile, Template});

    AddMenu(bar, tr("&Run"), {RunOffLine, RunOnLine, BuildScada, Separator, Download, FullDownload, PexoParam});
    AddMenu(bar, tr("&Tool"), {Option});
    AddMenu(bar, tr("&Window"), {CloseView, CloseOtherViews, CloseAllViews, Separator, WindowList});
    AddMenu(bar, tr("&Help"), {Help, About});
}

void CFeature::CreateToolBars()
{
    using enum Command;

    QToolBar& stand =
        AddToolBar(tr("Stand"), {New, Open, Save, Separator, Cut, Copy, Paste, Separator, Undo, Redo, About});
    m_custom->setIcon(EditorIcon("configure-toolbars"));
    stand.addAction(m_custom->menuAction());
    AddToolBar(ToolSet::Id::Part);

    m_frame.addToolBarBreak();
    m_commands.Fill(AddToolBar(ToolSet::Id::Draw), {SelectTool});
    AddToolBar(tr("Gallery"), {MaterialLibrary, Separator, RotateClockwise, RotateCounterclockwise});
    AddToolBar(ToolSet::Id::Panel);

    m_frame.addToolBarBreak();
    AddToolBar(tr("Align"), {AlignLeft, AlignCenter, AlignRight, Separator, AlignTop, AlignMiddle, AlignBottom,
                             Separator, SameWidth, SameHeight, SameSize, Separator, DistributeVertically,
                             DistributeHorizontally, Separator, MoveUp, MoveDown, MoveLeft, MoveRight});

    QStringList steps, states, languages;
    // The entries follow kZoomSteps one to one, which lets GetZoom and SetZoom turn an index into
    // a percentage and back.
    for (const int percent : kZoomSteps)
        steps.append(QStringLiteral("%1%").arg(percent));
    // Index and state number are the same here, 0 to 31, whereas the language labels start at 1:
    // index 0 reads "Language1".
    for (int state = 0; state < kPreviewStateCount; ++state)
        states.append(QString::number(state));
    for (int language = 1; language <= kPreviewLanguageCount; ++language)
        languages.append(tr("Language") + QString::number(language));

    QToolBar& zoom = AddToolBar(tr("Zoom"), {ZoomSmall});
    m_zoom = AddCombo(zoom, tr("Zoom"), steps, &CFeature::ZoomChosen);
    SetZoom(kNaturalZoom);
    m_commands.Fill(zoom, {ZoomBig, Separator, ShowGrid});

    QToolBar& status = AddToolBar(tr("Status"), {PreviewSwitch});
    m_state = AddCombo(status, tr("State"), states, &CFeature::PreviewChosen);
    status.addSeparator();
    m_language = AddCombo(status, tr("Language"), languages, &CFeature::PreviewChosen);
    m_commands.Fill(status, {RegisterInfo});

    AddToolBar(tr("Operate"), {PublicUnit, PrivateUnit, Separator, NewNode, NodeProperty, DeleteNode, SetFont,
                               Separator, RunOffLine, RunOnLine, Separator, Upload, Download, FullDownload, PexoParam});

    if (IsUserMode()) {
        m_frame.addToolBarBreak();
        AddToolBar(ToolSet::Id::AdvanceDraw);
        m_frame.addToolBarBreak();
        AddToolBar(ToolSet::Id::AdvanceDraw2);
        AddToolBar(ToolSet::Id::MoveUnit);
    }
    // Collected after the last AddToolBar, as the customizer gets a finished list; a toolbar added
    // later would be missing from it.
    const QList<QToolBar*> bars = m_frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    m_customizer = new CToolBarCustomizer({bars.begin(), bars.end()}, this);
}

void CFeature::CreateStatusBar()
{
    QStatusBar& bar = *m_frame.statusBar();
    for (QLabel*& pane : m_panes) {
        pane = new QLabel;
        pane->setTextFormat(Qt::PlainText);
        pane->setMinimumWidth(1);
        bar.addPermanentWidget(pane);
        pane->setFixedWidth(&pane == &m_panes.back() ? kCursorPaneWidth : kNarrowestPane);
    }
    // The first string is the end of the light's name in /sys/class/leds, the second the label.
    // Both stay in m_lockKeys, where ShowLockKeys enables or greys the label.
    for (const auto& [light, text] :
         {std::pair{"capslock", tr("CAP")}, {"numlock", tr("NUM")}, {"scrolllock", tr("SCRL")}})
        bar.addPermanentWidget(m_lockKeys.emplace_back(light, new QLabel(text)).second);
    // The panes must not keep the window from being made narrower than they are.
    bar.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ShowLockKeys();
    m_frame.installEventFilter(this);
}

QMenu& CFeature::AddMenu(QWidget& parent, const QString& title, const CommandList& commands)
{
    // The menu belongs to its parent, which may be the menu bar or another menu; adding its
    // menuAction works for both.
    auto* menu = new QMenu(title, &parent);
    parent.addAction(menu->menuAction());
    FillMenu(*menu, commands);
    return *menu;
}

void CFeature::FillMenu(QMenu& menu, CommandList commands) const
{
    // Works on a copy, so the caller's list stays whole. Toolbars hand their commands straight to
    // the table instead.
    std::erase_if(commands, std::not_fn(IsOfUserMode));
    m_commands.Fill(menu, commands);
}

QToolBar& CFeature::AddToolBar(const QString& caption, const CommandList& commands)
{
    QToolBar* bar = m_frame.addToolBar(caption);
    // saveState and restoreState recognise a toolbar by its object name, so captions must differ
    // from bar to bar.
    bar->setObjectName(caption);
    bar->setIconSize({16, 16});
    bar->layout()->setSpacing(0);
    m_commands.Fill(*bar, commands);
    m_custom->addAction(bar->toggleViewAction());
    return *bar;
}

QToolBar& CFeature::AddToolBar(ToolSet::Id id)
{
    const QMenu& tools = *m_toolMenus.at(id);
    QToolBar& bar = AddToolBar(tools.title());
    bar.addActions(tools.actions());
    return bar;
}

QComboBox* CFeature::AddCombo(QToolBar& bar, const QString& name, const QStringList& entries,
                              void (CFeature::*chosen)())
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setToolTip(name);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->addItems(entries);
    // activated comes only from the user's choice, not from setCurrentIndex, so SetZoom can follow
    // a view's zoom without sending ZoomChosen back to it.
    connect(combo, &QComboBox::activated, this, chosen);
    bar.addWidget(combo);
    return combo;
}

void CFeature::SetPaneText(Pane pane, const QString& text)
{
    QLabel& label = *m_panes.at(static_cast<size_t>(pane));
    // A pane fits its text, read whole, and leaves the rest to the tips; the cursor's keeps still.
    if (pane != Pane::Cursor)
        label.setFixedWidth(
            std::clamp(label.fontMetrics().horizontalAdvance(text) + kPaneSpacing, kNarrowestPane, kWidestPane));
    // setFixedWidth has made the maximum width the actual one, so the text is cut to the pane. A
    // text 150 pixels wide gets 150 + 12 = 162; one of 400 stops at 340 and ends in an ellipsis.
    label.setText(label.fontMetrics().elidedText(text, Qt::ElideRight, label.maximumWidth()));
    label.setToolTip(text.toHtmlEscaped());
}

int CFeature::GetZoom() const
{
    return kZoomSteps.at(m_zoom->currentIndex());
}

void CFeature::SetZoom(int percent)
{
    // A percentage that isn't one of the steps leaves the box as it is.
    if (const auto step = std::ranges::find(kZoomSteps, percent); step != kZoomSteps.end())
        m_zoom->setCurrentIndex(step - kZoomSteps.begin());
}

int CFeature::GetStateIndex() const
{
    return m_state->currentIndex();
}

int CFeature::GetLanguageIndex() const
{
    return m_language->currentIndex();
}

void CFeature::EnablePreviewChoice(bool enable)
{
    m_state->setEnabled(enable);
    m_language->setEnabled(enable);
}

bool CFeature::eventFilter(QObject*, QEvent* event)
{
    // Activation counts too, because a lock key may have been pressed while another window had the
    // keyboard.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::WindowActivate)
        ShowLockKeys();
    // The filter only listens; the frame still handles the event.
    return false;
}

void CFeature::ShowLockKeys()
{
    for (const auto& [light, label] : m_lockKeys)
        label->setEnabled(IsKeyboardLightOn(light));
}
