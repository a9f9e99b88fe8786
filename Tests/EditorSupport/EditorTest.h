#pragma once

#include "FormSupport/User.h"
#include "PlavEx/editing/ViewTabs.h"
#include "PlavEx/shell/MainFrame.h"

#include <QTemporaryDir>

/// The real main frame with a new project and its first screen open, worked with mouse and key events. Points are
/// those of the picture, whatever the zoom.
class EditorTest : public testing::Test
{
    /// What the editor keeps for the length of the program: read afresh from the test's option store before the
    /// frame is made, and given back to what a program starts with when the test ends.
    struct ProgramState
    {
        ProgramState();
        ~ProgramState();
        Q_DISABLE_COPY_MOVE(ProgramState)
    } m_programState;

protected:
    EditorTest();

    /// A new project with screen 1, open in the frame, which has none open.
    void ShowNewProject(const QString& series, const QString& model);

    CHstyProject& Project() const { return *m_frame.GetProject(); }
    CChildView& View() const { return *m_frame.GetViews().GetActiveView(); }
    /// The part of the active picture at this place in the drawing order.
    CUnit& Part(int index) const { return *View().GetNode().GetPartNodes().at(index)->GetPart(); }
    int PartCount() const { return View().GetNode().GetChildCount(); }
    /// The rectangles of all parts, in drawing order.
    std::vector<Rect> PartRects() const;

    void Run(Command command) { m_frame.GetCommands().Run(command); }
    bool IsEnabled(Command command);
    /// The action of the insert tool of that name.
    QAction& Tool(const QString& name);

    void Hover(QPoint point);
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {});
    void DoubleClick(QPoint point);
    /// Pixel by pixel, as a hand would.
    void Drag(QPoint from, QPoint to);
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Clicks the right button there, and the item of the context menu; false if the menu had no such item.
    bool FromContextMenu(QPoint point, const QString& item);

    /// Draws a shape with its tool.
    void Draw(const QString& tool, const Rect& rect);
    /// Draws the path of a moving animation from (100, top) to (200, top), as a hand would.
    void DrawMovingPath(int top);
    /// Places a part with its tool, and works the sheet that it opens.
    void Place(const QString& tool, QPoint point, const CUser::Script& sheet);

    /// Runs a command that asks for a file or a folder, and gives this one; an empty path cancels.
    void RunWithFile(Command command, const QString& path);
    /// Saves into the test's folder, closes the project and opens the file.
    void SaveAndReopen();
    /// The lines of the output pane.
    QStringList OutputLines() const;

    /// In the Advance dialog of the two parts: puts `inner` into that property of `outer`. The dialog edits copies,
    /// which take the place of the parts: answers the new `outer`.
    CUnit& Contain(CUnit& outer, const QString& property, CUnit& inner);

    CMessageLog m_messages;
    QTemporaryDir m_folder;
    CMainFrame m_frame;

private:
    void Send(QEvent::Type type, QPoint point, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = {});
};

void PrintTo(const Rect& rect, std::ostream* out);

/// Selects the item of the Advance dialog that these positions lead to, and answers its text.
QString PickInAdvanceTree(CUser& user, const std::vector<int>& path);
