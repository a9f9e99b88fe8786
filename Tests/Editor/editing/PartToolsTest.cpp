/*
 * Tests editor commands by running them and working their dialogs as a user would: batch copies,
 * the Advance dialog, templates and the picture library. DriveDialog takes the action that opens a
 * dialog and a function that operates it, and the checks then read the parts of the view.
 * PartTools works on the plain editor fixture, while PartFiles adds an installation folder whose
 * library and templates it can change or damage.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/editing/dialogs/DlgTemptype.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "ProjectSupport/ScratchInstallation.h"

#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

class PartTools : public EditorTest
{
protected:
    // A part of 40 x 20 with its corner at 10, 10; the batch copy test counts on these numbers.
    void AddRead(int address)
    {
        auto variable = std::make_unique<CUnitActVarRead>(Project());
        variable->SetWordObject(kLocalLink);
        variable->address.value = address;
        variable->userName = "Level";
        variable->SetStoredRect({10, 10, 50, 30});
        View().GetNode().AddNewUnit(std::move(variable));
    }
};

/// The editor on an installation of its own, whose picture library has a gallery "Pumps" with a picture 20 x 10.
class PartFiles : public CScratchInstallation, public EditorTest
{
protected:
    PartFiles()
    {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QDir().mkpath(Path("PictureLibrary/Pumps"));
        EXPECT_TRUE(picture.save(Path("PictureLibrary/Pumps/pump.png")));
    }

    /// Clicks the button of the library on the toolbar, and chooses that file of the gallery.
    void AddFromLibrary(const QString& file)
    {
        // A click on a disabled button does nothing, so the states of the commands are brought up
        // to date first.
        m_frame.GetCommands().Update();
        QWidget* button = m_frame.findChild<QToolBar*>("Gallery")->widgetForAction(&Action(Command::MaterialLibrary));
        DriveDialog([&] { QTest::mouseClick(button, Qt::LeftButton); },
                    [&](CUser& user) {
                        ChooseGallery(user);
                        // No file means that Open is clicked with a gallery but nothing chosen in
                        // it.
                        if (!file.isEmpty())
                            user.Choose("Materials", file);
                        user.Click("Open");
                    });
    }
    static void ChooseGallery(CUser& user)
    {
        auto& tree = static_cast<QTreeWidget&>(user.Find("Galleries"));
        tree.setCurrentItem(tree.findItems("Pumps", Qt::MatchRecursive).value(0));
    }

    QAction& Action(Command command) { return m_frame.GetCommands().Action(command); }
    bool CanUndo() { return IsEnabled(Command::Undo); }
};

} // namespace

TEST_F(PartTools, BatchCopiesStandInAGridAndCountTheirAddressesOn)
{
    AddRead(300);
    Part(0).SetKind(PartKind::IndirectAddress);
    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::BatchCopy); },
                [](CUser& user) {
                    user.Type("Rows", "2").Type("Columns", "3").Type("Row distance", "5").Type("Column distance", "10");
                    EXPECT_TRUE(user.Click("Ver Add").Type("Interval", "4").Screenshot("editor/batch-copy").Ok());
                });
    ASSERT_EQ(PartCount(), 6);
    // Two columns on, 10 + 2 * (40 + 10) is 110; one row down, 10 + 20 + 5 is 35.
    EXPECT_EQ(Part(5).GetPosition(), QPoint(110, 35));
    // Ver Add counts down the two rows of a column before it goes to the next, so the second part
    // of the first row is the third to be counted: 300 + 2 * 4 is 308. The last is 300 + 5 * 4.
    EXPECT_EQ(static_cast<CUnitActVar&>(Part(1)).address.value, 308);
    EXPECT_EQ(static_cast<CUnitActVar&>(Part(5)).address.value, 320);
    // All five copies are one undo step.
    Run(Command::Undo);
    EXPECT_EQ(PartCount(), 1);
}

TEST_F(PartTools, TheAdvanceDialogContainsLinksAndPublishes)
{
    Draw("Rectangle", {100, 100, 200, 200});
    Draw("Ellipse", {300, 100, 400, 200});
    Run(Command::SelectAll);
    Run(Command::Group);
    AddRead(300);
    Run(Command::SelectAll);

    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) {
                    // The group has "Self Unit" and "Self Property"; the rectangle is its first member.
                    EXPECT_TRUE(PickInAdvanceTree(user, {0, 0, 1}).endsWith("0_(2)"));
                    user.Click("Move Up").Click("Move Down");
                    // Linking takes two picks: the property that gets the link, then its source,
                    // confirmed by Affirm Link. OK stays off in between, so the dialog can't be
                    // accepted with half a link. Here the y of a member takes an x as its source,
                    // which the checks after reopening find again.
                    PickInAdvanceTree(user, {0, 0, 0, 0, 1});
                    user.Click("Property Link");
                    EXPECT_FALSE(user.IsEnabled("Affirm Link") || user.IsEnabled("OK"));
                    PickInAdvanceTree(user, {0, 0, 0, 0, 0});
                    user.Click("Affirm Link").Click("Property Float");
                    PickInAdvanceTree(user, {0});
                    user.Click("Affirm Float");
                    PickInAdvanceTree(user, {0, 0, 0});
                    EXPECT_FALSE(user.IsShown("Delete Unit"));

                    PickInAdvanceTree(user, {0, 2, 0});
                    user.Open("Modify Name", [](CUser& input) { input.Type("Content", "Left").Ok(); })
                        .Click("Property Contain");
                    PickInAdvanceTree(user, {0});
                    // The chosen unit moves into the one that publishes the property, which can't
                    // be contained in itself.
                    EXPECT_FALSE(user.IsEnabled("Affirm Contain"));
                    EXPECT_EQ(PickInAdvanceTree(user, {1}), "Level");
                    user.Click("Affirm Contain");
                    PickInAdvanceTree(user, {0, 3, 0});
                    user.Screenshot("editor/advance").Click("OK");
                });
    // Checking after reopening proves that the links, the published name and the contained part
    // are stored, not merely kept in memory.
    SaveAndReopen();
    // The read is inside the group now and no longer a part of the screen by itself.
    ASSERT_EQ(PartCount(), 1);
    EXPECT_EQ(Part(0).FindPublished("Left"), 0);
    EXPECT_EQ(Part(0).GetChild(0)->x.link.GetContainUnit(), Part(0).contained.at(0).get());
    EXPECT_EQ(Part(0).GetChild(0)->y.link.GetPropertyIndex(), CUnit::kPropertyX);

    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) {
                    PickInAdvanceTree(user, {0, 3, 0});
                    user.Click("Delete Contain");
                    // The emptied "Contain Unit" stays in the tree.
                    PickInAdvanceTree(user, {0, 3, 0});
                    user.Click("Delete Property");
                    PickInAdvanceTree(user, {0, 1, 0, 0, 0});
                    user.Click("Affirm Delete").Click("OK");
                });
    // The part taken out of the group is back on the screen next to it, and with the published
    // property the member's link through it is gone.
    ASSERT_EQ(PartCount(), 2);
    EXPECT_TRUE(Part(0).published.empty());
    EXPECT_FALSE(Part(0).GetChild(0)->x.IsRelated());
}

TEST_F(PartTools, AnUntouchedAdvanceDialogChangesNothingAndAnEditedGlobalPartComesToTheScreen)
{
    Draw("Rectangle", {100, 100, 200, 200});
    Run(Command::Global);
    const CHstyUnit* node = View().GetTool().GetFirstNode();
    // Taken before the edit, as the part leaves this list for the screen when the dialog changes
    // it.
    const CHstyPic& global = View().ListOf(*node);
    for (const Command command : {Command::Advance, Command::Optimize})
        DriveDialog([&] { Run(command); }, [](CUser& user) { user.Click("OK"); });
    // The same object is still selected, so an untouched dialog didn't put a copy in the part's
    // place.
    EXPECT_EQ(View().GetTool().GetFirstNode(), node);

    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) {
                    PickInAdvanceTree(user, {0});
                    user.Open("Unit Name", [](CUser& input) { input.Type("Content", "Banner").Ok(); }).Click("OK");
                });
    EXPECT_EQ(global.GetChildCount(), 0);
    ASSERT_EQ(PartCount(), 1);
    EXPECT_EQ(Part(0).userName, "Banner");
}

TEST_F(PartTools, ATemplateKeepsItsKindAndCanBeAddedAgain)
{
    EXPECT_EQ(CDlgTemptype(PartKind::None, 0, nullptr).GetKind(), PartKind::None);
    CDlgTemptype lamp(PartKind::BulbEx2, 2, nullptr);
    EXPECT_EQ(lamp.findChildren<QComboBox*>().last()->currentText(), "BulbEx2");
    SaveScreenshot(lamp, "editor/template-type");

    Draw("Rectangle", {100, 100, 200, 200});
    Part(0).SetKind(PartKind::Stick, 3);
    RunWithFile(Command::Template, m_folder.filePath("Mine"));
    // The name was given without an ending; the command added .vot.
    RunWithFile(Command::OpenTemplateFile, m_folder.filePath("Mine.vot"));
    ASSERT_EQ(PartCount(), 2);
    EXPECT_EQ(Part(1).GetKind(), PartKind::Stick);
    EXPECT_EQ(Part(1).GetLayoutVersion(), 3);
}

TEST_F(PartFiles, AChosenPictureComesToTheCornerAtItsSizeInOneStep)
{
    AddFromLibrary("pump.png");
    ASSERT_EQ(PartCount(), 1);
    EXPECT_EQ(Part(0).GetRect(), (Rect{0, 0, 20, 10}));
    EXPECT_TRUE(Part(0).Is(InsertCommand::Map));
    EXPECT_EQ(View().GetTool().GetFirstNode(), View().GetNode().GetPartNodes().at(0));
    Run(Command::Undo);
    EXPECT_EQ(PartCount(), 0);

    // Neither a gallery without a choice nor Cancel adds anything or an undo step.
    AddFromLibrary({});
    DriveDialog([&] { Run(Command::MaterialLibrary); }, [](CUser& user) { user.Cancel(); });
    EXPECT_EQ(PartCount(), 0);
    // The undo above took back the one step there was, so a step from either of the two calls
    // would show here.
    EXPECT_FALSE(CanUndo());
}

TEST_F(PartFiles, APartSavedToTheLibraryComesBackFromIt)
{
    Draw("Rectangle", {100, 100, 200, 150});
    Draw("Ellipse", {300, 100, 340, 130});
    // With two parts selected, the menu offers no Save. A click on the empty screen then drops
    // both, and the next selects the rectangle alone.
    Click({150, 120}, Qt::ShiftModifier);
    EXPECT_FALSE(FromContextMenu({150, 120}, "Save"));

    Click({400, 400});
    Click({150, 120});
    const auto save = [&] { FromContextMenu({150, 120}, "Save"); };
    DriveDialog(save, [](CUser& user) {
        ChooseGallery(user);
        user.Type("File Name", "Tank").Screenshot("editor/save-to-library").Click("Save");
    });
    DriveDialog(save, [](CUser& user) { user.Cancel(); });
    EXPECT_THAT(QDir(Path("PictureLibrary/Pumps")).entryList(QDir::Files),
                testing::UnorderedElementsAre("Tank.vot", "pump.png"));
    EXPECT_TRUE(m_messages.Take().isEmpty());

    AddFromLibrary("Tank.vot");
    ASSERT_EQ(PartCount(), 3);
    // 100 x 50 as it was saved, but moved from 100, 100 to the corner.
    EXPECT_EQ(Part(2).GetRect(), (Rect{0, 0, 100, 50}));
    EXPECT_TRUE(Part(2).Is(InsertCommand::PaintRect));
}

TEST_F(PartFiles, ATemplateThatCantBeReadIsReportedOnceAndTheToolGivesWay)
{
    const QString lamp = Path("Templates/Lamp.vot");
    const QByteArray whole = FileBytes(Installed("Templates/Lamp.vot"));
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"missing", [] {}},
        {"no template", [&] { PutFile(lamp, "no template"); }},
        {"cut short", [&] { PutFile(lamp, whole.left(whole.size() / 2)); }},
        {"a folder", [&] { QDir().mkpath(lamp); }},
    };
    for (const auto& [damage, make] : damages) {
        // Each damage starts without the folder, so nothing of the one before is left.
        QDir(Path("Templates")).removeRecursively();
        make();
        Tool("Lamp").trigger();
        // Each move is another occasion to load the template, yet a single message is allowed for
        // all of them and the click.
        for (const QPoint point : {QPoint(50, 50), QPoint(60, 50), QPoint(70, 50)})
            Hover(point);
        Click({70, 50});
        EXPECT_EQ(m_messages.Take().size(), 1) << damage;
        EXPECT_FALSE(Tool("Lamp").isChecked()) << damage;
        EXPECT_TRUE(Action(Command::SelectTool).isChecked()) << damage;
        EXPECT_EQ(PartCount(), 0) << damage;
    }

    // The undamaged template serves again.
    QDir(Path("Templates")).removeRecursively();
    // The last damage made a folder under this very name, which had to go before a file could take
    // it.
    PutFile(lamp, whole);
    Place("Lamp", {50, 50}, [](CUser& user) { user.Ok(); });
    EXPECT_EQ(PartCount(), 1);
    EXPECT_TRUE(m_messages.Take().isEmpty());
}
