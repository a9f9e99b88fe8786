/*
 * Takes tools from the toolbar through their whole life: insert the part, set it up in its sheet,
 * run the project on the simulated panel and check what the part does there. A row of kRows holds
 * the tool with its callbacks: prepare builds what the page needs, settings drives the sheet, and
 * works sets registers or touches the part and looks at registers, pixels or files. One
 * parameterised test calls them in that order, saves screenshots, and at last reopens the sheet to
 * see that an untouched OK changes nothing. The callbacks share no state but the fixture passed to
 * them, so the registers a row types into the sheet must match those its works uses.
 */
#include "Content/kit/Style.h"
#include "KeypadSupport/Keypad.h"
#include "PlavEx/display/charts/HistoryTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/parts/UnitActVar.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

#include <QFile>

using namespace std::chrono_literals;
namespace palette = content::palette;

namespace {

// Declared ahead because the two types need each other: the callbacks of ToolRow take the fixture,
// and the fixture is parameterised by ToolRow.
class EveryToolTest;

/// A tool whose part is set up in its sheet and then proved on the panel.
struct ToolRow
{
    // Also names the screenshots and, without spaces and hyphens, the test, so it must be unique
    // among the rows.
    const char* tool;
    /// Changes the main settings of the part through the controls of its sheet.
    CUser::Script settings;
    /// Sets the registers of the panel or touches the part, and finds what the part did.
    std::function<void(EveryToolTest& test, int part)> works;
    /// What the page needs besides the part: a window, a device, a partner.
    std::function<void(EveryToolTest& test)> prepare = {};
    /// The series and model whose toolbar offers the tool, where the default one doesn't.
    std::pair<const char*, const char*> model = {};
};

void PrintTo(const ToolRow& row, std::ostream* out)
{
    *out << row.tool;
}

// The callbacks in kRows are lambdas outside the fixture, so they reach it only through its public
// members. A helper of PluginTest that a new row needs has to be listed here as well.
class EveryToolTest : public PluginTest, public testing::WithParamInterface<ToolRow>
{
public:
    using PluginTest::AddField;
    using PluginTest::AddFunction;
    using PluginTest::AddPickedCurve;
    using PluginTest::AddPlcPort;
    using PluginTest::AddWindow;
    using PluginTest::CountPixels;
    using PluginTest::GridCellMiddle;
    using PluginTest::Insert;
    using PluginTest::IsFilledWith;
    using PluginTest::kBlue;
    using PluginTest::kRed;
    using PluginTest::m_panel;
    using PluginTest::Middle;
    using PluginTest::OnPanel;
    using PluginTest::Part;
    using PluginTest::PickColor;
    using PluginTest::Project;
    using PluginTest::ReadSqlite;
    using PluginTest::Register;
    using PluginTest::SetXyFrame;
    using PluginTest::Tap;
    using PluginTest::Watch;
    using PluginTest::XyPixelOf;

    /// The text of the characters in the registers from `address` on.
    std::string TextAt(int address)
    {
        // Sixteen bytes are eight registers, two characters each. A longer text would be cut off
        // here.
        std::array<uint8_t, 16> bytes{};
        m_panel.Psw().Read(address, bytes);
        // Going through constData makes the copy end at the first zero byte, so registers that are
        // still zero after the text add nothing. Padding with spaces goes in trimmed.
        return QByteArray(QByteArrayView(bytes).toByteArray().constData()).trimmed().toStdString();
    }
};

TEST_P(EveryToolTest, DoesWhatItsSheetSaysOnThePanel)
{
    const ToolRow& row = GetParam();
    // The model decides which tools the toolbar offers, so it is chosen before prepare or the test
    // inserts anything. A row that names none has null pointers here and keeps the default.
    if (row.model.first)
        UseModel(row.model.first, row.model.second);
    // Comes before the insert, so a partner made here is part 0 and the tested part gets a later
    // number. The recipe rows rely on that when they tap part 0.
    if (row.prepare)
        row.prepare(*this);
    const int part = Insert(row.tool, row.settings);
    SaveScreenshot(View(), QString("every-tool-editor-") + row.tool);

    RunOnPanel();
    row.works(*this, part);
    SaveScreenshot(m_panel.Picture(), QString("every-tool-") + row.tool);

    // Also after the download, which places the rings of the parts that place their own.
    const UnitPtr reopened = Part(part).Clone();
    // The empty script touches no control, so a difference afterwards comes from the sheet reading
    // a setting and writing it back differently.
    Edit(part, {});
    EXPECT_TRUE(Part(part).IsEqualTo(*reopened)) << "an untouched OK changes nothing";
}

/// A recipe of three groups of three words from PSW400, sent to the PLC's registers from 4x10.
void ThreeGroupsOfThreeWords(CUser& user)
{
    // The groups are named because the sheet has an Address for the device and another for the
    // recipe data. Both recipe parts use this script, so what one sends to the device the other
    // can fetch. Three groups of three words take up PSW400 to PSW408.
    user.Choose("Equipment Data > Device", "PLC Port")
        .Choose("Equipment Data > ObjType", "4x")
        .Type("Equipment Data > Address", "10");
    user.Type("Recipe data > Address", "400").Type("Recipe data > Single words", "3");
    user.Tab("Recipe").Type("Count", "3");
}

std::vector<int> Words(EveryToolTest& test, int address, int count)
{
    std::vector<int> words;
    for (int word = 0; word < count; ++word)
        words.push_back(test.m_panel.Psw().GetWord(address + word));
    return words;
}

// Each value is cut to 16 bits. The panel isn't stepped, so a part sees the new words at the next
// step or picture.
void SetWords(EveryToolTest& test, int address, const std::vector<int>& words)
{
    for (size_t word = 0; word < words.size(); ++word)
        test.m_panel.Psw().SetWord(address + int(word), uint16_t(words[word]));
}

// The group that a recipe key copies is the number in PSW256.
constexpr int kRecipeGroup = kFirstUserRegister;

/// A pipe, pump or fan whose frames run at its highest speed while PSB300 is on.
void Flowing(CUser& user)
{
    // The first Address is typed on the page the sheet opens with, so it has to come before the
    // change to the Speed tab.
    user.Type("Address", "300").Tab("Speed").Type("Speed", "10");
}

// The first member of Watch's result is the number of changes seen. It must be zero while PSB300
// is off, which also rules out a part that moves regardless of its bit. More than two changes tell
// a running animation from the single redraw that the bit itself causes.
void FlowsWhileItsBitIsOn(EveryToolTest& test, int part)
{
    EXPECT_EQ(test.Watch(part, 10).first, 0);
    test.m_panel.Psb().SetBit(300, true);
    EXPECT_GT(test.Watch(part, 10).first, 2);
}

/// The pixels of an instrument's red pointer; the panel has fewer colours than its red.
int Pointer(const QImage& picture)
{
    int pixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // The comparison adds 0 or 1. A pixel of (200, 40, 40) counts, while (200, 120, 40) is
            // too green and doesn't.
            pixels += pixel.red() > 160 && pixel.green() < 100 && pixel.blue() < 100;
        }
    }
    return pixels;
}

/// The topmost row of the plot in a column of the panel that shows the colour; -1 if none.
int TopOf(EveryToolTest& test, const Rect& plot, int x, ColorRef color)
{
    // Rows count downwards, so a smaller result means a higher value on a chart. For a plot on the
    // panel, the -1 of a missing colour also fails the callers' check that the result lies below
    // plot.top.
    for (int y = plot.top; y < plot.bottom; ++y) {
        if (test.m_panel.Pixel(x, y) == color)
            return y;
    }
    return -1;
}

/// How many rows of a column of the panel show the colour.
int RowsOf(EveryToolTest& test, int x, ColorRef color)
{
    // The picture is fetched for its height alone. The whole column of the panel is counted, not
    // just the part, so the colour mustn't appear above or below the part.
    const QImage picture = test.m_panel.Picture();
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y)
        rows += test.m_panel.Pixel(x, y) == color;
    return rows;
}

/// Whether the colour shows within a pixel of the point.
bool Near(EveryToolTest& test, QPoint point, ColorRef color)
{
    // Looks at the nine pixels of a 3 by 3 square, which absorbs a rounding difference of one
    // pixel between the caller's sum and the drawing.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (test.m_panel.Pixel(point.x() + dx, point.y() + dy) == color)
                return true;
        }
    }
    return false;
}

/// The first event of a list: PSB300, with its message.
void EventOnPsb300(CUser& user)
{
    // The two event lists open different sheets for an event, told apart by their tabs: with an
    // "Infomation" tab the message goes in its Event field, otherwise in Descript on the Event
    // tab. The nested sheet is confirmed within the script.
    user.Tab("Event").Open("Modify", [](CUser& source) {
        source.Choose("ObjType", "PSB").Type("Address", "300");
        // The history's events have an edge, on a page of their own.
        if (source.Tabs().contains("Infomation"))
            source.Tab("Infomation").Type("Event", "Pump stopped");
        else
            source.Tab("Event").Type("Descript", "Pump stopped");
        EXPECT_TRUE(source.Ok());
    });
}

// A row gives the tool, settings, works, prepare and model, in that order. A row that needs a
// model but no preparation must put an empty {} in between. The lambdas capture nothing from
// outside, as they run long after the table is built.
const std::vector<ToolRow> kRows{
    ToolRow{"Function Button",
            [](CUser& user) {
                // Two functions on one button: a single tap has to set PSB300 and copy PSW310 to
                // PSW320, so a button that stops after its first function fails.
                EveryToolTest::AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
                EveryToolTest::AddFunction(user, "Copy register", [](CUser& sheet) {
                    sheet.Type("Source register > Address", "310").Type("Destination register > Address", "320");
                });
            },
            [](EveryToolTest& test, int part) {
                test.m_panel.Psw().SetWord(310, 1234);
                test.Tap(part);
                EXPECT_TRUE(test.m_panel.Psb().GetBit(300));
                EXPECT_EQ(test.m_panel.Psw().GetWord(320), 1234);
            }},
    ToolRow{"Function Field",
            [](CUser& user) {
                // The field has no touch of its own here: it runs its function when PSB310 goes
                // from off to on.
                user.Click("Coil Spring").Open("Coil", EveryToolTest::Register("PSB", 310)).Choose("Edge", "Up edge");
                user.Tab("Function");
                EveryToolTest::AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
            },
            [](EveryToolTest& test, int) {
                // The panel has to see PSB310 off once, so that setting it is a rise. The check
                // after it shows that the function hasn't run by itself.
                test.m_panel.Step();
                EXPECT_FALSE(test.m_panel.Psb().GetBit(300));
                test.m_panel.Psb().SetBit(310, true);
                test.m_panel.Step();
                EXPECT_TRUE(test.m_panel.Psb().GetBit(300));
            }},
    ToolRow{"Variational Text",
            [](CUser& user) {
                user.Type("Address", "300");
                // Red sets the text apart, so that counting red pixels measures the ink of the
                // text alone.
                EveryToolTest::PickColor(user, "Text color", EveryToolTest::kRed);
            },
            [](EveryToolTest& test, int part) {
                std::map<int, int> ink;
                // 0 and 1 are the two states of the text, and 7 stands for a value that has no
                // state.
                for (const int value : {0, 1, 7}) {
                    test.m_panel.Psw().SetWord(300, uint16_t(value));
                    ink[value] = test.CountPixels(test.OnPanel(part), EveryToolTest::kRed);
                }
                // "OFF" has more ink than "ON"; a value without a state shows no text.
                EXPECT_GT(ink[0], ink[1]);
                EXPECT_GT(ink[1], 0);
                EXPECT_EQ(ink[7], 0);
            }},
    ToolRow{"Chinese Input",
            [](CUser& user) { user.Type("Address", "300").Type("Number of registers", "3"); },
            [](EveryToolTest& test, int part) {
                test.Tap(part);
                // The next line uses the edit, so the row can't go on without one. An ASSERT in a
                // lambda leaves only the lambda: the test itself still goes on to reopen the
                // sheet.
                ASSERT_TRUE(test.m_panel.edit);
                // "Tank 12" has seven characters and the three registers hold six, so the last one
                // must be dropped rather than spill into PSW303.
                test.m_panel.edit->finish("Tank 12");
                test.m_panel.Step();
                EXPECT_EQ(test.TextAt(300), "Tank 1") << "three words hold six characters";
            },
            {},
            {"PC", "PC1080"}},
    ToolRow{"Call Window",
            [](CUser& user) {
                user.Type("Address", "320").Tab("Window").Type("Window ID", "5");
                user.Tab("Position").Type("X", "200").Type("Y", "100");
            },
            [](EveryToolTest& test, int) {
                test.m_panel.Step();
                // The window of 100 by 80 is placed at (200, 100), so its middle is (200 + 50, 100
                // + 40), which is (250, 140). Seeing no red there first proves that the window
                // isn't open from the start.
                EXPECT_NE(test.m_panel.Pixel(250, 140), EveryToolTest::kRed);
                test.m_panel.Psb().SetBit(320, true);
                test.m_panel.Step();
                EXPECT_EQ(test.m_panel.Pixel(250, 140), EveryToolTest::kRed);
            },
            [](EveryToolTest& test) {
                // The window has to exist before the part is set up and the project compiled. Its
                // red filling is what the pixel checks look for.
                test.AddWindow(5, {100, 80}, EveryToolTest::kRed);
            }},
    // A PC has no back light: the part is saved, reopened with its bit, compiled and loaded, and the panel runs on.
    ToolRow{"LCD Light Control", [](CUser& user) { user.Type("Address", "321"); },
            [](EveryToolTest& test, int part) {
                EXPECT_EQ(SubPart<CUnitActVar>(test.Part(part), {-1}).address.value, 321);
                test.m_panel.Psb().SetBit(321, true);
                test.m_panel.Step();
                // Compiling and loading have already succeeded at this point. An empty log means
                // that the panel had nothing to report when the bit changed.
                EXPECT_EQ(test.m_panel.LogText(), "");
            }},
    ToolRow{"Buzzer", [](CUser& user) { user.Tab("Beep").Click("Close"); },
            [](EveryToolTest& test, int) {
                // The settings type no address, so the part keeps its default bit, which is
                // kFirstUserRegister.
                test.m_panel.Psb().SetBit(kFirstUserRegister, true);
                test.m_panel.Step();
                test.m_panel.Step();
                EXPECT_TRUE(test.m_panel.beeps.empty()) << "its spring is the bit going off";
                test.m_panel.Psb().SetBit(kFirstUserRegister, false);
                test.m_panel.Step();
                test.m_panel.Step();
                // The bit stays off for two steps and there is still one beep, so it is the change
                // that counts and not the state.
                EXPECT_EQ(test.m_panel.beeps.size(), 1u);
            }},
    // The device's registers are seen through an upload into another group.
    ToolRow{"Down Recipe", ThreeGroupsOfThreeWords,
            [](EveryToolTest& test, int part) {
                // Group 1 is 20, 21, 22 in PSW403 to PSW405. The tap on the tested part sends it
                // to the device, and part 0, the Up Recipe, fetches it back into group 2. PSW406
                // to PSW408 held 30, 31, 32 before, so finding 20, 21, 22 there proves both ways.
                SetWords(test, 400, {10, 11, 12, 20, 21, 22, 30, 31, 32});
                test.m_panel.Psw().SetWord(kRecipeGroup, 1);
                test.Tap(part);
                test.m_panel.Psw().SetWord(kRecipeGroup, 2);
                test.Tap(0);
                EXPECT_EQ(Words(test, 406, 3), (std::vector{20, 21, 22}));
            },
            [](EveryToolTest& test) {
                // The port comes first, because the script that follows chooses "PLC Port" as the
                // recipe's device.
                test.AddPlcPort();
                test.Insert("Up Recipe", ThreeGroupsOfThreeWords);
            }},
    ToolRow{"Up Recipe", ThreeGroupsOfThreeWords,
            [](EveryToolTest& test, int part) {
                SetWords(test, 400, {10, 11, 12, 20, 21, 22, 30, 31, 32});
                // Part 0, the Down Recipe, sends group 2, which is 30, 31, 32, to the device. The
                // tested part then fetches it into group 0. The first three words change from 10,
                // 11, 12 and the other six must stay as they were.
                test.m_panel.Psw().SetWord(kRecipeGroup, 2);
                test.Tap(0);
                test.m_panel.Psw().SetWord(kRecipeGroup, 0);
                test.Tap(part);
                EXPECT_EQ(Words(test, 400, 9), (std::vector{30, 31, 32, 20, 21, 22, 30, 31, 32}));
            },
            [](EveryToolTest& test) {
                test.AddPlcPort();
                test.Insert("Down Recipe", ThreeGroupsOfThreeWords);
            }},
    ToolRow{"Dynamic Map", [](CUser& user) { user.Type("Address", "300"); },
            [](EveryToolTest& test, int part) {
                for (const auto& [value, color] : {std::pair(1, palette::kGood), {3, palette::kDanger}}) {
                    // No step is called between setting the register and taking the picture, so
                    // OnPanel is relied on to show the new value. The same goes for the other rows
                    // that compare pictures around a change of a bit.
                    test.m_panel.Psw().SetWord(300, uint16_t(value));
                    EXPECT_TRUE(EveryToolTest::IsFilledWith(test.OnPanel(part), color)) << value;
                }
            }},
    ToolRow{"Rotate Animal", [](CUser& user) { user.Tab("Animation").Type("ms", "400"); },
            [](EveryToolTest& test, int part) {
                // Four frames in 400 ms: one each 100 ms.
                const auto [changes, pictures] = test.Watch(part, 16);
                // At 100 ms a frame, 8 changes are 800 ms of animation, or two full turns of the
                // four frames. The tolerance of one covers where in a frame the watch begins.
                // Counting the different pictures as well catches an animation that flips between
                // two frames.
                EXPECT_NEAR(changes, 8, 1);
                EXPECT_EQ(pictures, 4);
            }},
    ToolRow{
        "Valve",
        [](CUser& user) {
            // The valve listens to two bits: PSB300 opens it and PSB301 makes it flow. "Address
            // #2" picks the second field with that label on the page.
            user.Type("Valve object > Address", "300").SetChecked("Flow of objects", true).Type("Address #2", "301");
            user.Tab("Speed").Type("Speed", "10");
        },
        [](EveryToolTest& test, int part) {
            // Three states are told apart: closed, open and still, open and flowing. The picture
            // must change on opening, but the repeated changes may start only with the second bit.
            const QImage closed = test.OnPanel(part);
            test.m_panel.Psb().SetBit(300, true);
            EXPECT_NE(test.OnPanel(part), closed);
            EXPECT_EQ(test.Watch(part, 10).first, 0) << "open, without flow";
            test.m_panel.Psb().SetBit(301, true);
            EXPECT_GT(test.Watch(part, 10).first, 2);
        }},
    ToolRow{"Pipe", Flowing, FlowsWhileItsBitIsOn},
    ToolRow{"Pump", Flowing, FlowsWhileItsBitIsOn},
    ToolRow{"Gustor", Flowing, FlowsWhileItsBitIsOn},
    ToolRow{"Instrument", [](CUser& user) { user.Type("Address", "300"); },
            [](EveryToolTest& test, int part) {
                // The pointer leans to the start of the dial at the minimum, to its end at the maximum.
                const auto lean = [&](int value) {
                    // Gives the red pixels of the right half less those of the left half, so a
                    // pointer to the left is negative and one to the right positive. With an odd
                    // width the last column isn't counted: of 101 columns the halves take 0 to 49
                    // and 50 to 99.
                    test.m_panel.Psw().SetWord(300, uint16_t(value));
                    const QImage dial = test.OnPanel(part);
                    const int half = dial.width() / 2;
                    return Pointer(dial.copy(half, 0, half, dial.height()))
                           - Pointer(dial.copy(0, 0, half, dial.height()));
                };
                EXPECT_LT(lean(0), 0);
                EXPECT_GT(lean(100), 0);
            }},
    ToolRow{"Retort", [](CUser& user) { user.Type("Address", "300"); },
            [](EveryToolTest& test, int part) {
                std::vector<int> fluid;
                for (const int level : {0, 50, 100}) {
                    test.m_panel.Psw().SetWord(300, uint16_t(level));
                    fluid.push_back(EveryToolTest::CountPixels(test.OnPanel(part), palette::kAccent));
                }
                // Checked before the proportion, as the tolerance below is a tenth of this
                // difference and would be zero or negative if the level didn't rise.
                EXPECT_LT(fluid[0], fluid[1]);
                // The fluid must grow in proportion to the value. If it gains 1000 pixels from 0
                // to 50, it has to gain 2000 from 0 to 100, give or take 100.
                EXPECT_NEAR(fluid[2] - fluid[0], 2 * (fluid[1] - fluid[0]), (fluid[1] - fluid[0]) / 10);
            }},
    ToolRow{"Motor", [](CUser& user) { user.Tab("Object").Open("Change...", EveryToolTest::Register("PSB", 300)); },
            [](EveryToolTest& test, int part) {
                // Nothing is known about the look of a running motor but that it differs from the
                // stopped one, so the pictures are compared rather than a colour.
                const QImage stopped = test.OnPanel(part);
                test.m_panel.Psb().SetBit(300, true);
                EXPECT_NE(test.OnPanel(part), stopped);
            }},
    ToolRow{"Scale", [](CUser& user) { user.Tab("Position").Type("X", "400").Type("Y", "100"); },
            [](EveryToolTest& test, int part) {
                EXPECT_EQ(test.Part(part).GetPosition(), QPoint(400, 100));
                // The scale has no register to change, so its lines are proved by their colour:
                // more than a hundred slate pixels where the part stands.
                EXPECT_GT(EveryToolTest::CountPixels(test.OnPanel(part), palette::kSlate), 100);
            }},
    // The panel draws the path from its file; here the page loads and shows the numbers at the ends of its axes.
    ToolRow{"Process Orbit",
            [](CUser& user) {
                user.Tab("Orbit").Type("X > Bit Len", "6").Type("X > Float Len", "3");
                user.SetChecked("Set Path", true).Type("File path", "jobs").Type("File name", "plate.nc");
            },
            [](EveryToolTest& test, int part) {
                EXPECT_GT(EveryToolTest::CountPixels(test.OnPanel(part), palette::kSlate), 40);
            },
            {},
            {"RA20", "RA1010"}},
    // A record of PSW300 and the six clock words, once a second into a ring at PFW1200.
    ToolRow{"Sample Save",
            [](CUser& user) {
                // The row is chosen in the list first, because Modify opens the sheet of the
                // chosen one.
                user.Choose("Registers", 0).Open("Modify", EveryToolTest::Register("PSW", 300));
                user.Tab("Pick").Type("Count", "3").Type("Period", "1");
                user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "1200");
            },
            [](EveryToolTest& test, int) {
                test.m_panel.Psw().SetWord(300, 41);
                test.m_panel.Advance(2s);
                // PFW1200 holds the address of the newest record and PFW1202 that of the oldest.
                // The records begin at 1204, after four words of ring data.
                const int head = test.m_panel.Pfw().GetWord(1200);
                EXPECT_EQ(test.m_panel.Pfw().GetWord(1202), 1204) << "the tail";
                EXPECT_GT(head, 1204);
                // A record is one sampled word and six clock words, so the records start at 1204,
                // 1211 and 1218. A head anywhere else would point into the middle of a record.
                EXPECT_EQ((head - 1204) % 7, 0) << "a word and the six clock words a record";
                EXPECT_EQ(test.m_panel.Pfw().GetWord(head), 41);
                // The clock words are binary-coded decimal: the hexadecimal digits spell the year,
                // so the comparison is with 0x2024 and not 2024.
                EXPECT_EQ(test.m_panel.Pfw().GetWord(head + 1), 0x2024) << "its year";
            }},
    ToolRow{
        "Time Trend Control",
        [](CUser& user) { user.Tab("Trend").Choose("Lines", 0).Open("Register", EveryToolTest::Register("PSW", 300)); },
        [](EveryToolTest& test, int part) {
            const Rect plot = SubPart(test.Part(part), {1}).GetRect();
            const ColorRef color = SubPart<CUnitTimeChart>(test.Part(part), {1}).lines.at(0).color;
            // Set before the time runs, so that the samples hold 75 and the line is level where
            // the middle column crosses it.
            test.m_panel.Psw().SetWord(300, 75);
            test.m_panel.Advance(40s);
            // The middle column keeps clear of the ends of the line. On a scale from 0 to 100 in a
            // plot 200 rows high, 75 stands about 50 rows below the top, well above the middle at
            // 100.
            const int top = TopOf(test, plot, plot.left + plot.Width() / 2, color);
            EXPECT_GT(top, plot.top);
            EXPECT_LT(top, plot.top + plot.Height() / 2) << "75 stands in the upper half";
        }},
    ToolRow{"Real Trend Map",
            [](CUser& user) {
                // The line has a sheet of its own, so its register and count are set there and
                // confirmed with its own OK before the outer sheet goes on.
                user.Choose("Lines", 0).Open("Modify", [](CUser& line) {
                    line.Choose("ObjType", "PSW").Type("Address", "300");
                    line.Tab("Trend Map").Type("Count", "10");
                    EXPECT_TRUE(line.Ok());
                });
            },
            [](EveryToolTest& test, int part) {
                const CUnitTrend& line = *test.Part(part).GetChild<CUnitTrend>(0);
                const Rect plot = line.GetRect();
                test.m_panel.Psw().SetWord(300, 80);
                test.m_panel.Advance(12s);
                // The colour is read from the line itself, so the check doesn't depend on the
                // default colour of a new line.
                const int top = TopOf(test, plot, plot.left + plot.Width() / 2, line.color.value);
                EXPECT_GT(top, plot.top);
                EXPECT_LT(top, plot.top + plot.Height() / 2) << "80 stands in the upper half";
            }},
    ToolRow{"XY Curve Ex",
            [](CUser& user) {
                user.Tab("Graph").Click("Point");
                user.Tab("Pick").Open("XY Data Address", EveryToolTest::Register("PSW", 400)).Type("Data Count", "2");
            },
            [](EveryToolTest& test, int part) {
                // The words are taken in pairs of X and Y, so a data count of 2 covers four
                // registers: the points (20, 80) and (60, 30).
                SetWords(test, 400, {20, 80, 60, 30});
                test.m_panel.Step();
                const auto& curve = SubPart<CUnitXyCurveEx>(test.Part(part), {1});
                const Rect area = curve.GetRect();
                // Turns chart units from 0 to 100 into a pixel. In an area 201 wide, X 20 is 200 *
                // 20 / 100, or 40 pixels from the left. Y is taken from the bottom, as rows count
                // downwards.
                const auto at = [&](int x, int y) {
                    return test.m_panel.Pixel(area.left + (area.Width() - 1) * x / 100,
                                              area.bottom - (area.Height() - 1) * y / 100);
                };
                EXPECT_EQ(at(20, 80), curve.pointColor.value);
                EXPECT_EQ(at(60, 30), curve.pointColor.value);
                // (40, 55) is halfway between the two points, where a joining line would pass, so
                // another colour there shows that "Point" draws no line.
                EXPECT_NE(at(40, 55), curve.pointColor.value) << "points alone";
            }},
    ToolRow{"Discrete Column Map",
            [](CUser& user) {
                user.Choose("Display Object Table", 0).Open("Modify", EveryToolTest::Register("PSW", 400));
                // The full scale of 1000 sets the expected heights: 1000 fills the area and 500
                // fills half of it.
                user.Tab("Display").Click("Column").Type("Full", "1000");
                EveryToolTest::PickColor(user, "Fold color", EveryToolTest::kRed);
            },
            [](EveryToolTest& test, int part) {
                const Rect area = SubPart(test.Part(part), {2}).GetRect();
                // Ten pixels in from the left edge, which must fall inside the first column. If
                // the columns move or get narrower, the counts below drop to zero.
                const int x = area.left + 10;
                test.m_panel.Psw().SetWord(400, 1000);
                test.m_panel.Step();
                EXPECT_NEAR(RowsOf(test, x, EveryToolTest::kRed), area.Height(), 2);
                test.m_panel.Psw().SetWord(400, 500);
                test.m_panel.Step();
                EXPECT_NEAR(RowsOf(test, x, EveryToolTest::kRed), area.Height() / 2, 2);
            }},
    ToolRow{"Continue Column Map",
            [](CUser& user) {
                user.Tab("Object").Type("Address", "500");
                // Three registers from PSW500 are drawn, so PSW501 is the point in the middle of
                // the three.
                user.Tab("Display").Type("Number", "3");
            },
            [](EveryToolTest& test, int part) {
                const Rect area = SubPart(test.Part(part), {2}).GetRect();
                const ColorRef color = SubPart<CUnitTrend>(test.Part(part), {2}).color.value;
                // The points are spread between margins of 10 pixels on both sides. In an area 220
                // wide that leaves 200, and the second of three points stands at 10 + 100, or 110
                // from the left.
                const int middle = area.left + 10 + (area.Width() - 20) / 2;
                test.m_panel.Step();
                const int before = TopOf(test, area, middle, color);
                test.m_panel.Psw().SetWord(501, 100);
                test.m_panel.Step();
                const int after = TopOf(test, area, middle, color);
                // Needed beside the next check: a line that has vanished gives -1, which is less
                // than an earlier row and would pass there as a rise.
                EXPECT_NE(after, -1);
                EXPECT_TRUE(before == -1 || after < before) << "the second register, PSW501, rises";
            }},
    ToolRow{"Sample Export",
            [](CUser& user) {
                // Room for two records, one a second, so the two values set below fill the store
                // exactly.
                user.Type("Storge Size", "2").Type("Period", "1");
                user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                    column.Open("Sample object", EveryToolTest::Register("PSW", 300));
                    EXPECT_TRUE(column.Ok());
                });
                user.Tab("Destination").Type("Path/File", "table.csv");
                user.Tab("Export Control")
                    .SetChecked("Real time export", true)
                    .Open("Real time export register", EveryToolTest::Register("PSB", 500));
                user.Tab("Date Time").SetChecked("Date Time", false);
            },
            [](EveryToolTest& test, int) {
                // Each value is held for a full second, so that one sample falls on 41 and the
                // next on 42.
                test.m_panel.Psw().SetWord(300, 41);
                test.m_panel.Advance(1s);
                test.m_panel.Psw().SetWord(300, 42);
                test.m_panel.Advance(1s);
                // The export starts with this bit, so it is set after both records are in. The
                // short advance gives the panel time to notice it and write the file, but not to
                // take another sample.
                test.m_panel.Psb().SetBit(500, true);
                test.m_panel.Advance(100ms);
                QFile file(test.m_panel.DataFolder() + "/Storage/0/table.csv");
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // Trimming the whole file first removes the last line break, which would otherwise
                // give an empty fourth line. The lines are trimmed again below, so that a carriage
                // return doesn't spoil endsWith.
                const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
                // An ASSERT, because the lines are read by index below.
                ASSERT_EQ(lines.size(), 3) << "the title row and two records";
                EXPECT_TRUE(lines[1].trimmed().endsWith("41")) << lines[1].toStdString();
                EXPECT_TRUE(lines[2].trimmed().endsWith("42")) << lines[2].toStdString();
            }},
    // Touching the cell of row 2, column 2 opens the keypad, whose Enter writes the register of that cell.
    ToolRow{"Common Grid Control",
            [](CUser& user) {
                user.Tab("Object").Choose("ObjType", "PSW").Type("Address", "300");
                user.Tab("Common").Type("Total Rows", "4").Type("Visible lines", "4");
                user.Tab("Column").SetChecked("modifiable", true);
            },
            [](EveryToolTest& test, int part) {
                SetWords(test, 300, {10, 11, 12, 13, 14, 15, 16, 17});
                test.m_panel.Step();
                // The cell is counted from 0, so 1, 1 is row 2, column 2. The registers run along
                // the rows with two columns each, so the cell belongs to 300 + 1 * 2 + 1, which is
                // PSW303.
                test.m_panel.Tap(EveryToolTest::GridCellMiddle(test.Part(part), 1, 1));
                // The carriage return stands for the Enter key. The full comparison that follows
                // also shows that no neighbouring register was written.
                kestrum::TypeOnKeypad(test.m_panel, test.Project(), "77\r");
                test.m_panel.Step();
                EXPECT_EQ(Words(test, 300, 8), (std::vector{10, 11, 12, 77, 14, 15, 16, 17}));
            }},
    // Two word columns of four records from PSW300, two shown: a shown register changes the grid, a hidden one not.
    ToolRow{"Grid",
            [](CUser& user) {
                user.Tab("Object").Choose("ObjType", "PSW").Type("Address", "300");
                user.Tab("Common").Type("Total Rows", "4").Type("Visible lines", "2");
            },
            [](EveryToolTest& test, int part) {
                SetWords(test, 300, {10, 11, 12, 13, 14, 15, 16, 17});
                const QImage first = test.OnPanel(part);
                // With two columns a record, PSW303 is the second column of the second record and
                // the last cell shown. PSW304 begins the third record, the first one out of sight.
                SetWords(test, 303, {99});
                const QImage changed = test.OnPanel(part);
                EXPECT_NE(changed, first) << "the second column of the second record";
                SetWords(test, 304, {99});
                EXPECT_EQ(test.OnPanel(part), changed) << "the third record isn't shown";
            }},
    // The cursor's current data copies the record at the cursor.
    ToolRow{"Histroy Data Map",
            [](CUser& user) {
                user.Choose("Sources", 0).Open("Modify", [](CUser& source) {
                    source.Choose("ObjType", "PSW").Type("Address", "300");
                    EXPECT_TRUE(source.Ok());
                });
                user.Tab("Display").Type("Page Data", "10").Type("Total Data", "30");
                user.SetChecked("Current Data", true).Open("First Address", EveryToolTest::Register("PSW", 400));
            },
            [](EveryToolTest& test, int part) {
                // Twelve seconds are more than the 10 records of a page, so the line reaches
                // across the middle of the plot where it is looked for.
                for (int second = 0; second < 12; ++second) {
                    test.m_panel.Psw().SetWord(300, 50);
                    test.m_panel.Advance(1s);
                }
                test.m_panel.Step();
                // PSW400 isn't written by the test, so a 50 there can only have come from the
                // record at the cursor.
                EXPECT_EQ(test.m_panel.Psw().GetWord(400), 50);
                const CUnitTrend& line = *historytrend::Lines(test.Part(part)).at(0);
                const Rect box = line.GetRect();
                EXPECT_TRUE(Near(test, {box.left + box.Width() / 2, box.bottom - box.Height() / 2}, line.color.value))
                    << "50 in the middle of the plot";
            }},
    ToolRow{"XY Curve",
            [](CUser& user) {
                EveryToolTest::SetXyFrame(user);
                // The curve takes X from PSW100 and Y from PSW101, and keeps the last two points.
                EveryToolTest::AddPickedCurve(user, 100, 101, 2);
            },
            [](EveryToolTest& test, int part) {
                // A step after each point lets the curve pick it up before the next one overwrites
                // the same two registers. The third point pushes out the first, so (10, 10) must
                // be gone.
                for (const XyPoint point : {XyPoint{10, 10}, {40, 20}, {80, 40}}) {
                    SetWords(test, 100, {point.x, point.y});
                    test.m_panel.Step();
                }
                test.m_panel.Step();
                // The first member of the part at this path is the curve. The cast to a reference
                // throws if the layout changes, instead of giving a null pointer.
                const auto& curve = dynamic_cast<const CUnitXyCurve&>(*SubPart(test.Part(part), {7}).children.at(0));
                const auto shows = [&](XyPoint point) {
                    const QPoint pixel = EveryToolTest::XyPixelOf(curve, point);
                    return test.m_panel.Pixel(pixel.x(), pixel.y()) == curve.color.value;
                };
                EXPECT_TRUE(shows({40, 20}));
                EXPECT_TRUE(shows({80, 40}));
                EXPECT_FALSE(shows({10, 10})) << "older than the last two";
            }},
    // The list shows the message of an event while its bit is on.
    ToolRow{"Display Real Time Event", EventOnPsb300,
            [](EveryToolTest& test, int part) {
                const QImage none = test.OnPanel(part);
                test.m_panel.Psb().SetBit(300, true);
                EXPECT_NE(test.OnPanel(part), none);
                test.m_panel.Psb().SetBit(300, false);
                // Equality with the first picture means that the row has gone completely, so
                // nothing else in the list may change over time.
                EXPECT_EQ(test.OnPanel(part), none);
            }},
    // The history keeps the event after its bit has gone off again.
    ToolRow{"Display Histroy Event", EventOnPsb300,
            [](EveryToolTest& test, int part) {
                const QImage none = test.OnPanel(part);
                test.m_panel.Psb().SetBit(300, true);
                // The panel runs with the bit on before it is cleared. Setting and clearing it
                // between two steps would leave no event to record.
                test.m_panel.Advance(1s);
                test.m_panel.Psb().SetBit(300, false);
                test.m_panel.Advance(1s);
                EXPECT_NE(test.OnPanel(part), none);
            }},
    // Its sheet is a position page: the alarms are those of the project.
    ToolRow{"Alarm List", [](CUser& user) { user.Tab("Position").Type("X", "300").Type("Y", "200"); },
            [](EveryToolTest& test, int part) {
                EXPECT_EQ(test.Part(part).GetPosition(), QPoint(300, 200));
                const QImage none = test.OnPanel(part);
                // The row sets up no alarm of its own: it relies on the project having one on the
                // bit kFirstUserRegister.
                test.m_panel.Psb().SetBit(kFirstUserRegister, true);
                EXPECT_NE(test.OnPanel(part), none);
                test.m_panel.Psb().SetBit(kFirstUserRegister, false);
                EXPECT_EQ(test.OnPanel(part), none);
            }},
    // A rise of its bit writes a row of its register into its table.
    ToolRow{"Alarm DataBase",
            [](CUser& user) {
                user.Type("Server", "localhost").Type("DataBase", "Plant");
                user.Choose("Tables", 0).Open("Modify", [](CUser& item) {
                    // PSB500 is the trigger of this table and PSW300 the register its field
                    // records, so the values set in works must use these two.
                    item.Choose("ObjType", "PSB").Type("Address", "500");
                    item.Tab("Data Logger Item").Type("Alarm Name", "Levels");
                    EveryToolTest::AddField(item, "Level", "WORD", 2, 300);
                    EXPECT_TRUE(item.Ok());
                });
            },
            [](EveryToolTest& test, int) {
                // The register is filled before its bit rises, as the row written at the rise
                // holds the value of that moment.
                test.m_panel.Psw().SetWord(300, 41);
                test.m_panel.Psb().SetBit(500, true);
                test.m_panel.Advance(100ms);
                // The columns come back separated by bars, and section takes the text before the
                // first one. The other columns aren't compared.
                EXPECT_EQ(test.ReadSqlite("Levels").section('|', 0, 0), "41");
            },
            {},
            {"PC", "PC1080"}},
};

// Spaces and hyphens go because GoogleTest doesn't accept them: "Function Button" gives the test
// that ends in FunctionButton.
std::string RowName(const testing::TestParamInfo<ToolRow>& info)
{
    return QString(info.param.tool).remove(' ').remove('-').toStdString();
}

// Makes one test per row, so a failing tool doesn't stop the others and can be run alone by its
// name.
INSTANTIATE_TEST_SUITE_P(Tools, EveryToolTest, testing::ValuesIn(kRows), RowName);

} // namespace
