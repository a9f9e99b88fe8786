/*
 * Drives the main window's toolbars, status bar, shortcuts and button order as a user would, and
 * compares what the widgets show with fixed expectations. Most tests work the fixture's m_frame;
 * the layout test and the button order tests build further CMainFrame objects, because bars and
 * their order are settled while a frame is made. Two kinds of state outlive a frame: the user mode
 * in CSourceOptionDat, which the layout test sets back to 0, and the button order in the profile.
 * Replies to questions are queued in m_messages.answers before the action that asks.
 */
#include "EditorSupport/EditorTest.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/tree/UserMode.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Reads the entries in index order, so a comparison with a list checks their order and number as
// well as their texts.
QStringList ComboEntries(const QComboBox& combo)
{
    QStringList entries;
    for (int index = 0; index < combo.count(); ++index)
        entries.append(combo.itemText(index));
    return entries;
}

} // namespace

class Feature : public EditorTest
{
protected:
    // The result of findChild is dereferenced unchecked, so the name has to be the object name of
    // a combo box somewhere in the frame.
    QComboBox& Combo(const QString& name) const { return *m_frame.findChild<QComboBox*>(name); }
    void Choose(const QString& name, const QString& entry)
    {
        QComboBox& combo = Combo(name);
        combo.setCurrentText(entry);
        // Qt sends activated for a user's choice but not for setCurrentText, so the signal is sent
        // by hand; without it, code that listens for the choice would not run.
        emit combo.activated(combo.currentIndex());
    }
};

TEST(FeatureLayout, TheToolbarsStandInRowsThatFitASmallDisplay)
{
    // User mode, number of toolbars, number of rows: mode 0 has 9 bars in 3 rows, mode 1 has 12 in
    // 5.
    for (const auto& [mode, barCount, rowCount] : {std::tuple{0, 9, 3}, {1, 12, 5}}) {
        SCOPED_TRACE(mode);
        // The mode is stored and read before the frame is constructed, as the frame's set of
        // toolbars depends on it.
        CSourceOptionDat::Instance().SetUserMode(mode);
        ReadUserMode();
        // A plain TEST has no fixture to supply a message log. Declared ahead of the frame, it is
        // also destroyed after it.
        CMessageLog messages;
        CMainFrame frame;
        frame.resize(1366, 740);
        frame.show();
        // The checks below read visibility and positions, which are settled once the window is on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.ShowProject(CreateProject({.series = "RH20", .model = "RH700", .name = "Project"}));
        frame.GetCommands().Update();
        if (mode == 1)
            SaveScreenshot(frame, "editor/main-frame-user-mode");

        const auto bars = frame.findChildren<QToolBar*>();
        EXPECT_EQ(bars.size(), barCount);
        // Bars in one row share a y, so the number of distinct values is the number of rows.
        QSet<int> rows;
        QSet<QString> icons;
        for (const QToolBar* bar : bars) {
            EXPECT_EQ(frame.toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
            rows.insert(bar->y());
            for (QAction* action : bar->actions()) {
                // Separators and embedded boxes are no QToolButton; the cast gives null for them
                // and they are passed over.
                const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                if (!button)
                    continue;
                SCOPED_TRACE(qPrintable(bar->windowTitle() + " > " + action->text()));
                // A button that its bar has no room for is hidden or ends beyond the frame; the
                // bottom right corner, mapped to the frame, shows the latter.
                EXPECT_TRUE(button->isVisible()
                            && frame.rect().contains(button->mapTo(&frame, button->rect().bottomRight())));
                // Icons are told apart by name across all the bars. Two icons without a name would
                // clash too, as the empty name goes into the set like any other.
                EXPECT_FALSE(action->icon().isNull() || action->toolTip().isEmpty()
                             || icons.contains(action->icon().name()));
                icons.insert(action->icon().name());
            }
        }
        EXPECT_EQ(rows.size(), rowCount);
    }
    // The mode belongs to a singleton, so it is put back for the tests that run after this one in
    // the same process.
    CSourceOptionDat::Instance().SetUserMode(0);
    ReadUserMode();
}

TEST_F(Feature, TheToolbarBoxesZoomAndPreview)
{
    QStringList states;
    for (int state = 0; state < 32; ++state)
        states.append(QString::number(state));
    EXPECT_EQ(ComboEntries(Combo("Zoom")),
              (QStringList{"25%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "500%"}));
    EXPECT_EQ(Combo("Zoom").currentText(), "100%");
    EXPECT_EQ(ComboEntries(Combo("State")), states);
    EXPECT_EQ(ComboEntries(Combo("Language")), (QStringList{"Language1", "Language2", "Language3", "Language4",
                                                            "Language5", "Language6", "Language7", "Language8"}));

    Choose("Zoom", "200%");
    EXPECT_EQ(View().GetZoom(), 200);
    // Now the other way round: the command changes the zoom and the box has to follow. The entry
    // below 200% is 150%.
    Run(Command::ZoomSmall);
    EXPECT_EQ(Combo("Zoom").currentText(), "150%");

    Choose("State", "3");
    Choose("Language", "Language2");
    EXPECT_EQ(Preview().stateNumber, 3);
    // The language is kept as an index from zero, so Language2 is 1, while the state number equals
    // its text.
    EXPECT_EQ(Preview().language, 1);
    m_messages.answers = {Answer::No};
    Run(Command::Close);
    ASSERT_FALSE(m_frame.GetProject());
    EXPECT_FALSE(Combo("State").isEnabled() || Combo("Language").isEnabled());
}

TEST_F(Feature, TheStatusBarShowsTheModelThePortsAndThePointer)
{
    Hover({120, 45});
    QStringList texts;
    QList<int> widths;
    QList<int> textWidths;
    // Direct children leave out labels nested in other widgets. They come in the order they were
    // added, and the indices below rely on that.
    for (const QLabel* pane : m_frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        texts.append(pane->text());
        widths.append(pane->width());
        textWidths.append(pane->fontMetrics().horizontalAdvance(pane->text()));
    }
    // Stops the test here if a pane is missing, since the lines below index up to the last one.
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts.first(), "RH700 (7 inch)");
    EXPECT_TRUE(texts[1].startsWith("PLC Port") && texts[2].startsWith("DownLoad Port")
                && texts[3].startsWith("Expand Port"))
        << qPrintable(texts.join('|'));
    EXPECT_EQ(texts.mid(4), (QStringList{"X : 120, Y : 45", "CAP", "NUM", "SCRL"}));
    // The model and port panes fit their texts; the pointer's keeps its width, so that it doesn't jump as it moves.
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_GE(widths[pane], textWidths[pane]) << pane;
    // This text has one digit more than "X : 120, Y : 45", so a pane that fitted itself to its
    // text would grow.
    Hover({620, 445});
    EXPECT_EQ(m_frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(4)->width(), widths[4]);
}

TEST_F(Feature, ThePointerPaneShowsWhereADraggedOrNudgedPartWent)
{
    const auto pointerPane = [this] {
        return m_frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(4)->text();
    };
    Draw("Rectangle", {20, 30, 120, 90});
    Click({60, 60});
    // The drag moves the part by 50 and 40, so its corner goes from 20, 30 to 70, 70. The pane
    // shows that corner, not the pointer's 110, 100; the arrow key then adds 1 to X.
    Drag({60, 60}, {110, 100});
    EXPECT_EQ(pointerPane(), "X : 70, Y : 70");
    Press(Qt::Key_Right);
    EXPECT_EQ(pointerPane(), "X : 71, Y : 70");
}

TEST_F(Feature, SelectAllCutAndReplaceHaveTheirShortcuts)
{
    // Maps each primary shortcut to the text of the action that has it, so that a clash can name
    // both actions.
    QMap<QKeySequence, QString> owners;
    for (const QAction* action : m_frame.findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            EXPECT_FALSE(owners.contains(action->shortcut()))
                << qPrintable(action->text() + " " + owners[action->shortcut()]);
            owners[action->shortcut()] = action->text();
        }
    }

    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    Draw("Rectangle", Rect::FromSize(80, 20, 40, 40));
    // A click away from both rectangles comes first, so that cutting the two of them depends on
    // Ctrl+A.
    Click({300, 300});
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(PartCount(), 0);
    DriveDialog([&] { Press(Qt::Key_H, Qt::ControlModifier); },
                [](CUser& user) { EXPECT_EQ(user.Caption(), "Replace"); });
}

namespace {

// Writes a bar as a list of texts: "|" for a separator, the '&' of mnemonics removed. An action
// without a text, such as that of the zoom box, gives an empty string.
QStringList BarEntries(const QWidget& frame, const QString& name)
{
    QStringList entries;
    for (const QAction* action : frame.findChild<QToolBar*>(name)->actions())
        entries.append(action->isSeparator() ? "|" : QString(action->text()).remove('&'));
    return entries;
}

/// Presses the action's button and lets it go over the first half of the other one.
void DragButton(const QWidget& frame, QAction& action, QAction& onto, Qt::KeyboardModifiers modifiers)
{
    // Finds the bar that holds a button for the action. The exception ends the test with the
    // action's name instead of letting a null button be used.
    const auto buttonOf = [&](QAction& wanted) -> std::pair<QToolBar*, QWidget*> {
        for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
            if (QWidget* button = bar->widgetForAction(&wanted))
                return {bar, button};
        }
        throw std::invalid_argument("No button for " + wanted.text().toStdString());
    };
    QWidget* button = buttonOf(action).second;
    const auto [bar, target] = buttonOf(onto);
    const QRect place = bar->actionGeometry(&onto);
    // Two pixels from the left edge is within the first half, which means "insert before". The
    // point goes through global coordinates into those of the dragged button, because that button
    // receives the release.
    const QPoint drop = button->mapFromGlobal(bar->mapToGlobal(QPoint(place.left() + 2, place.center().y())));
    QTest::mousePress(button, Qt::LeftButton, modifiers, {4, 4});
    QTest::mouseRelease(button, Qt::LeftButton, modifiers, drop);
}

} // namespace

TEST_F(Feature, AButtonDraggedWithAltMovesAndKeepsItsPlaceAtTheNextStart)
{
    const auto action = [this](Command command) -> QAction& { return m_frame.GetCommands().Action(command); };
    const QStringList zoom = BarEntries(m_frame, "Zoom");
    ASSERT_EQ(zoom, (QStringList{"Zoom Small", "", "Zoom", "|", "Show Grid"}));
    // Without Alt the same gesture must leave the order as it was.
    DragButton(m_frame, action(Command::ShowGrid), action(Command::ZoomSmall), {});
    EXPECT_EQ(BarEntries(m_frame, "Zoom"), zoom);

    // Show Grid goes before Zoom Small, then Save before Zoom, which gives "Show Grid", "Zoom
    // Small", "", "Save", "Zoom", "|". The separator stays, now at the end.
    DragButton(m_frame, action(Command::ShowGrid), action(Command::ZoomSmall), Qt::AltModifier);
    DragButton(m_frame, action(Command::Save), action(Command::ZoomBig), Qt::AltModifier);
    DragButton(m_frame, action(Command::About), action(Command::Undo), Qt::AltModifier);
    const QStringList moved{"Show Grid", "Zoom Small", "", "Save", "Zoom", "|"};
    EXPECT_EQ(BarEntries(m_frame, "Zoom"), moved);
    EXPECT_EQ(BarEntries(m_frame, "Stand").mid(0, 10),
              (QStringList{"New", "Open...", "|", "Cut", "Copy", "Paste", "|", "About...", "Undo", "Redo"}));

    m_messages.answers = {Answer::No};
    ASSERT_TRUE(m_frame.close());
    {
        // Built after the close, this frame has to take the moved order from the profile. Its
        // block ends before the next frame is made.
        CMainFrame next;
        EXPECT_EQ(BarEntries(next, "Zoom"), moved);
        // The buttons are made anew, and the customising one must still open its menu at once.
        for (const QToolButton* button : next.findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->menu()) {
                EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
            }
        }
        // With the profile cleared, the frame made next has to fall back to the factory order.
        next.GetProfile().Clear();
    }
    CMainFrame factory;
    EXPECT_EQ(BarEntries(factory, "Zoom"), zoom);
}

TEST_F(Feature, AnOrderOfButtonsThatDoesNotFitTheBarsIsIgnored)
{
    m_messages.answers = {Answer::No};
    ASSERT_TRUE(m_frame.close());
    const QStringList factory = m_frame.GetProfile().GetToolButtons();
    ASSERT_EQ(factory.size(), 9);
    // The replacements below look for this beginning; without it they would change nothing and the
    // test would prove nothing.
    ASSERT_TRUE(factory[0].startsWith("0,1,2,"));

    QStringList twice = factory, word = factory;
    // "0,1,2," becomes "1,1,2,", where 1 stands twice and 0 is missing; the other list gets
    // "0,x,2,", which has a word for a number.
    twice[0].replace("0,1,", "1,1,");
    word[0].replace("0,1,", "0,x,");
    // The last one was written in user mode, which has more toolbars.
    for (const QStringList& order : {twice, word, factory.mid(1), factory + QStringList{"149"}}) {
        m_frame.GetProfile().SetToolButtons(order);
        const CMainFrame next;
        // m_frame is closed but still exists with its factory order, so it serves as the pattern
        // for a frame that ignores the stored one.
        EXPECT_EQ(BarEntries(next, "Stand"), BarEntries(m_frame, "Stand")) << qPrintable(order.join(' '));
    }
}
