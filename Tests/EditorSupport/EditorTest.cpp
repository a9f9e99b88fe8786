/*
 * Works the real main frame as a person with mouse and keyboard would, so that tests can build a
 * picture and read its parts back. Hover, Click, DoubleClick and Drag come down to Send, which
 * turns a picture point into a device point and delivers the event to the active view at once.
 * Steps that open a sheet go through DriveDialog, which runs a script on the dialog while the call
 * that opened it still waits. Parts are addressed by their position in the drawing order.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/tracking/TrackerBase.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/transfer/LinkSettings.h"
#include "PlavEx/tree/UserMode.h"

#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

EditorTest::ProgramState::ProgramState()
{
    // The frame is declared after this member, so this runs before the frame is built and the
    // destructor runs after it is gone.
    ReadUserMode();
    CLinkSettings::Instance() = CLinkSettings();
    SetTrackerHandleSize(10);
}

EditorTest::ProgramState::~ProgramState()
{
    SetTrackerHandleSize(0);
    Preview() = {};
}

EditorTest::EditorTest()
{
    m_frame.resize(1366, 740);
    m_frame.show();
    // Focus and shortcuts depend on an active window, so the wait comes before any event is sent.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_frame));
    ShowNewProject("RH20", "RH700");
}

void EditorTest::ShowNewProject(const QString& series, const QString& model)
{
    auto project = CreateProject({.series = series, .model = model, .name = "Project"});
    // A project that brings its own screen 1 keeps it. Otherwise a page is made, and has its
    // number before it joins the user screens.
    if (!project->GetScreen(1)) {
        auto screen = project->GetUserScreens().CreatePage();
        screen->SetNumber(1);
        project->GetUserScreens().AddChild(screen);
    }
    m_frame.ShowProject(std::move(project));
    QApplication::processEvents();
}

std::vector<Rect> EditorTest::PartRects() const
{
    std::vector<Rect> rects;
    for (int index = 0; index < PartCount(); ++index)
        rects.push_back(Part(index).GetRect());
    return rects;
}

bool EditorTest::IsEnabled(Command command)
{
    m_frame.GetCommands().Update();
    return m_frame.GetCommands().Action(command).isEnabled();
}

QAction& EditorTest::Tool(const QString& name)
{
    m_frame.GetCommands().Update();
    // Only checkable actions owned directly by the frame count, which leaves out those that belong
    // to a menu. The text must match exactly.
    for (QAction* action : m_frame.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (action->text() == name && action->isCheckable())
            return *action;
    }
    throw std::invalid_argument("There is no tool " + name.toStdString());
}

void EditorTest::Send(QEvent::Type type, QPoint point, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    const QPoint position = View().ToDevice(point);
    // Qt's convention: a move names no button of its own, and `held` is the state after the event,
    // so a press passes the left button and a release passes none.
    QMouseEvent event(type, position, View().mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(&View(), &event);
}

void EditorTest::Hover(QPoint point)
{
    Send(QEvent::MouseMove, point, Qt::NoButton);
}

void EditorTest::Click(QPoint point, Qt::KeyboardModifiers modifiers)
{
    Send(QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    Send(QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
}

void EditorTest::DoubleClick(QPoint point)
{
    Click(point);
    // Qt reports a double click as press, release, double click, release; the second press is
    // replaced, not added.
    Send(QEvent::MouseButtonDblClick, point, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, point, Qt::NoButton);
}

void EditorTest::Drag(QPoint from, QPoint to)
{
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The Manhattan length is at least the longer side, so no step skips a pixel on either axis.
    // From (0, 0) to (4, 2) makes 6 moves, the third at (2, 1) and the last exactly at `to`. With
    // equal points the loop doesn't run, so nothing is divided by zero.
    const int steps = (to - from).manhattanLength();
    for (int step = 1; step <= steps; ++step)
        Send(QEvent::MouseMove, from + (to - from) * step / steps, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void EditorTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A disabled action ignores its shortcut, so the actions are brought up to date before the key
    // arrives.
    m_frame.GetCommands().Update();
    QTest::keyClick(&View(), key, modifiers);
}

bool EditorTest::FromContextMenu(QPoint point, const QString& item)
{
    bool found = false;
    // Has to be scheduled first: a menu that runs its own event loop holds up the sendEvent below
    // until it closes, and only a timer gets a turn meanwhile. It captures locals by reference, so
    // it must fire before the method returns.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (!found && action->text().remove('&') == item) {
                found = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        // Without a match the menu has to be closed here, or its loop would go on waiting for a
        // choice.
        if (menu && !found)
            menu->close();
    });
    const QPoint at = View().ToDevice(point);
    QTest::mouseClick(&View(), Qt::RightButton, {}, at);
    // A simulated right click brings no context menu event of its own, so one is sent after it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, View().mapToGlobal(at));
    QApplication::sendEvent(&View(), &event);
    QApplication::processEvents();
    return found;
}

void EditorTest::Draw(const QString& tool, const Rect& rect)
{
    Tool(tool).trigger();
    Hover(rect.TopLeft());
    Drag(rect.TopLeft(), rect.BottomRight());
}

void EditorTest::DrawMovingPath(int top)
{
    Tool("Move Animal").trigger();
    Hover({100, top});
    Click({100, top});
    for (int x = 101; x <= 200; ++x)
        Hover({x, top});
    DoubleClick({200, top});
}

void EditorTest::Place(const QString& tool, QPoint point, const CUser::Script& sheet)
{
    // A failed assertion leaves only this method; the test that called it goes on.
    ASSERT_TRUE(Tool(tool).isEnabled()) << qPrintable(tool);
    Tool(tool).trigger();
    Hover(point);
    DriveDialog([&] { Click(point); }, sheet);
}

void EditorTest::RunWithFile(Command command, const QString& path)
{
    DriveDialog([&] { Run(command); },
                [&](CUser& user) {
                    // An empty path leaves the dialog untouched, and DriveDialog then rejects it
                    // because it is still open.
                    if (!path.isEmpty()) {
                        user.Window().findChild<QLineEdit*>("fileNameEdit")->setText(path);
                        // accept() is public in QDialog but protected in QFileDialog; the virtual
                        // call still reaches the file dialog's own version.
                        static_cast<QDialog&>(user.Window()).accept();
                    }
                });
}

void EditorTest::SaveAndReopen()
{
    // The name is fixed, so a second call in the same test saves over the first file. Get parts
    // and the project anew afterwards, as the earlier ones belonged to the closed project.
    const QString path = m_folder.filePath("Saved.plx");
    ASSERT_TRUE(m_frame.SaveProjectAs(path, SaveMode::Plain));
    ASSERT_TRUE(m_frame.CloseProject());
    ASSERT_TRUE(m_frame.OpenProject(path));
    QApplication::processEvents();
}

QStringList EditorTest::OutputLines() const
{
    QStringList lines;
    for (const QDockWidget* pane : m_frame.findChildren<QDockWidget*>()) {
        const auto* list = pane->windowTitle() == "Operating" ? pane->findChild<QListWidget*>() : nullptr;
        for (int row = 0; list && row < list->count(); ++row)
            lines.append(list->item(row)->text());
    }
    return lines;
}

// GoogleTest finds this by name and uses it to show a rectangle in failure messages, as in (10,
// 20)-(60, 40).
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << '(' << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ')';
}

QString PickInAdvanceTree(CUser& user, const std::vector<int>& path)
{
    auto& tree = *user.Window().findChild<QTreeWidget*>();
    QTreeWidgetItem* item = tree.invisibleRootItem();
    // The path {1, 0} leads to the first child of the second top-level item. A position that
    // doesn't exist gives null, which carries through the remaining steps and ends in an empty
    // answer.
    for (const int index : path)
        item = item ? item->child(index) : nullptr;
    tree.setCurrentItem(item);
    return item ? item->text(0) : QString();
}

namespace {

QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& text)
{
    for (int index = 0; item && index < item->childCount(); ++index) {
        if (item->child(index)->text(0) == text)
            return item->child(index);
    }
    throw std::invalid_argument("No item " + text.toStdString());
}

} // namespace

CUnit& EditorTest::Contain(CUnit& outer, const QString& property, CUnit& inner)
{
    UnitNodes both;
    for (const auto& node : View().GetNode().GetPartNodes()) {
        if (node->GetPart() == &outer || node->GetPart() == &inner)
            both.push_back(node);
    }
    // An ASSERT can't be used in a method that returns a value, so a wrong count is recorded and
    // the work goes on.
    EXPECT_EQ(both.size(), 2u);
    View().Select(both);
    DriveDialog([&] { Run(Command::Advance); },
                [&](CUser& user) {
                    auto& tree = *user.Window().findChild<QTreeWidget*>();
                    const auto partItem = [&](const CUnit& part) {
                        // Takes the first top-level item whose text begins with the kind's name,
                        // so the two parts must be of kinds that this tells apart.
                        for (int index = 0; index < tree.topLevelItemCount(); ++index) {
                            if (tree.topLevelItem(index)->text(0).startsWith(part.GetKindName()))
                                return tree.topLevelItem(index);
                        }
                        throw std::invalid_argument("No item for " + part.GetKindName().toStdString());
                    };
                    // The order matters: the property is current when "Property Contain" is
                    // clicked, and the inner part when "Affirm Contain" is. A missing item throws,
                    // which DriveDialog reports as a failure.
                    tree.setCurrentItem(Child(Child(partItem(outer), "Self Property"), property));
                    user.Click("Property Contain");
                    tree.setCurrentItem(partItem(inner));
                    user.Click("Affirm Contain").Click("OK");
                });
    return Part(PartCount() - 1);
}
