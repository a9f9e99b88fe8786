/*
 * Drives the editor's view as a user does, by mouse, keys, menus and commands, and checks the
 * rectangles, the selection, the undo history, the clipboard and the property pane that result.
 * The fixture draws a known set of parts and offers two routes for input: straight to the view, or
 * through the main window with its scroll area and shortcuts. Tests run several edits on one
 * screen, so the numbers expected at a step build on the steps before it. Undo is used both as a
 * subject and as the way back to a known state between cases.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/editing/Arranging.h"
#include "PlavEx/editing/Grouping.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/editing/ViewCommands.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

using Rects = std::vector<Rect>;

class Editing : public EditorTest
{
protected:
    /// Draws the rectangles and selects them all.
    void DrawAll(const Rects& rects)
    {
        for (const Rect& rect : rects)
            Draw("Rectangle", rect);
        // Selecting by Ctrl+A makes the result independent of what drawing the last rectangle left
        // selected.
        Press(Qt::Key_A, Qt::ControlModifier);
    }

    int SelectedCount() const { return View().GetTool().GetSelCount(); }

    // Mouse and keys that go to the main window, which passes them on as it does a person's: through the scroll area
    // and the frame's shortcuts.

    QPoint InWindow(QPoint point) const { return View().mapTo(&m_frame, View().ToDevice(point)); }
    void WindowHover(QPoint point) { QTest::mouseMove(m_frame.windowHandle(), InWindow(point)); }
    void WindowDrag(QPoint from, QPoint to)
    {
        QTest::mousePress(m_frame.windowHandle(), Qt::LeftButton, {}, InWindow(from));
        // One move is sent for each unit of the Manhattan distance, so the view sees a gradual
        // drag and not a jump. From (200, 150) to (260, 190) that is 60 + 40 = 100 moves, the 50th
        // of them at (230, 170). When both points are equal there are no steps, and the loop with
        // its division is skipped.
        const int steps = (to - from).manhattanLength();
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(m_frame.windowHandle(), InWindow(from + (to - from) * step / steps));
        QTest::mouseRelease(m_frame.windowHandle(), Qt::LeftButton, {}, InWindow(to));
    }
    void WindowKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // A dialog that has just closed may have left no window active, as a person's click would.
        m_frame.activateWindow();
        // In a helper, a failed ASSERT returns from the helper alone; the test that called it goes
        // on without the key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
        // Qt doesn't fire the shortcut of a disabled action, so the enabled states must match the
        // current selection before the key is sent.
        m_frame.GetCommands().Update();
        QTest::keyClick(m_frame.windowHandle(), key, modifiers);
    }

    /// The item of a menu of the menu bar, as it stands when that menu opens.
    QAction& MenuItem(const QString& menu, const QString& item)
    {
        m_frame.GetCommands().Update();
        // Titles and items are compared with their ampersands, as in "&Edit". A menu with another
        // title gives an empty list to the inner loop, and submenus aren't searched.
        for (const QAction* top : m_frame.menuBar()->actions()) {
            for (QAction* action : top->menu() && top->text() == menu ? top->menu()->actions() : QList<QAction*>()) {
                if (action->text() == item)
                    return *action;
            }
        }
        // An exception ends the test at once, so callers can use the returned reference without a
        // check.
        throw std::invalid_argument("There is no item " + item.toStdString());
    }

    // The stored form covers the whole project, so comparing two of these finds any stored
    // difference, not just a moved rectangle.
    QByteArray ProjectBytes() const { return Project().GetStoredForm(kPortableContext, true); }
    // Given as left, top, right, bottom. The sizes differ, 20 x 20, 40 x 40 and 20 x 60, so that
    // aligning edges, aligning centres and equalising sizes give distinct results.
    const Rects m_three{{10, 10, 30, 30}, {100, 50, 140, 90}, {200, 100, 220, 160}};
};

TEST_F(Editing, PartsAreDrawnDraggedAndResizedAtEveryZoom)
{
    // Positions are in picture units, which the view converts to device points, so the same
    // numbers must hold at both zooms.
    for (const int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        View().SetZoom(zoom);
        Draw("Rectangle", {20, 30, 120, 90});
        ASSERT_EQ(PartRects(), (Rects{{20, 30, 120, 90}}));
        // Taken by its inside, the part moves by the drag's distance, (+40, +20), and keeps its
        // size.
        Drag({70, 60}, {110, 80});
        EXPECT_EQ(PartRects(), (Rects{{60, 50, 160, 110}}));
        // The drag starts exactly on the bottom right corner of the moved part, so it resizes: the
        // top left stays at (60, 50).
        Drag({160, 110}, {200, 150});
        EXPECT_EQ(PartRects(), (Rects{{60, 50, 200, 150}}));

        // The pass made three edits: draw, move and resize. The key undoes the resize and the two
        // commands undo the move and the drawing, which leaves an empty screen for the next zoom.
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(PartRects(), (Rects{{60, 50, 160, 110}}));
        Run(Command::Undo);
        Run(Command::Undo);
        EXPECT_EQ(PartCount(), 0);
        EXPECT_EQ(SelectedCount(), 0);
        EXPECT_FALSE(IsEnabled(Command::Undo));
    }
    // The line names the top left corner before and after the move that was undone; the unit's
    // number varies, so the pattern leaves it open.
    EXPECT_THAT(m_frame.findChild<QListWidget*>()->item(1)->text().toStdString(),
                testing::MatchesRegex(R"(Undo : \(Move Unit : .*_[0-9]+\[20, 30\] -> \[60, 50\]\))"));
}

TEST_F(Editing, ASessionAtDoubleZoomInAScrolledViewIsUndoneToTheStart)
{
    const QByteArray start = ProjectBytes();
    for (int step = 0; step < 3; ++step)
        Run(Command::ZoomBig);
    ASSERT_EQ(View().GetZoom(), 200);
    // QScrollArea makes its widget a child of its viewport, so the area itself is two parents up.
    auto& area = *qobject_cast<QScrollArea*>(View().parentWidget()->parentWidget());
    area.horizontalScrollBar()->setValue(300);
    area.verticalScrollBar()->setValue(200);
    // A scroll bar clamps a value to its range, so these checks prove that the view really is
    // scrolled this far.
    ASSERT_EQ(area.horizontalScrollBar()->value(), 300);
    ASSERT_EQ(area.verticalScrollBar()->value(), 200);
    // (360, 230) combines the largest x and the largest y that the drags below reach. If it were
    // scrolled out of sight, the window would deliver those events to something else.
    ASSERT_TRUE(area.viewport()->rect().contains(area.viewport()->mapFrom(&m_frame, InWindow({360, 230}))));

    Tool("Rectangle").trigger();
    // A tool starts to track when the pointer moves over the picture, so the pointer has to arrive
    // before the button is pressed.
    WindowHover({200, 150});
    WindowDrag({200, 150}, {260, 190});
    ASSERT_EQ(PartRects(), (Rects{{200, 150, 260, 190}}));
    // Starts inside the rectangle and moves it by (20, 10); the next drag starts on its new corner
    // (280, 200) and resizes it.
    WindowDrag({230, 170}, {250, 180});
    EXPECT_EQ(PartRects(), (Rects{{220, 160, 280, 200}}));
    WindowDrag({280, 200}, {300, 230});
    EXPECT_EQ(PartRects(), (Rects{{220, 160, 300, 230}}));
    Tool("Ellipse").trigger();
    WindowHover({320, 150});
    WindowDrag({320, 150}, {360, 190});
    ASSERT_EQ(PartCount(), 2);

    WindowKey(Qt::Key_A, Qt::ControlModifier);
    Run(Command::Group);
    // The group's rectangle encloses both members: left 220 and bottom 230 come from the
    // rectangle, top 150 and right 360 from the ellipse.
    ASSERT_EQ(PartRects(), (Rects{{220, 150, 360, 230}}));
    WindowKey(Qt::Key_C, Qt::ControlModifier);
    WindowKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PartRects(), (Rects{{220, 150, 360, 230}, {230, 160, 370, 240}}));
    SaveScreenshot(m_frame, "editor/editing-at-200");

    // The session made six edits: two drawings, a move, a resize, the grouping and the paste. The
    // limit of ten keeps an undo that never runs out from looping forever.
    for (int step = 0; step < 10 && IsEnabled(Command::Undo); ++step)
        WindowKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(IsEnabled(Command::Undo));
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(ProjectBytes(), start);
}

TEST_F(Editing, PropertyAndDeleteWorkFromTheMenuTheContextMenuAndTheKeys)
{
    // The script cancels the dialog, so the part is the same for each way of opening it.
    const auto opens = [](const std::function<void()>& open) { DriveDialog(open, [](CUser& user) { user.Cancel(); }); };
    // Nothing is drawn yet, so this checks that the item also opens a sheet when no part is
    // selected.
    opens([&] { MenuItem("&Edit", "&Property").trigger(); });
    Draw("Rectangle", {20, 20, 80, 80});
    opens([&] { MenuItem("&Edit", "&Property").trigger(); });
    opens([&] { WindowKey(Qt::Key_Return, Qt::AltModifier); });
    opens([&] { EXPECT_TRUE(FromContextMenu({50, 50}, "Property")); });

    EXPECT_TRUE(FromContextMenu({50, 50}, "Delete"));
    EXPECT_EQ(PartCount(), 0);
    Run(Command::Undo);
    // Undo brings the part back; the click selects it again, so that the next way of deleting has
    // something to delete.
    Click({50, 50});
    MenuItem("&Edit", "&Delete").trigger();
    EXPECT_EQ(PartCount(), 0);
    Run(Command::Undo);
    Click({50, 50});
    Press(Qt::Key_Delete);
    EXPECT_EQ(PartCount(), 0);
    // With its last selected part deleted, the pane falls back to the project and doesn't hold on
    // to the removed node.
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), &Project());
}

TEST_F(Editing, AToolWaitsForThePictureAndCanBeCancelled)
{
    Tool("Ellipse").trigger();
    // A point with negative coordinates lies outside the picture: the tool stays chosen but has
    // not started yet.
    Hover({-5, -5});
    EXPECT_TRUE(Tool("Ellipse").isChecked());
    Hover({50, 50});
    EXPECT_TRUE(View().IsTracking());
    EXPECT_FALSE(IsEnabled(Command::Save));

    // The right click drops the tool, so the drag that follows must draw nothing.
    QTest::mouseClick(&View(), Qt::RightButton);
    Drag({50, 50}, {90, 90});
    EXPECT_EQ(PartCount(), 0);
    EXPECT_FALSE(Tool("Ellipse").isChecked());
    EXPECT_FALSE(Tool("explorer").isEnabled());
}

TEST_F(Editing, ClicksAndTheRubberBandSelect)
{
    DrawAll(m_three);
    // Shift and a click take a selected part out of the selection, so two of three remain.
    Click({120, 70}, Qt::ShiftModifier);
    EXPECT_EQ(SelectedCount(), 2);
    Click({400, 400});
    EXPECT_EQ(SelectedCount(), 0);
    // The band is drawn from bottom right to top left, and covers x 50 to 300 and y 40 to 300. The
    // second and third parts lie within it; the first ends at 30.
    Drag({300, 300}, {50, 40});
    EXPECT_EQ(SelectedCount(), 2);

    // A locked part stays behind when the others are dragged, but the arrow keys move it.
    Part(1).locked = true;
    // The drag takes the third part alone 20 to the right, from 200 to 220. The key then moves
    // both selected parts down by 1, the locked one from 50 to 51.
    Drag({210, 130}, {230, 130});
    Press(Qt::Key_Down);
    EXPECT_EQ(PartRects(), (Rects{m_three[0], {100, 51, 140, 91}, {220, 101, 240, 161}}));
}

TEST_F(Editing, AClickInASelectedGroupPicksTheMemberWhichThenMovesOnlyInsideTheGroup)
{
    DrawAll({{10, 10, 50, 50}, {100, 100, 150, 150}});
    Run(Command::Group);
    // Grouping leaves the group selected, so a click inside it goes one level deeper and selects
    // the member under the pointer.
    Click({20, 20});
    ASSERT_EQ(SelectedCount(), 1);
    EXPECT_EQ(&View().GetTool().GetSelection().front().Part(), Part(0).GetChild(0));

    // A full move by 280 would put the member at (290, 290). It stops where its right and bottom
    // edges meet the group's at 150, so its 40 x 40 square starts at 110.
    Drag({20, 20}, {300, 300});
    EXPECT_EQ(Part(0).GetChild(0)->GetRect(), (Rect{110, 110, 150, 150}));
    // Empties the collected messages, so that the last check sees only what GroupSelection
    // reports.
    m_messages.Take();
    EXPECT_FALSE(IsEnabled(Command::Group));
    // Called directly because the command is disabled; the function has to refuse such a selection
    // by itself.
    GroupSelection(View());
    EXPECT_EQ(m_messages.Take(), QStringList("Selected components with internal components, re-select!"));
}

TEST_F(Editing, ArrangingCommandsAreOneStepEach)
{
    DrawAll(m_three);
    // Centres align on the middle of the whole selection, (10 + 220) / 2 = 115, so a part 40 wide
    // runs from 95 to 135. Distributing keeps the outer parts and evens out the gaps: across, 210
    // less the widths of 80 leaves two gaps of 65, and the second part starts at 30 + 65 = 95.
    // Same size takes the first part's 20 x 20.
    const std::pair<Command, Rects> cases[] = {
        {Command::AlignLeft, {{10, 10, 30, 30}, {10, 50, 50, 90}, {10, 100, 30, 160}}},
        {Command::AlignCenter, {{105, 10, 125, 30}, {95, 50, 135, 90}, {105, 100, 125, 160}}},
        {Command::AlignBottom, {{10, 140, 30, 160}, {100, 120, 140, 160}, {200, 100, 220, 160}}},
        {Command::SameSize, {{10, 10, 30, 30}, {100, 50, 120, 70}, {200, 100, 220, 120}}},
        {Command::DistributeHorizontally, {{10, 10, 30, 30}, {95, 50, 135, 90}, {200, 100, 220, 160}}},
        {Command::DistributeVertically, {{10, 10, 30, 30}, {100, 45, 140, 85}, {200, 100, 220, 160}}},
    };
    for (const auto& [command, expected] : cases) {
        Run(command);
        EXPECT_EQ(PartRects(), expected) << int(command);
        // A single undo must restore all three parts, which also gives the next case its starting
        // state.
        Run(Command::Undo);
        EXPECT_EQ(PartRects(), m_three);
    }
    // The first two parts share a row with a gap of 5, so the second starts at 30 + 5 = 35. The
    // third goes 5 below the first, also at 35, although the second reaches down to 50.
    ArrangeInGrid(View(), 2, 5, 5);
    EXPECT_EQ(PartRects(), (Rects{{10, 10, 30, 30}, {35, 10, 75, 50}, {10, 35, 30, 95}}));
}

TEST_F(Editing, AnEditOfTheSelectionBringsItToThePropertyPane)
{
    DrawAll(m_three);
    const CHsty* first = View().GetTool().GetFirstNode();
    const CPropertyWnd& pane = m_frame.GetPropertyPane();
    // Puts the project in the pane before each edit; otherwise the selected part might still be
    // shown from the edit before, and the check would prove nothing.
    const auto showProject = [&] {
        CProjectTree& tree = m_frame.GetTree();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.GetItem(Project())).center());
        ASSERT_EQ(pane.GetShownNode(), &Project());
    };
    // The edits run in this order on the same parts. Each lock is followed by an unlock because a
    // locked part doesn't follow the final drag.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"align", [&] { Run(Command::AlignTop); }},  {"distribute", [&] { Run(Command::DistributeHorizontally); }},
        {"nudge", [&] { Run(Command::MoveRight); }}, {"arrow key", [&] { Press(Qt::Key_Down); }},
        {"lock", [&] { Run(Command::Lock); }},       {"unlock", [&] { Run(Command::Unlock); }},
        {"lock", [&] { Run(Command::Lock); }},       {"unlock all", [&] { Run(Command::UnlockAll); }},
        {"drag", [&] { Drag({20, 20}, {40, 20}); }},
    };
    for (const auto& [name, edit] : edits) {
        showProject();
        edit();
        EXPECT_EQ(pane.GetShownNode(), first) << name;
    }

    // Its values are those after the edit, and a locked part's can't be changed.
    const QAbstractItemModel& grid = *pane.findChild<QTreeView*>()->model();
    // The property may sit below a parent row, so the search has to be recursive; it stops at the
    // first hit.
    const QModelIndexList x = grid.match(grid.index(0, 0), Qt::DisplayRole, "X Position", 1, Qt::MatchRecursive);
    ASSERT_FALSE(x.isEmpty());
    // The part started at 10, Move Right added 1 and the drag added 20.
    EXPECT_EQ(x.front().siblingAtColumn(1).data().toInt(), 31);
    Run(Command::Lock);
    EXPECT_FALSE(x.front().siblingAtColumn(1).flags().testFlag(Qt::ItemIsEnabled));
}

TEST_F(Editing, GroupingLosesAndDuplicatesNothing)
{
    DrawAll(m_three);
    // Takes the first part out of the selection, so Global acts on the other two. The same click
    // further down adds it again, which makes a selection from two lists.
    Click({20, 20}, Qt::ShiftModifier);
    Run(Command::Global);
    EXPECT_EQ(SelectedCount(), 2);
    Click({20, 20}, Qt::ShiftModifier);
    EXPECT_THAT(ContextMenuCommands(View()), testing::Not(testing::Contains(Command::Group)));
    EXPECT_FALSE(IsEnabled(Command::Group));

    // Offered nowhere, but should the group be made, it goes where its first member was, and each member leaves its
    // own list.
    GroupSelection(View());
    EXPECT_EQ(PartCount(), 0);
    EXPECT_EQ(View().ListOf(*View().GetTool().GetFirstNode()).GetChildCount(), 1);
    // Brings the group back to the screen, where its rectangle must enclose all three members.
    Run(Command::Local);
    EXPECT_EQ(PartRects(), (Rects{{10, 10, 220, 160}}));

    Run(Command::Ungroup);
    // Ungrouping may change the stacking order, so the rectangles are compared in any order.
    EXPECT_THAT(PartRects(), testing::UnorderedElementsAreArray(m_three));
    // No group is left in the selection, so a second ungrouping must change nothing.
    UngroupSelection(View());
    EXPECT_EQ(PartCount(), 3);
}

TEST_F(Editing, OfSeveralPathsOneMovesTheGroupAndTheOthersStay)
{
    Draw("Rectangle", m_three[0]);
    for (const int top : {200, 300})
        DrawMovingPath(top);
    ASSERT_EQ(PartCount(), 3);
    Run(Command::SelectAll);
    Run(Command::Group);
    ASSERT_EQ(PartCount(), 2);
    EXPECT_TRUE(Part(0).Is(InsertCommand::MoveAnimal));
    // The path with top 300 moves the group: group and member both stand at (100, 300), though the
    // rectangle was drawn at (10, 10). The other path remains a part of its own.
    EXPECT_EQ(Part(1).GetPosition(), QPoint(100, 300));
    const CUnit& member = *Part(1).GetChild(0);
    EXPECT_TRUE(member.x.IsRelated());
    EXPECT_EQ(member.GetPosition(), QPoint(100, 300));
}

TEST_F(Editing, PastesStepAsideAndStayInThePicture)
{
    Draw("Rectangle", {700, 10, 790, 50});
    Press(Qt::Key_C, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    // Each paste steps 10 right and 10 down. The second would reach x = 810, past the picture's
    // edge at 800, so x stays at 710 while y goes on to 30.
    EXPECT_EQ(PartRects(), (Rects{{700, 10, 790, 50}, {710, 20, 800, 60}, {710, 30, 800, 70}}));

    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(PartCount(), 2);
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), &Project());
    Run(Command::Paste);
    // The cut part was at y = 30, and the paste steps on from there to 40; x is again held at the
    // edge.
    EXPECT_EQ(Part(2).GetRect(), (Rect{710, 40, 800, 80}));
}

TEST_F(Editing, CopyInTheOutputPaneCopiesNothing)
{
    DrawAll(m_three);
    // Undo and redo each write a line to the output pane, which gives the list something that
    // could be copied.
    Run(Command::Undo);
    Run(Command::Redo);
    QApplication::clipboard()->clear();
    auto& lines = *m_frame.findChild<QDockWidget*>("Output")->findChild<QListWidget*>();
    ASSERT_EQ(lines.count(), 2);
    lines.setFocus();
    WindowKey(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    EXPECT_FALSE(copied && copied->hasFormat(kPartClipboardFormat)) << "the selected parts";
    EXPECT_EQ(QApplication::clipboard()->text(), "") << "the selected line";
}

TEST_F(Editing, OfADamagedClipboardThePartsBeforeTheDamageArePasted)
{
    DrawAll(m_three);
    Run(Command::Copy);
    // The clipboard takes ownership of the object passed to setMimeData, so it isn't deleted here.
    auto* damaged = new QMimeData;
    damaged->setData(kPartClipboardFormat,
                     QApplication::clipboard()->mimeData()->data(kPartClipboardFormat).chopped(9));
    QApplication::clipboard()->setMimeData(damaged);

    Run(Command::Paste);
    // The missing nine bytes spoil the third part alone. The first two arrive whole, each shifted
    // by (10, 10), and one undo below removes both.
    EXPECT_EQ(PartRects(), (Rects{m_three[0], m_three[1], m_three[2], {20, 20, 40, 40}, {110, 60, 150, 100}}));
    EXPECT_EQ(SelectedCount(), 2);
    EXPECT_THAT(m_messages.Take().join(' ').toStdString(), testing::HasSubstr("Clipboard"));
    Run(Command::Undo);
    EXPECT_EQ(PartRects(), m_three);
}

TEST_F(Editing, RestackingChangesWhatAClickHits)
{
    DrawAll({{10, 10, 100, 100}, {50, 50, 150, 150}});
    Click({400, 400});
    // The parts overlap between 50 and 100, so (70, 70) lies in both and the click selects the
    // upper one, drawn last.
    Click({70, 70});
    EXPECT_THAT(ContextMenuCommands(View()), testing::Not(testing::Contains(Command::MoveTop)));
    Run(Command::MoveBottom);
    Click({400, 400});
    Click({70, 70});
    Press(Qt::Key_Delete);
    // After the second part went to the bottom, the same click hit the first, which was then
    // deleted.
    EXPECT_EQ(PartRects(), (Rects{{50, 50, 150, 150}}));
}

TEST_F(Editing, TheSheetOfAPartClickedTwiceLeavesThePartInThePropertyPane)
{
    Place("Text", {100, 100}, [](CUser& user) { user.Ok(); });
    const QPoint inside = Part(0).GetRect().Center();
    Click(inside);
    DriveDialog([&] { DoubleClick(inside); }, [](CUser& user) { user.Ok(); });
    const CHsty* text = View().GetNode().GetPartNodes().at(0);
    ASSERT_EQ(m_frame.GetPropertyPane().GetShownNode(), text);

    // The click went on to a member of the text, so only a new focus, not the window's coming back, clears the pane.
    QFocusEvent windowBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // sendEvent delivers the event directly and at once, so the reason for the focus can be chosen
    // without any real change of windows.
    QApplication::sendEvent(&View(), &windowBack);
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), text);
    QFocusEvent tabbedTo(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&View(), &tabbedTo);
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), nullptr);
}
