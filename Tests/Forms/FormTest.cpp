/*
 * Builds dialogs from form controls bound to local variables, works them through CUser, and
 * compares the variables, the shown texts and the messages with what the input should give. The
 * bound variables are declared ahead of their dialog, so they outlive it. CUser refuses hidden and
 * disabled controls, so the order of steps matters: a control must be switched on before it is
 * used. Operand texts are first converted directly, then through a dialog, and the list, line
 * edit, batch and file dialogs have tests of their own.
 */
#include "FormSupport/User.h"

#include "Forms/BatchAddDlg.h"
#include "Forms/ContextMenuKey.h"
#include "Forms/RoomyFileDialogs.h"
#include "Forms/controls/LineEdit.h"
#include "Forms/controls/LinearCombobox.h"
#include "Forms/controls/ListEditor.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <bit>

using testing::ElementsAre;

TEST(Form, EditsArriveInTheirVariables)
{
    enum class Parity : uint8_t { None, Odd, Even } parity = Parity::None;
    int baud = 9600, station = 1, kind = 0, level = 3;
    uint32_t address = 0xC0A80001;
    float gain = 1.5F;
    bool remote = false;
    QString server, password, notes;

    CFormDialog dialog("Settings");
    CForm& serial = dialog.Group("Serial");
    serial.Combo("&Baud rate:", baud, {{"9600", 9600}, {"19200", 19200}});
    serial.Radios("Checksum", parity, {"No parity", "Odd", "Even"});
    CForm& row = serial.Row();
    row.Spin("Station", station, 0, 255);
    row.Real("Gain", gain).Suffix("V");
    dialog.Check("Start Remote", remote);
    // The group is off while remote is false, so "Start Remote" must be clicked before anything is
    // typed into its fields.
    CForm& link = dialog.Group("Remote").EnabledWhen(remote);
    link.Text("Server", server);
    link.IpAddress("Server address", address);
    link.Password("Password", password);
    CForm& sides = dialog.Columns(2);
    CForm& look = sides.Group("Look");
    look.Add<CLinearCombobox>("Kind", kind);
    look.Slider("Level", level, 0, 10);
    sides.Group("Sample").Preview({90, 60}, [](QPainter& painter, const QRect& area) { painter.drawEllipse(area); });
    dialog.MultiLine("Notes", notes);

    CUser user(dialog);
    user.Screenshot("form-controls");
    EXPECT_FALSE(user.IsEnabled("Server"));
    EXPECT_EQ(user.Text("Server address"), "192.168.0.1");
    user.Choose("Baud rate", "19200").Click("Even").Type("Station", "7").Type("Gain", "0.25").Click("Start Remote");
    user.Type("Server", "plc").Type("Server address", "10.0.0.2").Type("Remote > Password", "x");
    user.Choose("Kind", 9).Type("Level", "8").Type("Notes", "a\nb");
    ASSERT_TRUE(user.Ok());
    EXPECT_EQ(std::tie(baud, parity, station, gain, remote), std::tuple(19200, Parity::Even, 7, 0.25F, true));
    EXPECT_EQ(std::tie(server, address, password), std::tuple("plc", 0x0A000002U, "x"));
    // Line breaks are stored as "\r\n" although the typed text had a bare "\n". Kind receives the
    // index of the chosen entry.
    EXPECT_EQ(std::tie(kind, level, notes), std::tuple(9, 8, "a\r\nb"));
}

// Apart from Other, the start values are ones that their controls wouldn't give back as they
// stand: 7 with two radio buttons, 2 in a check box, six characters in a field of three. Storing
// untouched controls on OK would damage them, for example turn "a\nb" into "a\r\nb".
TEST(Form, WhatTheUserDidNotTouchStaysAsItWas)
{
    int radio = 7, combo = 5, check = 2, other = 0;
    QString lines = "a\nb", tooLong = "abcdef";
    CFormDialog dialog("");
    dialog.Radios(radio, {"A", "B"});
    dialog.FormatCombo("Format", combo);
    dialog.Check("Check", check);
    dialog.MultiLine("Lines", lines);
    dialog.Text("Short", tooLong, 3);
    dialog.Number("Other", other);

    CUser user(dialog);
    EXPECT_FALSE(user.IsChecked("A") || user.IsChecked("B"));
    EXPECT_EQ(user.Text("Format"), "");
    // One real edit gives OK something to store while the other controls stay untouched.
    ASSERT_TRUE(user.Type("Other", "1").Ok());
    EXPECT_EQ(std::tie(radio, combo, check, lines, tooLong), std::tuple(7, 5, 2, "a\nb", "abcdef"));
}

TEST(Form, ControlsFollowValuesSetByCodeWithoutCountingThemAsEdits)
{
    int family = 0, model = 1, width = 10, widthEdits = 0;
    CFormDialog dialog("");
    // Changes variables that belong to other controls. Afterwards -1 must select no model, and 20
    // must appear in both fields bound to width, without a call of the edit callback of "Width".
    dialog.Radios(family, {"Small", "Large"}).OnChange([&] {
        model = -1;
        width = 20;
    });
    // The entries come from a function because they depend on family: after the click on "Large"
    // the list must be fetched again and hold L1 alone.
    dialog.Combo("Model", model, [&] { return family ? QStringList{"L1"} : QStringList{"S1", "S2"}; });
    dialog.Number("Width", width).OnChange([&] { ++widthEdits; });
    dialog.Row().VisibleWhen([&] { return family == 1; }).Number("Extra", width);

    CUser user(dialog);
    EXPECT_EQ(user.Text("Model"), "S2");
    EXPECT_FALSE(user.IsShown("Extra"));
    user.Click("Large");
    EXPECT_THAT(user.Entries("Model"), ElementsAre("L1"));
    EXPECT_EQ(user.Text("Model"), "");
    EXPECT_EQ(user.Text("Width"), "20");
    EXPECT_EQ(user.Text("Extra"), "20");
    EXPECT_EQ(widthEdits, 0);
}

TEST(Form, RefusesWhatDoesNotFitUnlessItsControlIsOff)
{
    CMessageLog messages;
    uint8_t thickness = 1;
    bool used = true;
    QString name;
    CFormDialog dialog("");
    dialog.Tab("First").Text("Name", name).Require([&] { return !name.isEmpty(); }, "No name!");
    CForm& second = dialog.Tab("Second");
    second.Check("Used", used);
    second.Number("Thick", thickness).EnabledWhen(used);

    CUser user(dialog);
    // 30 fits into uint8_t and 300 doesn't, but the missing name on the first tab is met first. Ok
    // stops there and turns to that tab, so the bad number is not reported until the next try.
    EXPECT_FALSE(user.Tab("Second").Type("Thick", "30").Type("Thick", "300").Ok());
    EXPECT_EQ(user.CurrentTab(), "First");
    EXPECT_FALSE(user.Type("Name", "n").Ok());
    // One message for each refused Ok. Number was given no limits, so 0 and 255 come from the type
    // of its variable.
    EXPECT_THAT(messages.Take(), ElementsAre("No name!", "Please enter an integer between 0 and 255."));
    // The click clears Used and so switches "Thick" off: its unfit text no longer blocks OK, and
    // thickness keeps its initial 1, not the 30 typed on the way.
    EXPECT_TRUE(user.Click("Used").Ok());
    EXPECT_EQ(thickness, 1);
}

TEST(Form, AOneLineDialogHasNoGapAboveItsButtons)
{
    QString name = "Boiler";
    CFormDialog dialog("Name");
    dialog.Text("Name", name);

    // CUser shows the dialog, which the measurement needs: the layout places the widgets when the
    // window is shown.
    const CUser user(dialog);
    const QWidget& edit = user.Find("Name");
    const QWidget& ok = *dialog.findChild<QPushButton*>();
    // The dialog's margin and the line's own spacing, no more.
    EXPECT_LE(ok.mapTo(&dialog, QPoint()).y() - edit.mapTo(&dialog, QPoint(0, edit.height())).y(), 24);
}

TEST(Operand, TextsAreReadByTheirFormat)
{
    const struct
    {
        const char* text;
        int format;
        // With prefixes a leading 0 makes a number octal, so "010" is 8, and 10 without them.
        bool prefixes;
        // The 32 bits that the text stands for: -5 becomes 0xFFFFFFFB in two's complement, and 2.5
        // its float pattern 0x40200000. It is empty where the text gives no word, as for "" or
        // 99999999999, which exceeds 32 bits; "12abc" still gives 12 from its leading digits.
        std::optional<uint32_t> word;
    } cases[] = {{"1F", 1, true, 31},          {"0x1F", 6, true, 31},         {"010", 0, true, 8},
                 {"010", 0, false, 10},        {"-5", 0, true, 0xFFFFFFFB},   {"4294967295", 3, true, 0xFFFFFFFF},
                 {"2.5", 2, true, 0x40200000}, {"12abc", 0, false, 12},       {"", 0, true, {}},
                 {"x", 2, true, {}},           {"99999999999", 0, false, {}}, {"1", 4, true, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(OperandFromText(c.text, c.format, {.prefixes = c.prefixes}), c.word) << c.text;

    // The same bits read differently by format: all set, they are 4294967295 in format 3 and -1 in
    // format 5.
    EXPECT_EQ(OperandToText(0xFFFFFFFF, 3), "4294967295");
    EXPECT_EQ(OperandToText(0xFFFFFFFF, 5), "-1");
    EXPECT_EQ(OperandToText(255, 1), "ff");
    EXPECT_EQ(OperandToText(0x3FC00000, 7), "1.500000");
    // Format 4 has no text, just as it reads no word from "1" above.
    EXPECT_EQ(OperandToText(1, 4), "");
}

TEST(Operand, AnUntouchedWordIsExactUntilItsFormatChanges)
{
    // Floats near 10 are about 9.5e-7 apart, so this is three steps above 10, or 0x41200003. Shown
    // with five decimals it would be 10.00000 and lose those steps when read back.
    const uint32_t tiny = std::bit_cast<uint32_t>(10.0000019F + 1e-6F);
    uint32_t word = tiny, shownAnew = 255;
    int format = 2, otherFormat = 0;
    CFormDialog dialog("");
    dialog.FormatRadios(format);
    dialog.Operand("Operand", word, format);
    dialog.FormatCombo("Other", otherFormat);
    dialog.Operand("Kept", shownAnew, otherFormat, {.keepsWord = true});

    CUser user(dialog);
    user.Click("Hex");
    // The new format reads the text that stands in the field, up to the decimal point: "10" in hex
    // is 0x10. Going back to Float must restore the exact bits.
    EXPECT_EQ(word, 0x10U);
    user.Click("Float");
    EXPECT_EQ(word, tiny);
    user.Type("Operand", "2").Type("Operand", "");
    // An empty text gives no word, so the variable returns to its initial bits and doesn't keep
    // the 2 typed before.
    EXPECT_EQ(word, tiny);
    // With keepsWord it is the other way round: the word stays 255 and its text is written anew in
    // the chosen format.
    EXPECT_EQ(user.Choose("Other", "Hex").Text("Kept"), "ff");
    EXPECT_EQ(shownAnew, 255U);
}

TEST(ListEditor, AddsChangesMovesAndDeletesItems)
{
    std::vector<int> items{1, 2};
    CFormDialog dialog("List");
    dialog
        .Add<CListEditor<int>>("", items, QStringList{"Value", "Twice"},
                               [](int item) {
                                   return QStringList{QString::number(item), QString::number(2 * item)};
                               })
        .AddButton(
            "Add", [] { return 3; }, 3)
        .EditButton("Modify",
                    [](int& item) {
                        // The dialog works on a copy, so the item changes only after OK. The
                        // returned bool tells the list whether it did.
                        int edited = item;
                        CFormDialog ask("Item");
                        ask.Number("Value", edited);
                        return ask.DoModal() && (item = edited, true);
                    })
        .DeleteButton("Delete")
        .MoveButtons("Up", "Down")
        .Named("Items");

    CUser user(dialog);
    user.Click("Add").Screenshot("form-list");
    // Three items reach the limit given to AddButton, so "Add" goes off. The new 3 is selected as
    // the last row, so "Down" has nowhere to go.
    EXPECT_FALSE(user.IsEnabled("Add") || user.IsEnabled("Down"));
    // The selection moves up with the 3, so "Modify" edits that item: 1, 3, 2 becomes 1, 9, 2.
    user.Click("Up").Open("Modify", [](CUser& ask) { ask.Type("Value", "9").Ok(); });
    EXPECT_THAT(user.Entries("Items"), ElementsAre("1|2", "9|18", "2|4"));
    user.Choose("Items", "2").Click("Delete");
    EXPECT_THAT(items, ElementsAre(1, 9));
    // The deleted row was the last, so the selection falls back to the row before it.
    EXPECT_EQ(user.Text("Items"), "9|18");
}

TEST(ListEditor, TakesWhatIsTypedIntoACellThroughTheFilterOfItsColumn)
{
    std::vector<int> items{1, 2};
    CFormDialog dialog("List");
    auto& list = dialog.Add<CListEditor<int>>("", items, QStringList{"Value", "Twice"}, [](int item) {
        return QStringList{QString::number(item), QString::number(2 * item)};
    });
    int modified = 0;
    // The comma counts the call and then returns false, which means that the item wasn't changed.
    list.EditButton("Modify", [&modified](int&) { return ++modified, false; }).Named("Items");
    // Stores positive numbers only. toInt gives 0 for a text that is no number, so such a text
    // leaves the item alone as well, and the list shows the item's own value again.
    list.EditableCells([&items](int row, int, const QString& text) {
            if (text.toInt() > 0)
                items.at(row) = text.toInt();
        })
        .CellCharacters(0, "0123456789")
        .FixedColumn(1);

    CUser user(dialog);
    user.TypeInCell("Items", 0, 0, "4G2");
    EXPECT_THAT(items, ElementsAre(42, 2)) << "G is refused";
    user.TypeInCell("Items", 1, 0, "7", Qt::Key_Escape);
    user.TypeInCell("Items", 0, 0, "0");
    EXPECT_THAT(items, ElementsAre(42, 2));
    EXPECT_THAT(user.Entries("Items"), ElementsAre("42|84", "2|4")) << "a refused text gives way to the item";
    // Column 1 is fixed, so F2 opens no cell there and TypeInCell fails.
    EXPECT_ANY_THROW(user.TypeInCell("Items", 0, 1, "9"));

    // A double click is the list's own, and opens no cell.
    auto& table = *user.Find("Items").findChild<QTreeView*>();
    const QRect cell = table.visualRect(table.model()->index(1, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(modified, 1);
    // An open editor would be returned here as the widget of its index.
    EXPECT_FALSE(table.indexWidget(table.model()->index(1, 0)));
}

TEST(LineEdit, ReportsTheLineOfTheCaretOnAKeyAndWhenThePointerPasses)
{
    CLineEdit edit;
    edit.setPlainText("one\ntwo\nthree");
    edit.show();
    EXPECT_EQ(edit.CaretLine(), 0);
    int line = -1;
    QObject::connect(&edit, &CLineEdit::CaretLineChanged, [&line](int reported) { line = reported; });
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(line, 1);

    // The reset tells a new report from the last one. The pointer passes over the first line, yet
    // the line reported is the caret's, 1.
    line = -1;
    QTest::mouseMove(edit.viewport(), {5, 5});
    EXPECT_EQ(line, 1) << "without a key or a click";
}

TEST(BatchAdd, OffersMultiplesOfTheStepAndLimitsTheCount)
{
    CMessageLog messages;
    CBatchAddDlg dialog(4);
    CUser user(dialog);
    user.Screenshot("batch-add");
    // From 0 in steps of 4, 32 entries end at 31 * 4 = 124. The step itself is preselected.
    EXPECT_EQ(user.Entries("Address interval").size(), 32);
    EXPECT_EQ(user.Entries("Address interval").last(), "124");
    EXPECT_EQ(user.Text("Address interval"), "4");
    EXPECT_FALSE(user.Type("Add Count", "101").Ok());
    EXPECT_FALSE(user.Type("Add Count", "0").Ok());
    EXPECT_EQ(messages.Take(), QStringList(2, "Please enter an integer between 1 and 100."));
    // The interval may also be typed: 7 is no multiple of 4 and is still accepted.
    EXPECT_TRUE(user.Type("Add Count", "100").Choose("Address interval", "8").Type("Address interval", "7").Ok());
    EXPECT_EQ(std::pair(dialog.GetCount(), dialog.GetVarAddInterval()), std::pair(100, 7));

    // A step of 0 has no multiples to offer, so the list stays empty and disabled even after
    // SetShowInterVal(true).
    CBatchAddDlg fixed(0);
    fixed.SetShowInterVal(true);
    EXPECT_TRUE(CUser(fixed).Entries("Address interval").isEmpty());
    EXPECT_FALSE(CUser(fixed).IsEnabled("Address interval"));
}

TEST(Form, AFileDialogShowsTheSizeOfAFileWhole)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("Plant.plx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(851968));
    file.close();

    const CRoomyFileDialogs roomy(nullptr);
    QFileDialog dialog(nullptr, "Open", folder.path());
    // A native dialog would have no "treeView" child to measure.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto& list = *dialog.findChild<QTreeView*>("treeView");
    const auto& model = *static_cast<const QFileSystemModel*>(list.model());
    // QFileSystemModel reads a folder in the background, so the row of the file appears only after
    // events have been processed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.index(file.fileName()).isValid(); }));
    const QString size = model.index(file.fileName()).siblingAtColumn(1).data().toString();
    // Column 1 holds the size. Its section must exceed the text by more than 8 pixels, since a
    // cell needs some margin around it.
    EXPECT_GT(list.header()->sectionSize(1), list.fontMetrics().horizontalAdvance(size) + 8) << qPrintable(size);
}

TEST(Form, ShiftF10OpensTheContextMenuOfTheFocusedControl)
{
    struct CMenuCounter : QWidget
    {
        void contextMenuEvent(QContextMenuEvent* event) override { reasons.push_back(event->reason()); }
        std::vector<QContextMenuEvent::Reason> reasons;
    } control;
    const CContextMenuKey key(nullptr);
    control.setFocusPolicy(Qt::StrongFocus);
    control.show();
    control.setFocus();
    // A widget has the keyboard focus only while its window is active, so the keys must wait for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));

    QTest::keyClick(&control, Qt::Key_F10);
    QTest::keyClick(&control, Qt::Key_F10, Qt::ShiftModifier);
    // Exactly one event, that of Shift+F10: F10 alone must not open the menu.
    EXPECT_THAT(control.reasons, ElementsAre(QContextMenuEvent::Keyboard));
}
