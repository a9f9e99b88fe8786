/*
 * Tests commands that act on the selection or on a whole screen: fonts, rotation, grouping into an
 * animation, cut, delete and paste. The tests place parts, run a command and compare parts,
 * selection and messages; Undo then shows how many steps were made and that they put things back.
 * OpenScreen gives a second view for a part that two screens share, and Add places a part directly
 * with a given rectangle.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/editing/Grouping.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QMimeData>

namespace {

class SelectionCommands : public EditorTest
{
protected:
    int SelectedCount() const { return View().GetTool().GetSelCount(); }

    // The number is looked up first, so a screen that exists is shown again and not doubled.
    CChildView& OpenScreen(int number)
    {
        CPicList& screens = Project().GetUserScreens();
        if (!Project().GetScreen(number)) {
            auto screen = screens.CreatePage();
            screen->SetNumber(number);
            screens.AddChild(screen);
        }
        return m_frame.GetViews().Open(Project(), *Project().GetScreen(number));
    }

    template <class Part>
    void Add(const Rect& rect)
    {
        auto part = std::make_unique<Part>(Project());
        part->SetStoredRect(rect);
        View().GetNode().AddNewUnit(std::move(part));
    }
};

} // namespace

TEST_F(SelectionCommands, SetFontGivesEveryPartTheFontAndStartsFromTheFirstThatHasOne)
{
    Draw("Rectangle", {10, 10, 50, 50});
    Add<CUnitText>({100, 10, 200, 40});
    ASSERT_TRUE(Part(1).GetFont());
    // A copy, as the command changes the font of the part it came from.
    const FontRecord before = *Part(1).GetFont();
    Run(Command::SelectAll);

    DriveDialog([&] { Run(Command::SetFont); },
                [&](CUser& user) {
                    auto& dialog = static_cast<QFontDialog&>(user.Window());
                    // The rectangle comes first but has no font, so the dialog starts from the
                    // text.
                    EXPECT_EQ(dialog.currentFont().family(), before.ToQFont().family());
                    QFont serif("Liberation Serif");
                    serif.setPointSize(18);
                    dialog.setCurrentFont(serif);
                    user.Ok();
                });
    ASSERT_TRUE(Part(1).GetFont());
    EXPECT_EQ(Part(1).GetFont()->ToQFont().family(), "Liberation Serif");
    // 18 points at 96 dots per inch are 18 * 96 / 72 = 24 pixels.
    EXPECT_EQ(Part(1).GetFont()->ToQFont().pixelSize(), 24);
    Run(Command::Undo);
    EXPECT_EQ(Part(1).GetFont()->ToQFont().family(), before.ToQFont().family());

    DriveDialog([&] { Run(Command::SetFont); }, [](CUser& user) { user.Cancel(); });
    EXPECT_EQ(Part(1).GetFont()->ToQFont().family(), before.ToQFont().family());
}

TEST_F(SelectionCommands, OnlyPicturesTurnAQuarterEachWayAndBack)
{
    Draw("Rectangle", {10, 10, 50, 50});
    EXPECT_FALSE(IsEnabled(Command::RotateClockwise));
    Add<CUnitMap>({100, 100, 200, 150});
    Run(Command::SelectAll);
    ASSERT_TRUE(IsEnabled(Command::RotateClockwise));

    Run(Command::RotateClockwise);
    // The corner stays and the sides change places: 100 x 50 becomes 50 x 100. The rectangle in
    // the same selection isn't touched.
    EXPECT_EQ(PartRects(), (std::vector<Rect>{{10, 10, 50, 50}, {100, 100, 150, 200}}));
    EXPECT_EQ(static_cast<CUnitMap&>(Part(1)).GetRotation(), 90);
    Run(Command::RotateCounterclockwise);
    // One turn back leads from 90 to 0, the second on to 270 instead of below 0.
    Run(Command::RotateCounterclockwise);
    EXPECT_EQ(static_cast<CUnitMap&>(Part(1)).GetRotation(), 270);
    EXPECT_EQ(PartRects(), (std::vector<Rect>{{10, 10, 50, 50}, {100, 100, 150, 200}}));
    for (int step = 0; step < 3; ++step)
        Run(Command::Undo);
    EXPECT_EQ(static_cast<CUnitMap&>(Part(1)).GetRotation(), 0);
    EXPECT_EQ(Part(1).GetRect(), (Rect{100, 100, 200, 150}));
}

TEST_F(SelectionCommands, ARotatingGroupLeavesTheMovingAnimationsWhereTheyAre)
{
    Draw("Rectangle", {10, 10, 50, 50});
    Draw("Ellipse", {60, 10, 100, 50});
    DrawMovingPath(200);
    ASSERT_EQ(PartCount(), 3);
    Run(Command::SelectAll);
    ASSERT_TRUE(IsEnabled(Command::GroupAnimal));

    // Its sheet opens at once, within the same step.
    DriveDialog([&] { Run(Command::GroupAnimal); }, [](CUser& user) { user.Cancel(); });
    ASSERT_EQ(PartCount(), 2);
    EXPECT_TRUE(Part(0).Is(InsertCommand::MoveAnimal));
    // The smallest rectangle round both members, 10 to 100 across.
    EXPECT_EQ(Part(1).GetRect(), (Rect{10, 10, 100, 50}));
    EXPECT_EQ(Part(1).children.size(), 2);
    // It plays both of them, and no more.
    const auto& animation = dynamic_cast<const CUnitActAnimalRotateEx&>(*Part(1).contained.front());
    // Start and end are indexes with the end included, so 0 to 1 covers the two children.
    EXPECT_EQ(animation.start, 0);
    EXPECT_EQ(animation.end, 1);
}

TEST_F(SelectionCommands, CutKeepsThePartsThatCouldNotBeCopied)
{
    Draw("Rectangle", {10, 10, 50, 50});
    // A scrolling text of more messages than its record can count.
    auto band = std::make_unique<CUnitHorselamp>(Project());
    band->SetStoredRect({10, 60, 200, 80});
    // 65536 messages, one more than a 16-bit count can hold, so copying this part fails.
    band->messages.resize(size_t(UINT16_MAX) + 1);
    View().GetNode().AddNewUnit(std::move(band));
    Run(Command::SelectAll);

    Run(Command::Cut);
    // One part that can't be copied keeps the whole selection from being removed: the rectangle
    // stays as well, and no parts reach the clipboard.
    EXPECT_EQ(PartCount(), 2);
    EXPECT_EQ(SelectedCount(), 2);
    EXPECT_FALSE(m_messages.Take().isEmpty());
    EXPECT_FALSE(HasParts());
}

TEST_F(SelectionCommands, NoViewKeepsARemovedPartSelected)
{
    Draw("Rectangle", {10, 10, 50, 50});
    Run(Command::Global);
    CChildView& first = View();
    CChildView& second = OpenScreen(2);
    ASSERT_EQ(&View(), &second);

    for (const Command command : {Command::Cut, Command::Delete}) {
        Click({30, 30});
        // Each view has a selection of its own for the shared part. It is selected in both, so the
        // command run in the first must also clear the second, which would otherwise hold on to a
        // removed part.
        ASSERT_EQ(second.GetTool().GetSelCount(), 1);
        m_frame.GetViews().Open(Project(), first.GetNode());
        Click({30, 30});
        ASSERT_EQ(first.GetTool().GetSelCount(), 1);

        Run(command);
        EXPECT_EQ(first.GetTool().GetSelCount(), 0) << int(command);
        EXPECT_EQ(second.GetTool().GetSelCount(), 0) << int(command);
        EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), &Project());
        Run(Command::Undo);
        // The next round starts in the second view again.
        m_frame.GetViews().Open(Project(), second.GetNode());
    }
}

TEST_F(SelectionCommands, ACutScreenComesBackUnderAFreeNumberWithItsParts)
{
    Draw("Rectangle", {10, 10, 50, 50});
    // Keeps the screen alive after the cut, so it can be compared with the pasted one and with the
    // one that Undo brings back.
    CHstyPtr<CHstyPic> screen(&View().GetNode());
    CPicList& screens = Project().GetUserScreens();
    const int count = screens.GetChildCount();

    CProjectTree::RunCommand(*screen, TreeCommand::Cut);
    EXPECT_EQ(screens.GetChildCount(), count - 1);
    EXPECT_FALSE(m_frame.GetViews().FindView(*screen));
    ASSERT_THAT(screens.GetTreeMenuCommands(), testing::Contains(TreeCommand::Paste));

    // The dialog shows no number yet; one that is taken gives way to the lowest free one.
    DriveDialog([&] { CProjectTree::RunCommand(screens, TreeCommand::Paste); },
                [](CUser& user) { user.Screenshot("editor/paste-screen").Ok(); });
    ASSERT_EQ(screens.GetChildCount(), count);
    CHstyPic& pasted = View().GetNode();
    EXPECT_NE(&pasted, screen.get());
    EXPECT_EQ(pasted.GetNumber(), 1);
    EXPECT_EQ(pasted.GetName(), "Screen1");
    EXPECT_EQ(PartRects(), (std::vector<Rect>{{10, 10, 50, 50}}));

    // The first undo takes back the paste, the second the cut, which returns the original object
    // and not a copy.
    Run(Command::Undo);
    EXPECT_EQ(screens.GetChildCount(), count - 1);
    Run(Command::Undo);
    EXPECT_EQ(Project().GetScreen(1), screen.get());
    EXPECT_EQ(screen->GetChildCount(), 1);

    // A damaged copy is the clipboard's fault, and adds nothing.
    CProjectTree::RunCommand(*screen, TreeCommand::Copy);
    const QString format = screen->GetClipboardFormatName();
    auto* damaged = new QMimeData;
    // Nine bytes less under the same format name, so the data is still recognised and the paste
    // fails while reading it. The clipboard takes ownership of the object.
    damaged->setData(format, QApplication::clipboard()->mimeData()->data(format).chopped(9));
    QApplication::clipboard()->setMimeData(damaged);
    // Drops earlier messages, so the one below is the paste's own.
    m_messages.Take();
    CProjectTree::RunCommand(screens, TreeCommand::Paste);
    EXPECT_EQ(m_messages.Take(), QStringList("The data of Clipboard ends too early."));
    EXPECT_EQ(screens.GetChildCount(), count);
}
