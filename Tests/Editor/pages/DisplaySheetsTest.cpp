/*
 * Works the property sheets of display parts as a user would, then checks the fields they leave in
 * the parts. Many tests go on to compile the project and run it on a rig, where they read register
 * words and pixels. Data thus passes from typed text to a part's fields or links, into the
 * compiled data and onto the picture. Parts have to be edited before the runtime starts, since the
 * rig gets data built at that moment. Refused input is counted through the message log, and taking
 * the messages empties it for the next check.
 */
#include "EditorSupport/ToolSheets.h"

#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/boxes/UnitFrame.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/display/special/UnitCameraPic.h"
#include "PlavEx/display/special/UnitExplorer.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/display/special/UnitMarcoDCMap.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/pages/displays/ConditionPages.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/files/UnitLog.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/RunData.h"
#include "RuntimeSupport/Rig.h"

#include <QFrame>
#include <QTest>

namespace {

// Adds part building, sheet editing and a runtime to the tool sheet fixture, whose project, view
// and message log the tests share. The usual order is Add, Edit, StartRuntime, then reads from
// m_rig.
class DisplaySheets : public ToolSheetTest
{
protected:
    /// A part on the open screen.
    template <class Unit>
    Unit& Add(const Rect& rect)
    {
        // The rectangle is stored before the node takes ownership of the part. The returned
        // reference therefore lasts only as long as the part stays in the view's node.
        auto part = std::make_unique<Unit>(Project());
        part->SetStoredRect(rect);
        return static_cast<Unit&>(*View().GetNode().AddNewUnit(std::move(part)).GetPart());
    }

    // Makes a one-word variable of the panel's own registers. It belongs to nobody yet, so the
    // caller has to hand it to a link, a child list or the screen. Name CUnitActVarWrite for a
    // variable that stores a value instead of reading one.
    template <class Variable = CUnitActVarRead>
    std::unique_ptr<Variable> Psw(int address)
    {
        auto variable = std::make_unique<Variable>(Project());
        variable->SetWordObject(kLocalLink);
        variable->address.value = address;
        return variable;
    }

    /// Works the part's sheet, which must then close with OK.
    void Edit(CUnit& part, const CUser::Script& script)
    {
        // The first function opens the sheet and the second works it. Scripts must leave the sheet
        // open, because OK is pressed here after they return.
        DriveDialog([&] { part.ShowProperty(&View()); },
                    [&](CUser& user) {
                        script(user);
                        EXPECT_TRUE(user.Ok());
                    });
    }

    /// Compiles the project as it stands and runs it.
    void StartRuntime()
    {
        // Empty data means that the build failed, and the logged messages then become the text of
        // the test failure. Taking them here also removes them from the log.
        const QByteArray data = BuildRunData(Project(), RunMode::Offline);
        ASSERT_FALSE(data.isEmpty()) << qPrintable(m_messages.Take().join('\n'));
        m_rig.Start(data);
    }

    // Holds its own copy of the run: changing a part after StartRuntime needs another StartRuntime
    // before it can show here.
    kestrum::CRig m_rig;
};

// Turns a test of one part class into a test of any CUnit. The cast is to a reference, so a tool
// that made a part of another class throws std::bad_cast instead of passing. Unit has to be named
// by the caller, as it cannot be deduced from a lambda.
template <class Unit>
std::function<bool(const CUnit&)> Holds(std::function<bool(const Unit&)> test)
{
    return [test](const CUnit& part) { return test(dynamic_cast<const Unit&>(part)); };
}

} // namespace

// Each row pairs one edit in a sheet with a test of the field which that edit must change. Some
// tools share a part class: Switch and If both give a CUnitAlter, and three tools give a
// CUnitHorselamp, told apart by the heights 420, 400 and 380. Rows that name no way of inserting
// use the default one.
TEST_F(DisplaySheets, EveryDisplayToolOpensTheSheetOfItsPart)
{
    const QStringList placed{"Position"};
    CheckToolSheets(
        {
            {"Move Animal",
             "Move Animal",
             {"Coord", "Control"},
             [](CUser& user) { user.Tab("Control").Click("Repeat"); },
             Holds<CUnitMoveAnimal>([](const CUnitMoveAnimal& path) { return !path.repeat; }),
             ToolSheet::Insert::Path},
            {"Table",
             "Table",
             {"Table", "Position"},
             [](CUser& user) { user.Type("All Records", "12"); },
             Holds<CUnitTable>([](const CUnitTable& table) { return table.allRecords == 12; })},
            {"qrcode",
             "QRCode",
             {"QR Code", "Position"},
             [](CUser& user) { user.Type("Text", "Pump 7"); },
             Holds<CUnitQRCode>([](const CUnitQRCode& code) { return code.text.value == "Pump 7"; })},
            {"Block",
             "Block Property",
             {"Block", "Color", "Position"},
             [](CUser& user) { user.Click("Bottom"); },
             Holds<CUnitBlock>([](const CUnitBlock& block) { return block.alignVer.value == BlockAlign::End; })},
            {"Print",
             "Print",
             {"Print", "Position"},
             [](CUser& user) { user.Click("Cut"); },
             Holds<CUnitPrint>([](const CUnitPrint& print) { return print.cut; })},
            {"Window Position",
             "Window position",
             {"Window", "Position"},
             [](CUser& user) { user.Type("Total Width", "640"); },
             Holds<CUnitWindow>([](const CUnitWindow& window) { return window.totalLength.value == 640; })},
            {"Switch",
             "Switch Property",
             {"Switch", "Position"},
             [](CUser& user) { user.Click("Add Lock"); },
             Holds<CUnitAlter>([](const CUnitAlter& alter) { return alter.addLock; })},
            {"If",
             "IF property",
             {"Switch", "Position"},
             [](CUser& user) { user.Choose("Index", "1"); },
             Holds<CUnitAlter>([](const CUnitAlter& alter) { return alter.current.value == 1; })},
            {"Trend Map",
             "Data Map",
             {"Aspect", "Trend Map", "Color", "Position"},
             [](CUser& user) { user.Click("Column"); },
             Holds<CUnitTrend>([](const CUnitTrend& trend) { return trend.style.value == TrendStyle::Column; })},
            {"XY Trend",
             "XyCurve",
             {"XY Trend", "Color", "Position"},
             [](CUser& user) { user.Click("Dot"); },
             Holds<CUnitXyCurve>([](const CUnitXyCurve& curve) { return curve.mode.value == XyCurveMode::Dot; })},
            {"Camera",
             "Camera display",
             {"Sight", "Position"},
             [](CUser& user) { user.Type("Gray", "100"); },
             Holds<CUnitCameraPic>([](const CUnitCameraPic& camera) { return camera.gray == 100; })},
            {"Macro Map",
             "MarcoDCMap",
             {"Property", "Position"},
             [](CUser& user) { user.Type("ID", "7"); },
             Holds<CUnitMarcoDCMap>([](const CUnitMarcoDCMap& map) { return map.id == 7; })},
            {"Log",
             "LOG",
             {"Log", "Position"},
             [](CUser& user) { user.Type("Log Content", "Started"); },
             Holds<CUnitLog>([](const CUnitLog& log) { return log.text.value == "Started"; })},
            {"Event Export",
             "History Event Export",
             {"Aspect", "Dest File", "Event", "Save"},
             [](CUser& user) { user.Tab("Dest File").Type("Dev ID", "3"); },
             Holds<CUnitHstyEventDump>([](const CUnitHstyEventDump& events) { return events.deviceId == 3; })},
            {"horse lamp",
             "Scroll Text",
             {"Position"},
             [](CUser& user) { user.Type("PosY", "420"); },
             Holds<CUnitHorselamp>([](const CUnitHorselamp& band) { return band.y.value == 420; })},
            {"Scroll Text",
             "Scroll Text",
             {"Position"},
             [](CUser& user) { user.Type("PosY", "400"); },
             Holds<CUnitHorselamp>([](const CUnitHorselamp& band) { return band.y.value == 400; }),
             ToolSheet::Insert::Place},
            {"Dynamic Text",
             "Dynamic text string",
             {"Position"},
             [](CUser& user) { user.Type("PosY", "380"); },
             Holds<CUnitHorselamp>([](const CUnitHorselamp& band) { return band.y.value == 380; }),
             ToolSheet::Insert::Place},
        },
        "display-sheets");
}

// Covers adding and dropping fields through the sheet, then the mapping from a touched point to a
// field number at run time.
TEST_F(DisplaySheets, ATableKeepsItsColumnWidthsAndTheRuntimeHitsTheTouchedCell)
{
    auto& table = Add<CUnitTable>({100, 100, 300, 160});
    // Two widths stand for two fields. They take 100 of the table's 200, which leaves room for the
    // fields added below.
    table.columnWidths = {60, 40};
    table.hitEnabled = true;
    // The action list reports the touched field.
    auto& actions = table.AddChild(std::make_unique<CUnitGroup>(Project()));
    // Stores the table's hittingField in PSW300, where the test can read which field was touched.
    auto& report = actions.AddChild(Psw<CUnitActVarWrite>(300));
    report.data.link.SetFpLink(&table, &table.hittingField.link, ExPropType::Own);

    // The static width can be typed only once Static Field is ticked, hence the order of the
    // clicks below. Both refused counts leave the sheet open, so the same script goes on to valid
    // values, and each adds one message to the log.
    Edit(table, [](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("Static Field width"));
        EXPECT_FALSE(user.Type("All Fields", "-1").Ok());
        EXPECT_FALSE(user.Type("All Fields", "65536").Ok());
        user.Type("All Fields", "4").Click("Static Field").Type("Static Field width", "20");
        user.Type("All Records", "3").Type("Page Records", "3").Type("Cell Height", "20");
    });
    EXPECT_EQ(m_messages.Take().size(), 2);
    // 200 wide: 20 for the static column, 100 for the fields that were there, and the rest shared.
    EXPECT_EQ(table.columnWidths, (std::vector<int32_t>{60, 40, 40, 40}));
    // Fewer fields drop widths from the end and leave the others alone: 60 + 40 + 40 and the
    // static 20 fill 160 of 200, and nothing is stretched.
    Edit(table, [](CUser& user) { user.Type("All Fields", "3"); });
    EXPECT_EQ(table.columnWidths, (std::vector<int32_t>{60, 40, 40}));

    StartRuntime();
    // The fields start at 120, 180 and 220, so x = 190 hits field 1, 230 field 2 and 130 field 0.
    // Field 0 comes last, when PSW300 already holds 2, so that a register nobody wrote cannot pass
    // for it.
    for (const auto& [x, field] : {std::pair{100 + 20 + 70, 1}, {100 + 20 + 110, 2}, {100 + 20 + 10, 0}}) {
        m_rig.Tap({x, 130});
        EXPECT_EQ(m_rig.Psw().GetWord(300), field) << x;
    }
}

// Checks how widths are shared out when the fields would not fit, when a static column takes room
// and when the stored widths are zero.
TEST_F(DisplaySheets, EveryFieldOfATableKeepsAWidthWithinTheTable)
{
    struct Case
    {
        std::vector<int32_t> widths;
        int staticWidth; ///< 0 leaves "Static Field" clear.
        int fields;
        std::vector<int32_t> expected;
    };
    // The table is 200 wide.
    for (const auto& [widths, staticWidth, fields, expected] : {
             // The numbers agree with one pixel for each field and the rest shared in proportion,
             // an added field counting as the average width. For 190 and 10 with one field more,
             // the weights are 190, 10 and 100, and 200 - 3 = 197 pixels are shared: 1 + 190 * 197
             // / 300 = 125, then 7 and 66 in whole numbers. Rounding down may leave a few pixels
             // over, here 2. Widths of zero give no proportion and are split evenly.
             Case{{100, 100}, 0, 4, {50, 50, 50, 50}},
             Case{{100, 100}, 20, 2, {90, 90}},
             Case{{60, 40}, 20, 4, {60, 40, 40, 40}},
             Case{{190, 10}, 0, 3, {125, 7, 66}},
             Case{{0, 0}, 0, 2, {100, 100}},
         }) {
        auto& table = Add<CUnitTable>({100, 100, 300, 160});
        table.columnWidths = widths;
        // All records fit on one page, so no cell belongs to a page that is not shown.
        table.pageRecords = table.allRecords = 2;
        table.cellHeight.value = 20;
        Edit(table, [&, fields = fields, staticWidth = staticWidth](CUser& user) {
            user.Type("All Fields", QString::number(fields));
            if (staticWidth > 0)
                user.Click("Static Field").Type("Static Field width", QString::number(staticWidth));
        });
        EXPECT_EQ(table.columnWidths, expected);
        // Child 0 is not a cell, so the cells count from 1. Each must have some width and lie
        // between the table's edges at 100 and 300.
        for (size_t cell = 1; cell < table.children.size(); ++cell) {
            const Rect place = table.GetChild(int(cell))->GetRect();
            EXPECT_TRUE(place.Width() > 0 && place.left >= 100 && place.right <= 300) << cell;
        }
        // True for the first case only, so one picture is saved.
        if (widths.front() == 100 && staticWidth == 0)
            SaveScreenshot(View(), "display-sheets/table-with-added-fields");
        // Clears the screen for the next case, which puts its table at the same place. The
        // reference `table` is dangling from here on.
        View().GetNode().RemoveAllChildren();
    }
}

// Follows the cells from the sheet to the panel, first without and then with a static column.
TEST_F(DisplaySheets, ATableFromTheToolbarDrawsItsCellsInTheEditorAndOnThePanel)
{
    Draw("Table", {100, 100, 300, 200});
    ASSERT_EQ(PartCount(), 1);
    auto& table = dynamic_cast<CUnitTable&>(Part(0));
    // The first child is not a cell and is left out of the count.
    const auto cells = [&] { return int(table.children.size()) - 1; };
    Edit(table, [](CUser& user) {
        user.Type("All Fields", "2").Type("All Records", "4").Type("Page Records", "2").Type("Cell Height", "30");
    });
    // Two fields on the two records of a page make four cells; the other two of the four records
    // add none.
    ASSERT_EQ(cells(), 4);
    EXPECT_EQ(table.GetChild(1)->GetRect(), Rect::FromSize(100, 100, 100, 30));
    EXPECT_EQ(table.GetChild(4)->GetRect(), Rect::FromSize(200, 130, 100, 30));
    // A static column takes a cell for every record, of which the page shows its own.
    Edit(table, [](CUser& user) { user.Click("Static Field").Type("Static Field width", "20"); });
    // Four static cells, one for each record, come before the 2 * 2 field cells. Children 1 to 4
    // are therefore the static column, of which 3 and 4 belong to the second page, and child 5 is
    // the first field cell.
    ASSERT_EQ(cells(), 4 + 4);
    EXPECT_EQ(std::tuple(table.GetChild(3)->visible, table.GetChild(4)->visible), std::tuple(false, false));
    EXPECT_EQ(table.GetChild(5)->GetRect().left, 120) << "the fields follow the static column";

    StartRuntime();
    SaveScreenshot(m_rig.Picture(), "display-sheets/table-run");
    // A point outside the table gives the background. It must not be black, or the count of black
    // edge pixels below would mean nothing.
    const ColorRef ground = m_rig.Pixel(50, 50);
    ASSERT_NE(ground, kBlack);
    // The middles of the two rows, which span 100 to 130 and 130 to 160.
    for (const int y : {115, 145}) {
        int edges = 0;
        for (int x = 90; x < 340; ++x)
            edges += m_rig.Pixel(x, y) == kBlack ? 1 : 0;
        // Four vertical edges: left of the static column, between it and the first field, between
        // the fields, and at the right. More pixels are allowed because a line may be thicker than
        // one.
        EXPECT_GE(edges, 4) << "the edges of the static column and the two fields in row " << y;
    }
    EXPECT_EQ(m_rig.Pixel(150, 180), ground) << "no third row";
}

// Goes through the life of a linked register: ticking the box makes it, its button edits it, and
// clearing the box removes it.
TEST_F(DisplaySheets, AQrCodesRegisterIsLinkedUpdatedAndRemovedByEachApply)
{
    auto& code = Add<CUnitQRCode>({100, 100, 200, 200});
    code.text.value = "Batch";
    // "Register" is the tick box and "Register register" the button beside it, which opens the
    // variable's own sheet. Apply is pressed between the steps, so that the later ones meet a part
    // which already holds the register.
    Edit(code, [](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("Register register"));
        user.Click("Register").Apply();
        EXPECT_FALSE(user.IsEnabled("Text"));
        user.Open("Register register", [](CUser& object) { object.Type("Address", "420").Ok(); }).Apply();
        user.Click("Register");
    });
    // Both the link and the contained part must be gone. The fixed text was only disabled while
    // the register was there, so it comes back unchanged.
    EXPECT_EQ(code.text.link.GetContainUnit(), nullptr);
    EXPECT_TRUE(code.contained.empty());
    EXPECT_EQ(code.text.value, "Batch");

    Edit(code, [](CUser& user) { user.Click("Register"); });
    const auto* linked = code.text.link.GetContainUnit<CUnitActVar>();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->kind, ObjectKind::Block) << "a text takes several words";
    Edit(code, [](CUser& user) {
        EXPECT_TRUE(user.IsEnabled("Register register"));
        user.Open("Register register", [](CUser& object) { object.Type("Address", "430").Ok(); });
    });
    // The same object as before: a new address is written into the linked variable, which is not
    // replaced.
    EXPECT_EQ(code.text.link.GetContainUnit<CUnitActVar>(), linked);
    EXPECT_EQ(linked->address.value, 430);
}

// The branch chosen in the sheet is a preview setting stored in the part, while at run time the
// register decides.
TEST_F(DisplaySheets, ASwitchPreviewsTheChosenBranchAndShowsTheOneItsRegisterSelects)
{
    auto& choice = Add<CUnitAlterSwitch>({100, 100, 160, 130});
    for (const ColorRef color : {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)}) {
        auto frame = std::make_unique<CUnitFrame>(Project());
        frame->SetStoredRect({100, 100, 160, 130});
        frame->fillColor.value = color;
        choice.AddBranch(std::move(frame));
    }
    choice.AttachContained(choice.current.link, Psw(300));

    Edit(choice, [](CUser& user) {
        EXPECT_EQ(user.Entries("Index"), (QStringList{"0", "1", "2"}));
        user.Choose("Index", "2").Screenshot("display-sheets/switch-branch");
        // These keys would accept or reject an ordinary dialog. The sheet has to survive all
        // three, or the rest of the script would find nothing to work.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(&user.Find("Index"), key);
            EXPECT_TRUE(user.IsOpen()) << "a switch's page keeps the sheet open on " << key;
        }
        user.Tab("Object").Open("Change...", [](CUser& page) { page.Type("Address", "310").Ok(); });
    });
    // The chosen branch is kept as the value, even though a register is linked to the same
    // property.
    EXPECT_EQ(choice.current.value, 2);
    EXPECT_EQ(choice.current.link.GetContainUnit<CUnitActVar>()->address.value, 310);

    StartRuntime();
    // The first index is neither the first branch nor the previewed 2, so a runtime that ignored
    // PSW310 would be noticed. The pixel is the middle of the frames, and Step lets the runtime
    // take in the new word.
    for (const auto& [index, color] : {std::pair{1, Rgb(0, 255, 0)}, {0, Rgb(255, 0, 0)}, {2, Rgb(0, 0, 255)}}) {
        m_rig.Psw().SetWord(310, index);
        m_rig.Step();
        EXPECT_EQ(m_rig.Pixel(130, 115), color) << index;
    }
}

// Uses one very small branch and one without height to check the scaling in the sheet's preview.
TEST_F(DisplaySheets, ABranchIsFittedToThePreviewWhateverItsSize)
{
    auto& choice = Add<CUnitAlterIf>({0, 0, 40, 20});
    auto wide = std::make_unique<CUnitFrame>(Project());
    wide->SetStoredRect({0, 0, 40, 20});
    wide->fillColor.value = Rgb(0, 0, 255);
    choice.AddBranch(std::move(wide));
    auto flat = std::make_unique<CUnitFrame>(Project());
    flat->SetStoredRect({0, 0, 40, 0});
    choice.AddBranch(std::move(flat));

    Edit(choice, [](CUser& user) {
        const QWidget& preview = user.Find("Branch");
        QImage picture(preview.size(), QImage::Format_RGB32);
        // The widget is drawn into an image, so its pixels can be read without a screenshot.
        // QWidget::render is not const, hence the cast.
        const_cast<QWidget&>(preview).render(&picture);
        const auto* frame = qobject_cast<const QFrame*>(&preview);
        ASSERT_NE(frame, nullptr);
        // The area inside the frame's border, which would otherwise be taken for the branch's
        // outline.
        const QRect box = frame->contentsRect();
        // Walks down the middle column. The first row that is not white sets top and each later
        // one overwrites bottom, which ends as the last such row.
        int top = -1;
        int bottom = -1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (picture.pixel(box.center().x(), y) != qRgb(255, 255, 255))
                (top < 0 ? top : bottom) = y;
        }
        // Twice as wide as high: as wide as the box, in its middle, however large the sheet is.
        EXPECT_EQ(box.size(), CPageCondition::kPreviewSize);
        // 200 by 100, 27 below the top; the frame's outline reaches a little beyond.
        EXPECT_NEAR(top - box.top(), 27, 3);
        EXPECT_NEAR(bottom - top + 1, 100, 6) << "a small branch is enlarged";
        // One of no height is left out, and nothing divides by its size.
        user.Choose("Index", "1").Screenshot("display-sheets/if-flat-branch");
    });
    // Unlike a switch's, an If's page lets Enter close the sheet.
    DriveDialog([&] { choice.ShowProperty(&View()); },
                [](CUser& user) {
                    // Edit does not fit here: it presses OK after the script, when Enter has
                    // already closed the sheet.
                    QTest::keyClick(&user.Find("Index"), Qt::Key_Return);
                    EXPECT_FALSE(user.IsOpen());
                });
}

// Edits a path through the group that it moves, then times the movement on the panel.
TEST_F(DisplaySheets, AnEditedPathMovesItsPartAlongIt)
{
    Draw("Rectangle", {300, 100, 320, 120});
    ASSERT_EQ(PartCount(), 1);
    DrawMovingPath(200);
    Run(Command::SelectAll);
    Run(Command::Group);
    // The group is the moving part, and the path its member.
    ASSERT_EQ(PartCount(), 1);
    // The sheet is reached through the group, but the checks below need the path itself, which the
    // group finds among its members.
    auto& path = dynamic_cast<CUnitMoveAnimal&>(*Part(0).FindMoveAnimation());
    ASSERT_EQ(path.GetPath().size(), 2);

    DriveDialog([&] { Run(Command::AnimateProperty); },
                [](CUser& user) {
                    // Two points and the time between them: entries 0 and 2 are points, entry 1 is
                    // the segment.
                    EXPECT_EQ(user.Entries("Path").size(), 3);
                    user.Choose("Path", 2).Type("Y", "300").Type("X", "150");
                    user.Choose("Path", 1).Type("Time", "2.5").Apply();
                    EXPECT_FALSE(user.Type("Time", "-1").Ok());
                    // Text that is not a number leaves the last good time standing and logs
                    // nothing, so 0.7 outlives the second "none". The single message counted below
                    // comes from -1.
                    user.Type("Time", "none").Type("Time", "0.7").Type("Time", "none");
                    EXPECT_EQ(user.Entries("Path").at(1), "Escape Time:\t0.7Second");
                    user.Screenshot("display-sheets/moving-path");
                    // A newly drawn path repeats, so one click turns that off. The rectangle then
                    // stays at the end, where the test looks for it.
                    EXPECT_TRUE(user.Tab("Control").Click("Repeat").Ok());
                });
    EXPECT_EQ(m_messages.Take().size(), 1);
    EXPECT_EQ(path.GetPath(), (QPolygon{{100, 200}, {150, 300}}));
    EXPECT_EQ(path.GetSegmentTimes(), std::vector<uint32_t>{7}) << "0.7 is stored as 7 tenths, not 6";
    // The part's rectangle follows the edit as the box around the path's points.
    EXPECT_EQ(path.GetRect(), (Rect{100, 200, 150, 300}));

    StartRuntime();
    const auto at = [&] { return m_rig.Pixel(150, 300); };
    // Taken while the rectangle is still at the start of its way, so this point shows the
    // background.
    const ColorRef ground = m_rig.Pixel(150, 300);
    // The way takes 700 ms. After 400 the rectangle has not arrived; after 800 it has.
    m_rig.Advance(kestrum::Milliseconds(400));
    EXPECT_EQ(at(), ground) << "the rectangle is on its way";
    m_rig.Advance(kestrum::Milliseconds(400));
    SaveScreenshot(m_rig.Picture(), "display-sheets/moving-path-run");
    EXPECT_NE(at(), ground) << "the rectangle's corner has reached the end of the edited path";
    EXPECT_EQ(m_rig.Pixel(100, 200), ground);
}

TEST_F(DisplaySheets, AMovingPathsRegistersComeAndGoWithTheirTicks)
{
    DrawMovingPath(200);
    auto& path = dynamic_cast<CUnitMoveAnimal&>(Part(0));
    Edit(path, [](CUser& user) {
        user.Tab("Control");
        EXPECT_FALSE(user.IsEnabled("Enable > Ctrl register"));
        // Ticks both boxes but sets an address only for the reset register. The other one must be
        // acceptable as it was made, with no message.
        user.Click("Enable > Ctrl").Click("Reset > Ctrl");
        user.Open("Reset > Ctrl register", [](CUser& reset) {
            reset.Screenshot("display-sheets/reset-register");
            EXPECT_TRUE(reset.Type("Address", "300").Ok());
        });
    });
    EXPECT_EQ(m_messages.Take(), QStringList());
    ASSERT_NE(path.permit.link.GetContainUnit<CUnitActVar>(), nullptr);
    EXPECT_EQ(path.reset.link.GetContainUnit<CUnitActVar>()->address.value, 300);
    // The box is ticked when the sheet opens, so this click clears it.
    Edit(path, [](CUser& user) { user.Tab("Control").Click("Enable > Ctrl"); });
    EXPECT_EQ(path.permit.link.GetContainUnit(), nullptr);
    // Only the reset variable is left, so clearing one box did not touch the other's register.
    EXPECT_EQ(path.contained.size(), 1);
}

// The first part goes from a list to a range, the second takes lists in several spellings.
TEST_F(DisplaySheets, AStateAnimationStepsThroughARangeOrAList)
{
    auto& first = Add<CUnitActAnimalRotate>({});
    first.list = {4, 7};
    first.mode = AnimalSteps::List;
    first.repeat = false;
    Edit(first, [](CUser& user) {
        EXPECT_EQ(user.Text("List"), "4,7");
        EXPECT_FALSE(user.IsEnabled("Forward") || user.IsEnabled("Start"));
        // Continue has to come first: it selects the range, and Start and Forward are disabled
        // while the list is in use.
        user.Click("Continue").Type("Start", "1").Type("End", "5").Click("Repeat").Click("Forward");
    });
    EXPECT_EQ(std::tuple(first.mode, first.start, first.end, first.forward),
              std::tuple(AnimalSteps::Range, 1, 5, true));

    auto& second = Add<CUnitActAnimalRotateEx>({});
    // An empty text gives a single 0, one trailing comma is ignored, and an empty or unreadable
    // entry between commas counts as 0.
    for (const auto& [text, values] : std::initializer_list<std::pair<QString, std::vector<int32_t>>>{
             {"3,1,2", {3, 1, 2}}, {"", {0}}, {"8,", {8}}, {"1,,2", {1, 0, 2}}, {" -4,x", {-4, 0}}}) {
        Edit(second, [&, text = text](CUser& user) {
            EXPECT_FALSE(user.IsShown("Forward"));
            // Trip is toggled once for each text on the same part. Five texts leave it on, as
            // expected below, while an even number would leave it off.
            user.Click("Random").Type("List", text).Click("Trip").Type("Period", "250");
        });
        EXPECT_EQ(second.list, values) << qPrintable(text);
    }
    EXPECT_EQ(std::tuple(second.mode, second.trip, second.period.value), std::tuple(AnimalSteps::List, true, 250));
}

TEST_F(DisplaySheets, AScrollingTextMovesUpAndDownOnlyAndScrollsItsMessage)
{
    // The part is placed at x = 50, yet its rectangle below starts at 0: the band keeps to the
    // left edge and only its height on the screen can be chosen.
    Place("Scroll Text", {50, 300}, [](CUser& user) { user.Ok(); });
    ASSERT_EQ(PartCount(), 1);
    auto& band = dynamic_cast<CUnitHorselamp&>(Part(0));
    const int height = band.height.value;
    Edit(band, [&](CUser& user) {
        EXPECT_EQ(user.Text("Height"), QString::number(height));
        user.Type("PosY", "100");
    });
    EXPECT_EQ(band.GetRect(), Rect::FromSize(0, 100, band.width.value, height));
    // Child 0 carries the message and must have moved down with the band.
    const Rect message = band.GetChild(0)->GetRect();
    EXPECT_GE(message.top, 100);

    StartRuntime();
    // Finds the leftmost column with a pixel of the message, looking only at the message's rows.
    // It gives the picture's width when there is none. The background comes from the top left
    // corner, above the band.
    const auto textColumns = [&] {
        const QImage picture = m_rig.Picture();
        const ColorRef ground = m_rig.Pixel(0, 0);
        int left = picture.width();
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = message.top; y < message.bottom; ++y) {
                if (m_rig.Pixel(x, y) != ground)
                    left = std::min(left, x);
            }
        }
        return left;
    };
    m_rig.Advance(kestrum::Milliseconds(2000));
    const int early = textColumns();
    m_rig.Advance(kestrum::Milliseconds(2000));
    const int later = textColumns();
    EXPECT_LT(early, 800) << "the message has come onto the screen";
    // Holds only while the message has not reached the left edge at the first reading, so the two
    // times go with the length of the scroll.
    EXPECT_LT(later, early) << "and goes on to the left";
}

TEST_F(DisplaySheets, ACamerasSaveRegisterAndItsLimits)
{
    auto& camera = Add<CUnitCameraPic>({100, 100, 300, 250});
    Edit(camera, [](CUser& user) {
        // Width and Height are the camera picture's own, 400 by 300, not the 200 by 150 of the
        // part on the screen.
        EXPECT_EQ(
            std::tuple(user.Text("IP"), user.Text("Port"), user.Text("Width"), user.Text("Height"), user.Text("Gray")),
            std::tuple("0.0.0.0", "0", "400", "300", "255"));
        EXPECT_TRUE(user.IsChecked("Back color"));
        EXPECT_EQ(user.Text("Color"), "Monochrome");
        EXPECT_FALSE(user.IsEnabled("Save Image register"));
        EXPECT_EQ(user.Text("Save Image register"), "...") << "no register while none is saved";
        // Just outside both ends of the range 1 to 255. Each refusal logs a message and leaves the
        // sheet open.
        for (const char* refused : {"0", "256"})
            EXPECT_FALSE(user.Type("Gray", refused).Ok());
        user.Type("Gray", "1").Type("IP", "192.168.1.20").Click("Save Image");
        user.Open("Save Image register", [](CUser& read) { read.Type("Address", "300").Ok(); });
        EXPECT_EQ(user.Text("Save Image register"), "PSW300");
        // Clearing the box hides the register, but the open sheet remembers it: ticking again
        // brings back address 300, which is checked after OK.
        user.Click("Save Image");
        EXPECT_EQ(user.Text("Save Image register"), "...");
        user.Click("Save Image");
    });
    EXPECT_EQ(m_messages.Take().size(), 2);
    // The address is stored with its first number in the highest byte: 192, 168, 1 and 20 are C0,
    // A8, 01 and 14.
    EXPECT_EQ(std::pair(camera.gray, camera.ipAddress.value), std::pair(1, 0xC0A80114u));
    ASSERT_NE(camera.saveImage.link.GetContainUnit<CUnitActVar>(), nullptr);
    const auto* save = camera.saveImage.link.GetContainUnit<CUnitActVar>();
    EXPECT_EQ(std::pair(save->kind, save->address.value), std::pair(ObjectKind::Register, 300));
    // A bit that an older file holds stays a bit.
    camera.GetSaveImageVariable().SetBitObject(kPlcLink);
    // OK without a change in the variable's sheet must not turn the bit into a word register.
    Edit(camera, [](CUser& user) { user.Open("Save Image register", [](CUser& read) { read.Ok(); }); });
    EXPECT_EQ(camera.saveImage.link.GetContainUnit<CUnitActVar>()->kind, ObjectKind::Bit);
    Edit(camera, [](CUser& user) { user.Click("Save Image"); });
    EXPECT_EQ(camera.saveImage.link.GetContainUnit(), nullptr);
    EXPECT_TRUE(camera.contained.empty());
}

TEST_F(DisplaySheets, ABrowsersAddressAndAMacroAreasGround)
{
    auto& browser = Add<CUnitExplorer>({100, 100, 300, 250});
    // Driven directly because this sheet is cancelled, while Edit insists on OK. The typed address
    // must not reach the part.
    DriveDialog([&] { browser.ShowProperty(&View()); },
                [](CUser& user) {
                    EXPECT_EQ(user.Caption(), "Browser");
                    user.Type("Web", "http://127.0.0.1/plant").Cancel();
                });
    EXPECT_EQ(browser.address, "about:blank");
    Edit(browser, [](CUser& user) { user.Type("Web", "http://127.0.0.1/plant"); });
    EXPECT_EQ(browser.address, "http://127.0.0.1/plant");

    auto& area = Add<CUnitMarcoDCMap>({100, 100, 300, 250});
    // Set beforehand to show that closing the sheet with OK clears it, although the script does
    // not touch it.
    area.transparent = true;
    Edit(area, [](CUser& user) {
        EXPECT_FALSE(user.Type("ID", "-1").Ok());
        user.Type("ID", "4");
    });
    EXPECT_EQ(m_messages.Take().size(), 1);
    EXPECT_EQ(area.id, 4u);
    EXPECT_FALSE(area.transparent) << "the area's download carries its colour";
}

TEST_F(DisplaySheets, ABlockAndAWindowPositionFollowTheirRegisters)
{
    // Puts a finished part on the screen. Add cannot do so, as it builds the part itself, and Psw
    // has already made these.
    const auto place = [this](std::unique_ptr<CUnit> part, const Rect& rect) -> CUnit& {
        part->SetStoredRect(rect);
        return *View().GetNode().AddNewUnit(std::move(part)).GetPart();
    };
    auto& drawn = Add<CUnitBlock>({100, 100, 200, 150});
    drawn.blockHeight.value = 50;
    // Works on with the part that Contain returns rather than with `drawn`.
    auto& block = dynamic_cast<CUnitBlock&>(Contain(drawn, "Block Width", place(Psw(300), {560, 20, 600, 40})));
    ASSERT_TRUE(block.blockWidth.IsRelated());
    Edit(block, [](CUser& user) {
        user.Click("Left").Click("Top").Type("Height", "20");
        user.Tab("Color").Screenshot("display-sheets/block-color");
    });
    EXPECT_EQ(std::tuple(block.alignHor.value, block.alignVer.value, block.blockHeight.value),
              std::tuple(BlockAlign::Start, BlockAlign::Start, 20));

    auto& window = dynamic_cast<CUnitWindow&>(
        Contain(Add<CUnitWindow>({100, 300, 110, 330}), "Window length", place(Psw(310), {560, 60, 600, 80})));
    // With a register giving the window's length, the window's ID has no use, and its field is
    // disabled.
    ASSERT_TRUE(window.windowLength.IsRelated());
    Edit(window, [](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("Windows ID"));
        user.Type("Total Width", "800");
    });
    EXPECT_EQ(std::pair(window.totalLength.value, window.direction), std::pair(800, WindowDirection::Horizontal));
    // Stores the position worked out by the window part in PSW320, where each turn of the loop
    // reads it.
    Contain(place(Psw<CUnitActVarWrite>(320), {560, 100, 600, 120}), "Input data", window);

    StartRuntime();
    // Inside the block's area of 100 to 200, but to the right of both widths tried below, so it
    // stays background.
    const ColorRef ground = m_rig.Pixel(199, 101);
    for (const int width : {30, 90}) {
        m_rig.Psw().SetWord(300, width);
        m_rig.Psw().SetWord(310, width == 30 ? 120 : 700);
        m_rig.Step();
        // The last column of the block is filled and the one just beyond its edge is not: for
        // width 30, x = 129 and x = 131.
        EXPECT_NE(m_rig.Pixel(100 + width - 1, 101), ground) << width;
        EXPECT_EQ(m_rig.Pixel(100 + width + 1, 101), ground) << width;
        EXPECT_EQ(m_rig.Pixel(101, 100 + 21), ground) << "the block is 20 high";
        // After the part if the window fits there, else at the margin.
        EXPECT_EQ(m_rig.Psw().GetWord(320), width == 30 ? 115 : 97);
    }
}

// The stored file survives while the path is not set, though the sheet shows its fields empty.
TEST_F(DisplaySheets, AProcessPathKeepsAFileThatItDoesNotUse)
{
    auto& path = Add<CUnitPathProgress>({100, 100, 300, 250});
    path.filePath.value = "cuts";
    path.fileName.value = "plate.nc";
    Edit(path, [](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("File Path"));
        EXPECT_EQ(user.Text("File Path"), "");
        user.Choose("Units", "mm");
    });
    EXPECT_EQ(std::tuple(path.unit, path.pathSet, path.filePath.value, path.fileName.value),
              std::tuple(LengthUnit::Millimetre, false, "cuts", "plate.nc"));
    // Once Set Path is ticked, OK stores what the fields show. The folder appeared empty and
    // nobody typed one, so "cuts" is replaced by an empty text.
    Edit(path, [](CUser& user) { user.Click("Set Path").Type("File Name", "ring.nc"); });
    EXPECT_EQ(std::tuple(path.pathSet, path.filePath.value, path.fileName.value), std::tuple(true, "", "ring.nc"));
}
