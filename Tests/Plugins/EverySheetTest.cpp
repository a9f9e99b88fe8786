/*
 * Walks a table of toolbar tools and checks the property sheet that opens for the part each one
 * inserts. A row of kSheets gives the tool, the sheet's caption and its tabs in order, and flags
 * that pick the project and the way a part is broken. The fixture inserts the part, then the tests
 * open its sheet through Edit and compare the part with a clone or picture taken beforehand. The
 * shape test runs on a filtered copy of the table, since some parts can't be damaged by its
 * method. One further test stands outside the table and checks how a position is clamped.
 */
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/PropertySheets.h"
#include "Plugins/PluginTest.h"

namespace {

// The rows are filled by position, so a new flag belongs at the end. Put in the middle, it would
// silently shift the meaning of rows that end in bare booleans.
struct SheetCase
{
    const char* tool;
    const char* caption;
    // In the order of the sheet, because the test compares the joined names: the same tabs in
    // another order fail.
    QStringList tabs;
    /// Otherwise the part has the sheet of a group, which takes any shape.
    bool hasPlugin = true;
    /// Its members have none of their own, so it is broken by taking away the source of its branch instead.
    bool flat = false;
    /// Whose members have no members of their own, so that taking those away leaves its shape.
    bool keepsShape = false;
    /// Its tool is offered only for the models that run on a computer.
    bool onPc = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the tool's name for a failed row
// instead of the raw bytes of the struct.
void PrintTo(const SheetCase& sheet, std::ostream* out)
{
    *out << sheet.tool;
}

class EverySheetTest : public PluginTest, public testing::WithParamInterface<SheetCase>
{
protected:
    // The project has to be switched before the insert, because a tool with onPc set isn't on
    // offer in the default project.
    void InsertTheTool()
    {
        if (GetParam().onPc)
            ShowPcProject();
        Insert(GetParam().tool);
    }
};

TEST_P(EverySheetTest, HasItsPagesAndAnUntouchedOkChangesNothing)
{
    InsertTheTool();
    // Cloned before the sheet opens, so that whatever OK writes back shows up in the comparison at
    // the end.
    const UnitPtr before = Part(0).Clone();

    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Caption(), GetParam().caption);
        // Joined into one string, so that a failure prints both lists in full and the order counts
        // too.
        EXPECT_EQ(user.Tabs().join(", "), GetParam().tabs.join(", "));
        user.VisitTabs(QString("plugin-") + GetParam().tool);
    });

    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_P(EverySheetTest, OkAfterApplyLeavesAMovedPartWhole)
{
    InsertTheTool();
    // The part is pictured before and after the move, so the comparison needs a picture that
    // doesn't depend on where the part stands.
    const QImage before = InEditor(0);

    // The editor pulls a part back inside its picture, 800 pixels wide: the widest, the history event list of 550,
    // still fits here.
    Edit(0, [](CUser& user) { user.VisitTabs().Tab("Position").Type("X", "200").Type("Y", "200").Apply(); });

    EXPECT_EQ(Part(0).GetPosition(), QPoint(200, 200));
    // The editor's clock, and the times in a history's rows, show the present time.
    if (Part(0).GetKind() != PartKind::Clock && Part(0).GetKind() != PartKind::HistoryEventEx) {
        EXPECT_EQ(InEditor(0), before);
    }
}

using PositionPageTest = PluginTest;

// The part is 550 wide in a picture of 800, so its greatest X is 250. X 300 would end at 850 and
// comes back as 250, while X 150 ends at 700 and is kept. The second edit types X alone and must
// leave Y at 200.
TEST_F(PositionPageTest, APlacePastTheEdgeOfThePictureIsPulledBackInside)
{
    Insert("Display Histroy Event");
    // The expected 250 below is 800 less this width, so another width ends the test here rather
    // than failing further down with a misleading position.
    ASSERT_EQ(Part(0).width.value, 550);

    Edit(0, [](CUser& user) { user.Tab("Position").Type("X", "300").Type("Y", "200").Apply(); });
    EXPECT_EQ(Part(0).GetPosition(), QPoint(250, 200));

    Edit(0, [](CUser& user) { user.Tab("Position").Type("X", "150"); });
    EXPECT_EQ(Part(0).GetPosition(), QPoint(150, 200));
}

/// The sheets of the parts whose shape can be broken: those whose members have members of their own.
class EveryShapeTest : public EverySheetTest
{};

TEST_P(EveryShapeTest, RefusesAPartOfAnotherShape)
{
    InsertTheTool();
    // For a flat part the loop below finds nothing to clear, so the damage is done here by
    // deleting the linked source. The cast to a reference throws if a row is marked flat but its
    // part is no CUnitAlter.
    if (GetParam().flat)
        Part(0).DeleteContained(dynamic_cast<CUnitAlter&>(Part(0)).current.link);
    // The direct members stay and lose their own members, so the part keeps its outer list but no
    // longer has the expected depth.
    for (const UnitPtr& child : Part(0).children)
        child->children.clear();
    // Taken after the damage: the last check is that a refusal leaves the broken part as it was,
    // not that it is repaired.
    const UnitPtr before = Part(0).Clone();

    // A plugin that refuses the part still returns true, as it has dealt with it by a message. For
    // a row without a plugin the call returns false and no such message may appear.
    EXPECT_EQ(ShowPluginProperty(Part(0), &View()), GetParam().hasPlugin);

    EXPECT_EQ(LastMessage().contains("isn't built like a part of its kind"), GetParam().hasPlugin);
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

// The booleans after the tabs are hasPlugin, flat, keepsShape and onPc. Buzzer, with false, false,
// true, has a group's sheet and keeps its shape, so it is left out of EveryShapeTest. Alarm
// DataBase, with true, false, false, true, has a plugin and needs the PC project.
const std::vector<SheetCase> kSheets{
    SheetCase{"Text", "Text string", {"Display", "Color", "Position"}},
    SheetCase{"Variational Text", "Variable string", {"Object", "Display", "Font", "Color", "Position"}},
    SheetCase{"Digital Display", "Display Data", {"Object", "Display", "Font", "Color", "Position"}},
    SheetCase{"Alarm Display", "Alarm display", {"Object", "Alarm display", "Range", "Font", "Color", "Position"}},
    SheetCase{"Text Display", "Display ASC", {"Object", "Display", "Font", "Color", "Position"}},
    SheetCase{"Digital Input", "Data Input", {"Object", "Display", "Convert", "Inputs", "Font", "Color", "Position"}},
    SheetCase{"Double-word Input", "Double-word Input", {"Object", "Display", "Inputs", "Font", "Color", "Position"}},
    SheetCase{"Text Input", "ASC Input", {"Object", "Display", "Font", "Color", "Position"}},
    SheetCase{"Date", "Date", {"Display", "Font", "Color", "Position"}},
    SheetCase{"Button", "Button", {"Object", "Operate", "Button", "Color", "Position"}},
    SheetCase{"Set Data", "Setting data", {"Object", "Operate", "Button", "Color", "Position"}},
    SheetCase{"User Input", "User Input", {"Operate", "Button", "Color", "Position"}},
    SheetCase{"Screen Jump", "Screen Jump", {"Operate", "Button", "Color", "Position"}},
    SheetCase{"Window Button", "Window button", {"Operate", "Button", "Color", "Position"}},
    SheetCase{"Event Button", "Event Button", {"Event", "Button", "Color", "Position"}},
    SheetCase{"Lamp", "Lamp", {"Object", "Lamp", "Twinkle", "Color", "Position"}},
    SheetCase{"Lamp Button", "LampButton", {"Object", "General", "Aspect", "Color", "Position"}},
    SheetCase{"Discrete Column Map", "Fold Map", {"Object", "Display", "Color", "Position"}, true, false, true},
    SheetCase{
        "Continue Column Map", "Continue Fold Trend", {"Object", "Display", "Color", "Position"}, true, false, true},
    SheetCase{"Time Trend Control",
              "Time Trend",
              {"Common", "View", "Object", "Trend", "Color", "Position"},
              true,
              false,
              true},
    SheetCase{"XY Curve Ex", "XY Poly Map", {"Graph", "Pick", "Position"}, true, false, true},
    SheetCase{"XY Curve", "XyCurve", {"Coordinates", "Set Curve", "Pick Curve", "Position"}},
    SheetCase{"Real Trend Map", "Real Trend", {"Trend Map", "Color", "Position"}, true, false, true},
    SheetCase{"Histroy Data Map", "Histroy Trend", {"Trend Source", "Display", "Object", "Color", "Font", "Position"}},
    SheetCase{"Sample Save", "Sample Keep Data", {"Object", "Pick", "Save", "Position"}},
    SheetCase{"Sample Export",
              "Export sample data",
              {"Common", "Sample", "Destination", "Save", "Export Control", "Date Time", "Position"}},
    SheetCase{"Dynamic Map", "Dynamic Image", {"Object", "Map", "Position"}, true, true},
    SheetCase{"Valve", "Valve", {"Object", "Valve", "Speed", "Color", "Position"}},
    SheetCase{"Pipe", "Pipe", {"Object", "Aspect", "Speed", "Color", "Position"}},
    SheetCase{"Pump", "Pump", {"Object", "Aspect", "Speed", "Color", "Position"}},
    SheetCase{"Gustor", "Gustor", {"Object", "Aspect", "Speed", "Color", "Position"}},
    SheetCase{"Instrument", "Instrument", {"Object", "Display", "Set", "Color", "Position"}},
    SheetCase{"Retort", "Retort", {"Object", "Range", "manner", "Scale", "Color", "Position"}},
    SheetCase{"Function Button", "Function Button", {"Function", "Button", "Color", "Position"}},
    SheetCase{"Function Field", "Function Field", {"Mode", "Function", "Position"}},
    SheetCase{"Rotate Animal", "Rotate Animal", {"Animation clip", "Animation", "Position"}, true, true},
    SheetCase{"Clock", "Group", {"Object", "Color", "Position"}, false},
    SheetCase{"Motor", "Group", {"Object", "Color", "Position"}, false},
    SheetCase{"Scale", "Group", {"Position"}, false},
    SheetCase{"Bar", "Group", {"Object", "Color", "Position"}, false},
    SheetCase{"Digital Keyboard", "Group", {"Object", "Color", "Position"}, false},
    SheetCase{"ASCII Keyboard", "Group", {"Object", "Color", "Position"}, false},
    SheetCase{"Chinese Input", "Key ", {"Key", "Object", "Position"}, false},
    SheetCase{"Buzzer", "Beep", {"Beep", "Position"}, false, false, true},
    SheetCase{"LCD Light Control", "Background light", {"Object", "Position"}, true, false, true},
    SheetCase{"Call Window", "Call Window", {"Object", "Window", "Position"}, true, false, true},
    SheetCase{"Down Recipe", "Down Recipe", {"Object", "Recipe", "Button", "Color", "Position"}},
    SheetCase{"Up Recipe", "Recipe Up", {"Object", "Recipe", "Button", "Color", "Position"}},
    SheetCase{"Common Grid Control", "Grid Control", {"Object", "Common", "Column", "Position"}},
    SheetCase{"Grid", "Data Grid", {"Object", "Common", "Column", "Position"}},
    SheetCase{"Alarm DataBase", "Data Logger", {"Data Logger", "Position"}, true, false, false, true},
    // The event lists.
    SheetCase{"Display Real Time Event", "Real Event", {"Aspect", "Event", "Color", "Position"}},
    SheetCase{"Display Histroy Event", "Histroy Event", {"Aspect", "Event", "Pick", "Save", "Color", "Position"}},
    SheetCase{"Alarm List", "Data Logger", {"Position"}, false, false, true},
};

// Without this filter a part that keeps its shape would come through the damage unchanged, its
// plugin would have no reason to refuse it, and the shape test would fail for that row.
std::vector<SheetCase> SheetsWhosePartsCanLoseTheirShape()
{
    std::vector<SheetCase> sheets;
    std::ranges::copy_if(kSheets, std::back_inserter(sheets), [](const SheetCase& sheet) { return !sheet.keepsShape; });
    return sheets;
}

// GoogleTest allows only letters, digits and underscores in these names, so "Double-word Input"
// becomes "DoublewordInput". Two tools that differ only in spaces or hyphens would clash, and
// another kind of punctuation needs a further remove.
std::string ToolName(const testing::TestParamInfo<SheetCase>& info)
{
    return QString(info.param.tool).remove(' ').remove('-').toStdString();
}

// Both suites can share the prefix and the name function, because the name of the suite is part of
// the full test name.
INSTANTIATE_TEST_SUITE_P(Tools, EverySheetTest, testing::ValuesIn(kSheets), ToolName);
INSTANTIATE_TEST_SUITE_P(Tools, EveryShapeTest, testing::ValuesIn(SheetsWhosePartsCanLoseTheirShape()), ToolName);

} // namespace
