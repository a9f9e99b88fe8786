/*
 * Drives small editor dialogs as a user would and checks what reaches the project or the caller's
 * variables. Where code opens a dialog itself, DriveDialog gets one function that opens it and one
 * that works its controls through a CUser; a dialog built in the test is handed to a CUser
 * directly. The colour tree has no dialog round it, so its item data and painted pixels are
 * checked instead. In the fixture tests m_messages logs what the editor says and holds the answers
 * it gets, so an answer must be set before the click that asks.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/editing/dialogs/ColorTreeCtrl.h"
#include "PlavEx/editing/dialogs/DlgEdit.h"
#include "PlavEx/editing/dialogs/DlgTemptype.h"
#include "PlavEx/shell/dialogs/PasswordDialogs.h"
#include "PlavEx/tree/HstyPFW.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using testing::ElementsAre;
using SmallDialogs = EditorTest;

namespace {

/// How many pixels of the item's row have exactly this colour.
int PixelsOfColor(CColorTreeCtrl& tree, QTreeWidgetItem* item, const QColor& color)
{
    // visualItemRect gives viewport coordinates, so the viewport is grabbed and not the whole
    // widget, whose frame would shift the rows.
    const QImage image = tree.viewport()->grab().toImage();
    const QRect row = tree.visualItemRect(item);
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        // The comparison adds 1 or 0. Blended pixels at the edges of letters don't match, so a
        // count above zero needs pixels in the pure colour.
        for (int x = row.left(); x <= row.right(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}

} // namespace

TEST(ColorTree, PaintsAnItemInItsLastGroupsColourButLeavesTheSelectionItsOwn)
{
    const QColor olive(128, 128, 0), green(128, 255, 128);
    CColorTreeCtrl tree;
    auto* first = new QTreeWidgetItem(&tree, {"Rect0_(0)"});
    auto* second = new QTreeWidgetItem(&tree, {"Rect0_(1)"});
    EXPECT_FALSE(tree.AddToGroup(0, first)) << "a group without its colour takes no item";
    EXPECT_FALSE(first->data(0, Qt::ForegroundRole).isValid());

    tree.SetGroupColor(0, olive);
    tree.SetGroupColor(3, green);
    // Group 3 is joined first and group 0 second, yet the item turns green. The highest group
    // number decides the colour, not the order of joining.
    for (QTreeWidgetItem* item : {first, second})
        EXPECT_TRUE(tree.AddToGroup(3, item) && tree.AddToGroup(0, item));
    EXPECT_EQ(first->foreground(0).color(), green);
    tree.RemoveFromGroup(3, first);
    EXPECT_EQ(first->foreground(0).color(), olive);
    tree.ClearGroup(0);
    EXPECT_FALSE(first->data(0, Qt::ForegroundRole).isValid());
    // This also makes the first item olive again, which the pixel count below relies on.
    EXPECT_TRUE(tree.AddToGroup(0, first)) << "clearing keeps the colour";

    tree.setHeaderHidden(true);
    tree.resize(200, 100);
    tree.show();
    // The second item is still in group 3 and so has a green foreground, but as the current item
    // it must be painted without it.
    tree.setCurrentItem(second);
    SaveScreenshot(tree, "editor/color-tree");
    EXPECT_GT(PixelsOfColor(tree, first, olive), 0);
    EXPECT_EQ(PixelsOfColor(tree, second, green), 0);
}

TEST_F(SmallDialogs, PfwRangesKeepClearOfTheSystemRangeTheWordCountAndEachOther)
{
    const int count = Project().GetMemorySizes().pfwNumber;
    // With at least 401 words, 400 is a valid index, so 400 to 300 can fail only for its order,
    // and 390 to the last word is a range of more than one word.
    ASSERT_GT(count, 400);
    const QString top = QString::number(count - 1);
    DriveDialog([&] { Run(Command::PfwSet); },
                [&](CUser& user) {
                    EXPECT_FALSE(user.IsEnabled("Delete") || user.IsEnabled("Modify Range"));
                    const auto add = [&](const QString& start, const QString& end) {
                        user.Type("Start", start).Type("End", end).Click("Add");
                    };
                    // The lowest start that is accepted is 256, although the message says "more
                    // than 256": 255 is refused here and 256 passes on the next line.
                    add("255", "257");
                    add("256", "257");
                    add("400", "300");
                    add("390", QString::number(count));
                    add("390", top);
                    add("300", "310");
                    // The two overlaps with 300 to 310 are different cases: 290 to 320 encloses it
                    // without having either end inside, and 305 to 308 lies wholly within it.
                    add("290", "320");
                    add("305", "308");
                    add("350", "350");
                    EXPECT_THAT(
                        user.Entries("Ranges"),
                        ElementsAre("PFW[256] - PFW[257]", "PFW[390] - PFW[" + top + "]", "PFW[300] - PFW[310]"));

                    // The first Modify Range click leaves 300 to 310 as it was and asks nothing.
                    // The second, to 299 and 320, asks and uses up the Yes.
                    user.Choose("Ranges", "PFW[300] - PFW[310]").Type("Start", "300").Type("End", "310");
                    user.Click("Modify Range").Type("Start", "299").Type("End", "320");
                    m_messages.answers = {Answer::Yes};
                    user.Click("Modify Range");
                    EXPECT_EQ(user.Text("Ranges"), "PFW[299] - PFW[320]");

                    // No answer is waiting for this first Delete, so its question counts as
                    // declined and the range stays. That is why the delete question is logged
                    // twice.
                    user.Choose("Ranges", "PFW[256] - PFW[257]").Click("Delete");
                    m_messages.answers = {Answer::Yes};
                    user.Click("Delete");
                    EXPECT_EQ(user.Text("Ranges"), "PFW[390] - PFW[" + top + "]");
                    EXPECT_EQ(std::pair(user.Text("Start"), user.Text("End")), std::pair(QString("390"), top));
                });
    EXPECT_EQ(
        m_messages.Take(),
        (QStringList{"The Start Index must more than 256!", "Start Index more than end!",
                     QString("The end PFW should be less than %1!").arg(count), "Range Inflect!", "Range Inflect!",
                     "The pre-setting data beyond the  range will be lost ,while the data in "
                     "the same range will be held ,continue?",
                     "All the data setted will lose,continue?", "All the data setted will lose,continue?"}))
        << "one-word ranges and unchanged bounds are ignored without a word; a declined question changes nothing";
    // The dialog's list ends with two ranges, 390 to the last word and 299 to 320. The third is
    // one that the project holds but the list doesn't show.
    EXPECT_EQ(Project().GetPfw().GetRanges().size(), 3);
}

TEST_F(SmallDialogs, PfwValuesShowTenToARowInEitherBaseAndStoreOnlyOnOk)
{
    // The 14 words from 305 to 318 fall into rows that start at multiples of ten, 300 and 310.
    // Word 305 is therefore cell (0, 5), word 306 is (0, 6) and the last word, 318, is (1, 8).
    Project().GetPfw().AddRange(305, 318);
    const auto edit = [&](const CUser::Script& script) {
        // Entry 0 of the list is the range just added, while the project has it at index 1, behind
        // the range that the list leaves out.
        DriveDialog([&] { Run(Command::PfwSet); },
                    [&](CUser& user) { user.Choose("Ranges", 0).Open("Modify Data", script); });
    };
    const auto cell = [](CUser& values, int row, int column) {
        return static_cast<QTableView&>(values.Find("Values")).model()->index(row, column);
    };

    edit([&](CUser& values) {
        QAbstractItemModel& grid = *static_cast<QTableView&>(values.Find("Values")).model();
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.headerData(1, Qt::Vertical).toString(), "PFW[000000310]");
        EXPECT_EQ(grid.headerData(9, Qt::Horizontal).toString(), "+9");
        EXPECT_EQ(grid.data(cell(values, 0, 4)).toString(), "") << "word 304 isn't in the range";
        EXPECT_EQ(grid.data(cell(values, 1, 8)).toString(), "0");
        EXPECT_FALSE(grid.setData(cell(values, 0, 5), "12x"));
        // Fills the words with 0xFFFF. The decimal view is signed with 16 bits and shows -1, the
        // hexadecimal view shows FFFF.
        values.Click("Set FF");
        EXPECT_EQ(grid.data(cell(values, 0, 5)).toString(), "-1");
        values.Click("Hex");
        EXPECT_EQ(grid.data(cell(values, 1, 8)).toString(), "FFFF");
        grid.setData(cell(values, 0, 6), "7fff");
        values.Click("Dec");
        EXPECT_EQ(grid.data(cell(values, 0, 6)).toString(), "32767");
        values.Cancel();
    });
    // Word 306 is at offset 1 in the range. It was given 32767 in the grid, so a 0 here proves
    // that the grid works on a copy until OK.
    EXPECT_EQ(Project().GetPfw().GetRanges().at(1).values.at(1), 0) << "Cancel keeps the values";

    edit([&](CUser& values) {
        QAbstractItemModel& grid = *static_cast<QTableView&>(values.Find("Values")).model();
        values.Click("Set FF").Click("Hex").Click("Reset 0");
        EXPECT_EQ(grid.data(cell(values, 0, 5)).toString(), "0000");
        // A minus sign is taken in the hexadecimal view too, and the value wraps to 16 bits: 65536
        // - 2 = 0xFFFE.
        grid.setData(cell(values, 1, 8), "-2");
        EXPECT_TRUE(values.Ok());
    });
    EXPECT_EQ(Project().GetPfw().GetRanges().at(1).values.back(), 0xFFFE);
}

TEST(PasswordDialogs, ANumericPasswordTakesDigitsOnlyAndAClearedBoxStillGivesItsText)
{
    CMessageLog messages;
    CDlgPassword numeric(CDlgPassword::Mode::Numeric);
    CUser user(numeric);
    // One letter makes the box refuse the whole text, so it stays empty and doesn't keep "12". OK
    // still works then and the number reads as 0.
    user.Type("Please Input Password", "12a");
    EXPECT_EQ(user.Text("Please Input Password"), "");
    EXPECT_TRUE(user.Ok());
    EXPECT_EQ(numeric.GetNumber(), 0);

    CDlgPassword number(CDlgPassword::Mode::Numeric);
    CUser(number).Type("Please Input Password", "0042").Screenshot("editor/password").Ok();
    EXPECT_EQ(number.GetNumber(), 42);

    CDlgPassword text(CDlgPassword::Mode::Text);
    CUser(text).Type("Please Input Password", "Ab 1").Ok();
    EXPECT_EQ(text.GetText(), "Ab 1");

    CEncryDialog encrypt;
    encrypt.isProtected = true;
    CUser protect(encrypt);
    EXPECT_TRUE(protect.IsEnabled("Password text"));
    // Clicking "Password" clears the box and disables the text field, but the typed text is still
    // handed over. Callers have to look at isProtected and can't take an empty password as the
    // sign for no protection.
    protect.Type("Password text", "secret").Click("Password");
    EXPECT_FALSE(protect.IsEnabled("Password text"));
    EXPECT_TRUE(protect.Ok());
    EXPECT_EQ(std::pair(encrypt.isProtected, encrypt.password), std::pair(false, QString("secret")));
}

TEST(TemplateType, ListsTheKindsByTheirCodesAndReadsAClearedVersionAsZero)
{
    const std::pair<PartKind, const char*> shown[] = {{PartKind::WarnDisplay, "Alarm display"},
                                                      {PartKind::Instrument, "Instrument"},
                                                      {PartKind::BitKeyEx2, "BitKeyEx2"},
                                                      {PartKind::HstyEventDump, "HstyEventDump"}};
    for (const auto& [kind, text] : shown) {
        CDlgTemptype dialog(kind, 1, nullptr);
        // The type list is found as the last combo box among the dialog's children, so a combo box
        // added after it would break this lookup.
        EXPECT_EQ(dialog.findChildren<QComboBox*>().last()->currentText(), text);
        EXPECT_EQ(dialog.GetKind(), kind) << "an untouched dialog keeps the kind";
    }

    CDlgTemptype dialog(PartKind::Stick, 3, nullptr);
    CUser user(dialog);
    EXPECT_EQ(user.Text("Version"), "3");
    user.Type("Version", "");
    EXPECT_EQ(std::pair(dialog.GetKind(), dialog.GetVersion()), std::pair(PartKind::Stick, 0));
}

TEST_F(SmallDialogs, SavingATemplateChangesThePartOnlyWhenTheDialogWasChanged)
{
    Draw("Rectangle", {100, 100, 200, 200});
    Part(0).SetKind(PartKind::WarnDisplay, 3);
    // Drawing and SetKind have changed the project. Saving and reopening clears the modified flag,
    // so that the checks below see only what the template command does.
    SaveAndReopen();
    Click({150, 150});
    ASSERT_FALSE(Project().IsModified());
    RunWithFile(Command::Template, m_folder.filePath("Alarm"));
    EXPECT_TRUE(QFile::exists(m_folder.filePath("Alarm.vot")));
    EXPECT_EQ(std::pair(Part(0).GetKind(), Part(0).GetLayoutVersion()), std::pair(PartKind::WarnDisplay, 3));
    EXPECT_FALSE(Project().IsModified());

    DriveDialog([&] { Run(Command::Template); },
                [&](CUser& user) {
                    user.Choose("Type", "KM410L Lamp").Type("Version", "4");
                    // fileNameEdit is the object name inside Qt's own QFileDialog, so this works
                    // with the widget version of the dialog and not with a native one.
                    user.Window().findChild<QLineEdit*>("fileNameEdit")->setText(m_folder.filePath("Lamp"));
                    static_cast<QDialog&>(user.Window()).accept();
                });
    EXPECT_EQ(std::pair(Part(0).GetKind(), Part(0).GetLayoutVersion()), std::pair(PartKind::Lamp, 4));
    Run(Command::Undo);
    EXPECT_EQ(Part(0).GetKind(), PartKind::WarnDisplay) << "a new kind is one undo step";
}

TEST(InputDialog, GivesAnEmptiedTextAndKeepsTheOldOneOnCancel)
{
    // Edit changes the string it is given, and its result tells an emptied text from a cancelled
    // dialog: the first gives true and "", the second false and the old text.
    QString text = "Banner";
    bool confirmed = false;
    DriveDialog([&] { confirmed = CDlgEdit::Edit(text, nullptr); },
                [](CUser& user) {
                    EXPECT_EQ(user.Text("Content"), "Banner");
                    user.Screenshot("editor/input");
                    user.Type("Content", "").Ok();
                });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(text, "");

    text = "Banner";
    DriveDialog([&] { confirmed = CDlgEdit::Edit(text, nullptr); },
                [](CUser& user) { user.Type("Content", "Other").Cancel(); });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(text, "Banner");
}
