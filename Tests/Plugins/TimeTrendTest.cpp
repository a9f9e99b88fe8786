/*
 * Sets up a time trend in its property sheet, reads back what the sheet stored, then runs the
 * project on a test panel and looks for the curve's colour in the drawn plot. The records come
 * from a sampler attached to the trend or, under "full stop", from a table that registers, a
 * recipe or a user's code fills. The ring tests follow the head pointer, which moves on by one
 * record's length for each sample. The helpers look at part 0, so a test inserts its trend before
 * other parts.
 */
#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/shell/Simulator.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

namespace {

class TimeTrendTest : public PluginTest
{
protected:
    CUnitTimeChart& Chart() { return SubPart<CUnitTimeChart>(Part(0), {1}); }

    // Lists the addresses in the order of the record, clock words included. The trend must be
    // sampling: the attached part is dereferenced at once, and a trend on "full stop" has none.
    std::vector<int> Sampled()
    {
        std::vector<int> addresses;
        for (const STRUCT_DATA& member : ring::CSampler(*Part(0).GetFirstAttachedPart()).Record().members)
            addresses.push_back(member.value.link.GetContainUnit<CUnitActVar>()->address.value);
        return addresses;
    }

    /// The rows of the plot in which a colour shows, in its middle column or `across` of its width.
    std::vector<int> Rows(ColorRef color, double across = 0.5)
    {
        const Rect plot = Chart().GetRect();
        std::vector<int> rows;
        // Rows are gathered from the top down, so front() is the highest one. `across` has to stay
        // below 1 to keep the column inside the plot.
        for (int y = plot.top; y < plot.bottom; ++y) {
            if (m_panel.Pixel(plot.left + int(plot.Width() * across), y) == color)
                rows.push_back(y);
        }
        return rows;
    }

    static constexpr const char* kTool = "Time Trend Control";
};

TEST_F(TimeTrendTest, ATrendFromTheToolbarDrawsTwoSampledRegisters)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Trend").Choose("Lines", 0).Open("Register", Register("PSW", 300));
        user.Open("Batch Add", [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "1").Ok()); });
    });
    // The batch of one adds 301 after 300; with the six clock words a record has eight words.
    EXPECT_EQ(Sampled(), (std::vector{300, 301, 30, 31, 32, 33, 34, 35}));
    ASSERT_EQ(Chart().lines.size(), 2u);
    Chart().lines[1].color = kRed;

    RunOnPanel();
    m_panel.Psw().SetWord(300, 75);
    m_panel.Psw().SetWord(301, 25);
    // Forty seconds of records fill the 30 s window, so both lines reach the middle column.
    m_panel.Advance(40s);
    SaveScreenshot(m_panel.Picture(), "time-trend-from-toolbar");
    const std::vector<int> high = Rows(Chart().lines[0].color);
    const std::vector<int> low = Rows(kRed);
    ASSERT_FALSE(high.empty());
    ASSERT_FALSE(low.empty());
    EXPECT_LT(high.front(), low.front());
}

TEST_F(TimeTrendTest, AnOkWithoutTimeLabelsKeepsTheFirstOneHidden)
{
    Insert(kTool);
    // With no labelled marks the first label remains as child 1 and is merely hidden, so a later
    // OK can show it again.
    Edit(0, [](CUser& user) { user.Tab("View").Type("Scale Section", "0"); });
    ASSERT_NE(Part(0).GetChild<CUnitText>(1), nullptr);
    EXPECT_FALSE(Part(0).GetChild(1)->visible);
    Edit(0, [](CUser& user) { user.Tab("View").Type("Scale Section", "2").Type("Time Section", "4"); });
    EXPECT_TRUE(Part(0).GetChild(1)->visible);
    // Marks 0, 2 and 4, then the six labels of the value axis.
    EXPECT_EQ(Part(0).children.size(), 1u + 3u + 6u);
}

TEST_F(TimeTrendTest, TheTimeFieldsStayOneRun)
{
    Insert(kTool);
    ASSERT_EQ(Chart().timeLabelFlags, 0x07u) << "second, minute and hour";
    Edit(0, [](CUser& user) {
        user.Tab("View");
        const auto click = [&user](const char* field, bool checked) {
            user.Click(field);
            EXPECT_EQ(user.IsChecked(field), checked) << field;
        };
        // The chosen fields must stay neighbours, with at least one left. Taking Minute out of
        // second, minute and hour would leave a gap, and Year does not adjoin Hour, so both clicks
        // change nothing. Dropping Second and adding Day puts Hour in the middle, where it stays.
        // Once Minute and Day are gone, Hour is the last field and cannot go either.
        click("Minute", true);
        click("Year", false);
        click("Second", false);
        click("Day", true);
        click("Hour", true);
        click("Minute", false);
        click("Day", false);
        click("Hour", true);
    });
    // Second, minute and hour take the bits 0x01, 0x02 and 0x04, so this is the hour alone.
    EXPECT_EQ(Chart().timeLabelFlags, 0x04u);
}

TEST_F(TimeTrendTest, APeriodThatNeverSamplesOrOverflowsIsRefused)
{
    Insert(kTool);
    Edit(0, [](CUser& user) {
        // One day is 86400 seconds, more than the 65535 that a 16-bit word holds. The sheet stays
        // open after the refusal, and the unit goes back to seconds so that it can be closed.
        user.Type("Period", "1").Choose("Period unit", "Day");
        EXPECT_FALSE(user.Ok());
        user.Choose("Period unit", "Second");
    });
}

TEST_F(TimeTrendTest, ATriggeredTrendTakesARecordAtEachRiseOfItsBit)
{
    Insert(kTool, [](CUser& user) {
        user.Click("Pick Feel").Open("Trigger", Register("PSB", 300));
        user.Tab("Trend").Choose("Lines", 0).Open("Register", Register("PSW", 300));
    });
    EXPECT_EQ(Chart().samplingMode, SamplingMode::Triggered);
    RunOnPanel();
    // The word at the base address is the ring's head, read anew at each call.
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    const int empty = head();
    m_panel.Advance(3s);
    EXPECT_EQ(head(), empty) << "no record without a rise";
    for (const int value : {20, 80}) {
        // The value is set before the bit, so the record taken at the rise holds it. The bit stays
        // on for two seconds and still gives one record, and it has to fall before it can rise
        // again.
        m_panel.Psw().SetWord(300, uint16_t(value));
        m_panel.Psb().SetBit(300, true);
        m_panel.Advance(2s);
        m_panel.Psb().SetBit(300, false);
        m_panel.Advance(2s);
    }
    // One line and six clock words make 7 words a record, so two rises move the head by 14.
    EXPECT_EQ(head(), empty + 2 * 7);
    SaveScreenshot(m_panel.Picture(), "time-trend-triggered");
    // The window begins with the oldest record, and the records lie four seconds apart on its 30.
    EXPECT_FALSE(Rows(Chart().lines[0].color, 0.07).empty());
    // Four of 30 seconds end at 0.13 of the width: 0.07 lies between the two records, and the
    // middle lies past them.
    EXPECT_TRUE(Rows(Chart().lines[0].color, 0.5).empty());
}

TEST_F(TimeTrendTest, WithoutSamplingTheTrendDrawsTheTableThatTheProjectFills)
{
    Insert(kTool, [](CUser& user) {
        user.Click("full stop");
        // Nothing is sampled, so there is no ring for the editor to place, nor registers to sample.
        EXPECT_FALSE(user.Tab("Object").IsEnabled("Auto locate"));
        EXPECT_FALSE(user.Tab("Trend").IsEnabled("Register"));
    });
    EXPECT_EQ(Part(0).saveMode, 0);
    EXPECT_EQ(Part(0).GetAttachedCount(), 0);
    EXPECT_EQ(Chart().storageMode, StorageMode::FullStop);
    RunOnPanel();
    // Each record is the value, then hour, minute and second since the record before.
    const int base = Chart().baseAddress.value;
    // Ten records five seconds apart span more than the 30 s window, so the middle column is
    // drawn.
    for (int record = 0; record < 10; ++record) {
        m_panel.Psw().SetWord(base + 4 * record, 60);
        m_panel.Psw().SetWord(base + 4 * record + 3, 5);
    }
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-table");
    const std::vector<int> rows = Rows(Chart().lines[0].color);
    ASSERT_FALSE(rows.empty());
    const Rect plot = Chart().GetRect();
    // On the range of 0 to 100, 60 lies at 0.6 of the height above a margin of five rows: in a
    // plot 205 rows high that is 5 + 0.6 * 200 = 125 rows above its bottom. Three rows either way
    // are accepted.
    EXPECT_NEAR(rows.front(), plot.bottom - 5 - 0.6 * (plot.Height() - 5), 3);
}

TEST_F(TimeTrendTest, ATableThatThePlcKeepsIsDrawnAndASampledRingStaysInThePanel)
{
    AddPlcPort();
    const auto plcTable = [](CUser& user) {
        user.Click("full stop").Tab("Object").Choose("Device", "PLC Port").Choose("ObjType", "4x");
        user.Type("Address", "10");
    };
    const int trend = Insert(kTool, [&](CUser& user) {
        plcTable(user);
        // The catalogue's range of 4x ends at 65535.
        user.Type("Address", "65530");
        // From 65530 there is room for one record of four words, up to 65533; the next would end
        // at 65537. The sheet stays open and takes the address 10 instead.
        EXPECT_FALSE(user.Ok());
        user.Tab("Object").Type("Address", "10");
    });
    EXPECT_EQ(LastMessage(), "The ring of records runs past the last register of its area!");
    const auto* head = Chart().head.link.GetContainUnit<CUnitActVar>();
    const auto* tail = Chart().tail.link.GetContainUnit<CUnitActVar>();
    ASSERT_TRUE(head && tail);
    EXPECT_FALSE(head->IsInternal());
    EXPECT_EQ(std::tuple(head->address.value, tail->address.value, tail->linkIndex),
              std::tuple(10, 12, head->linkIndex));

    // The PLC's table, which a recipe fills from PSW400: each record the value, then hour, minute and second since the
    // record before.
    const int key = Insert("Down Recipe", [](CUser& user) {
        // The recipe writes 40 words, ten records of four, from PSW400 to 4x10, where the table
        // begins.
        user.Choose("Equipment Data > Device", "PLC Port")
            .Choose("Equipment Data > ObjType", "4x")
            .Type("Equipment Data > Address", "10");
        user.Type("Recipe data > Address", "400").Type("Recipe data > Single words", "40");
        user.Tab("Recipe").Type("Count", "1");
    });
    Part(key).MoveTo({500, 300});
    RunOnPanel();
    for (int record = 0; record < 10; ++record) {
        m_panel.Psw().SetWord(400 + 4 * record, 60);
        m_panel.Psw().SetWord(400 + 4 * record + 3, 5);
    }
    m_panel.Psw().SetWord(kFirstUserRegister, 0);
    EXPECT_TRUE(Rows(Chart().lines[0].color).empty()) << "an empty table";
    Tap(key);
    // The words go out to the PLC and have to be read back before they can be drawn, so the panel
    // runs on for half a second.
    m_panel.Advance(500ms);
    SaveScreenshot(m_panel.Picture(), "time-trend-plc-table");
    const std::vector<int> rows = Rows(Chart().lines[0].color);
    ASSERT_FALSE(rows.empty());
    const Rect plot = Chart().GetRect();
    EXPECT_NEAR(rows.front(), plot.bottom - 5 - 0.6 * (plot.Height() - 5), 3);

    // Sampling again, the ring returns to the panel's own registers.
    Edit(trend, [](CUser& user) {
        user.Click("rotate overwrite").Tab("Object");
        EXPECT_EQ(user.Text("ObjType"), "PSW");
    });
    EXPECT_TRUE(Chart().head.link.GetContainUnit<CUnitActVar>()->IsInternal());
}

TEST_F(TimeTrendTest, ATableThatACodePartFillsIsDrawn)
{
    Insert(kTool, [](CUser& user) { user.Click("full stop"); });
    // The address has to be known before the code is built, where arg puts it in both places of
    // %1.
    const int base = Chart().baseAddress.value;
    // Each record is the value, then hour, minute and second since the record before.
    const QString code =
        QString("for (int r = 0; r < 10; ++r) { PSW(%1 + 4 * r) = 60; PSW(%1 + 4 * r + 3) = 5; }").arg(base);
    const int key = Insert("Function Button", [&code](CUser& user) {
        user.Choose("All", "User code").Click("Add");
        user.Open("Modify", [&code](CUser& sheet) {
            sheet.Type("Name", "Fill").Type("Code", code);
            EXPECT_TRUE(sheet.Ok());
        });
    });
    SaveAndReopen();
    const std::optional<RunData> data = PrepareRunData(Project(), RunMode::Offline);
    ASSERT_TRUE(data && data->hasCodeLibrary);
    // The compiled code is a library beside the run data, so it is put into the panel's data
    // folder before the panel starts. QFile::copy does not overwrite, so a library already there
    // would fail the test.
    ASSERT_TRUE(QFile::copy(data->dataFolder + "/StdMacro.so", m_panel.DataFolder() + "/StdMacro.so"));
    m_panel.Start(FileBytes(data->dataFolder + "/RunData.vom"));
    m_panel.Step();
    EXPECT_TRUE(Rows(Chart().lines[0].color).empty()) << "an empty table";
    Tap(key);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-table-of-code");
    const std::vector<int> rows = Rows(Chart().lines[0].color);
    ASSERT_FALSE(rows.empty());
    const Rect plot = Chart().GetRect();
    EXPECT_NEAR(rows.front(), plot.bottom - 5 - 0.6 * (plot.Height() - 5), 3);
}

TEST_F(TimeTrendTest, AStoppingTrendKeepsItsFirstRecordsOnceTheRingIsFull)
{
    Insert(kTool, [](CUser& user) { user.Type("Storage Size", "3").Click("Stop"); });
    Edit(0, [](CUser& user) { EXPECT_TRUE(user.IsChecked("Stop")); });
    RunOnPanel();
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    const int first = m_panel.Psw().GetWord(Chart().baseAddress.value + ring::kTailOffset);
    m_panel.Advance(10s);
    // Three records in four slots, and then no more.
    EXPECT_EQ(head(), first + 3 * 7);
    // The tail has not moved, so the oldest record is still in the ring; overwriting would have
    // moved it on.
    EXPECT_EQ(m_panel.Psw().GetWord(Chart().baseAddress.value + ring::kTailOffset), first);
}

TEST_F(TimeTrendTest, ARingThatTheUserPlacesInPfwStopsThereAndTheTimeLabelsTakeTheirColour)
{
    Insert(kTool);
    const int words = timetrend::RecordBlock(Chart()).count;
    // Each change of mode gets an edit of its own, so the first is stored before the second turns
    // it back.
    Edit(0, [](CUser& user) { user.Click("full stop"); });
    Edit(0, [](CUser& user) { user.Click("rotate overwrite"); });
    EXPECT_EQ(timetrend::RecordBlock(Chart()).count, words) << "six clock words again";

    Edit(0, [](CUser& user) {
        user.Type("Storage Size", "3").Click("Stop");
        user.Tab("Object").SetChecked("Auto locate", false).Choose("ObjType", "PFW").Type("Address", "2000");
        PickColor(user, "Time Label Color", kRed);
    });
    EXPECT_EQ(Chart().baseAddress.value, 2000);
    EXPECT_EQ(Part(0).saveMode, 0);
    for (int label = 1; label <= timetrend::TimeLabelCount(Chart()); ++label)
        EXPECT_EQ(Part(0).GetChild<CUnitText>(label)->foreColor.value, kRed) << label;
    RunOnPanel();
    m_panel.Advance(10s);
    EXPECT_EQ(m_panel.Pfw().GetWord(2002), 2004);
    // With the pointers in 2000 and 2002 the records start at 2004, and three of seven words bring
    // the head to 2025.
    EXPECT_EQ(m_panel.Pfw().GetWord(2000), 2004 + 3 * 7) << "three records, and then no more";
}

TEST_F(TimeTrendTest, ARingPlacedInPfwAfterTheUsersWholeAreaIsReached)
{
    Insert(kTool, [](CUser& user) { user.Tab("Object").SetChecked("Auto locate", true).Choose("ObjType", "PFW"); });
    const int words = timetrend::RecordBlock(Chart()).count;
    RunOnPanel();
    // A pointer of 65540 cut to 16 bits would be 4, so a record written through it could land on
    // the user's words here. The mark is read back below to show that this word was left alone.
    m_panel.Pfw().SetWord(4, 0x5A5A);
    m_panel.Advance(3s);
    // After the user's 65,536 words, beyond what one word can point at.
    constexpr uint32_t kRecords = 65536 + 4;
    const uint32_t head = m_panel.Pfw().GetDWord(65536);
    EXPECT_EQ(m_panel.Pfw().GetDWord(65536 + 2), kRecords);
    EXPECT_GE(head, kRecords + 2 * words);
    // The head moves by whole records, so its distance from the first slot is a multiple of the
    // record's length.
    EXPECT_EQ((head - kRecords) % words, 0U) << head;
    EXPECT_EQ(m_panel.Pfw().GetWord(4), 0x5A5A);
    // A ring set up anew by the load would have its head back near kRecords, below the value read
    // before.
    m_panel.Load();
    m_panel.Step();
    EXPECT_GE(m_panel.Pfw().GetDWord(65536), head) << "kept over a restart";
}

TEST_F(TimeTrendTest, ThePickCtrlBitStopsAndStartsTheSampling)
{
    Insert(kTool, [](CUser& user) {
        user.SetChecked("Pick Ctrl", true).Open("Pick Ctrl register", Register("PSB", 300));
        EXPECT_FALSE(user.IsEnabled("Trigger"));
    });
    Edit(0, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Pick Ctrl"));
        EXPECT_EQ(user.Text("Pick Ctrl register"), "PSB300");
    });
    RunOnPanel();
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    m_panel.Advance(3s);
    const int idle = head();
    EXPECT_EQ(idle, m_panel.Psw().GetWord(Chart().baseAddress.value + ring::kTailOffset)) << "nothing while it is off";
    m_panel.Psb().SetBit(300, true);
    m_panel.Advance(3s);
    const int sampled = head();
    // A lower bound is enough here, as the exact count depends on whether a record is taken as
    // soon as the bit turns on.
    EXPECT_GE(sampled, idle + 3 * 7);
    m_panel.Psb().SetBit(300, false);
    m_panel.Advance(3s);
    EXPECT_EQ(head(), sampled) << "and nothing once it is off again";
}

TEST_F(TimeTrendTest, ARegisterCanGiveThePeriod)
{
    Insert(kTool, [](CUser& user) {
        user.SetChecked("Variable Mode", true).Open("Variable Mode register", Register("PSW", 400));
        EXPECT_FALSE(user.IsEnabled("Stop"));
    });
    Edit(0, [](CUser& user) { EXPECT_TRUE(user.IsChecked("Variable Mode")); });
    RunOnPanel();
    m_panel.Psw().SetWord(400, 3);
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    m_panel.Advance(1s);
    const int first = head();
    // Between seconds 1 and 7 samples fall at 3 and 6, which moves the head by 2 * 7 = 14 words.
    m_panel.Advance(6s);
    EXPECT_EQ(head(), first + 2 * 7) << "a record every three seconds";
    // Eight records over 21 s of the 30 s window, spaced by their time and not as eight of a 1 s period.
    m_panel.Psw().SetWord(256, 80);
    m_panel.Advance(15s);
    SaveScreenshot(m_panel.Picture(), "time-trend-variable-period");
    EXPECT_FALSE(Rows(Chart().lines[0].color, 0.6).empty());
    // The records end at 21 / 30 = 0.7 of the width, so 0.6 is drawn and 0.8 is empty. Spaced one
    // second apart, eight of them would end at 7 / 30, or 0.23, and 0.6 would be empty too.
    EXPECT_TRUE(Rows(Chart().lines[0].color, 0.8).empty());
    Edit(0, [](CUser& user) { EXPECT_TRUE(user.IsChecked("Pick Period")); });
}

TEST_F(TimeTrendTest, TheTrendPageStoresEachGroupAndRefusesBytes)
{
    Insert(kTool, [this](CUser& user) {
        user.Tab("Trend").Click("Delete");
        EXPECT_EQ(LastMessage(), "Number should be greater than 1, can not be deleted!");
        EXPECT_EQ(user.Entries("Lines").size(), 1);
        // A float takes two words.
        user.Choose("Lines", 0).Click("Float");
        EXPECT_TRUE(user.IsChecked("DWord"));
        EXPECT_FALSE(user.IsEnabled("Word"));
        // The limits are typed the wrong way round; the stored scale has them in order, 0 as
        // minimum and 100 as maximum.
        user.Click("Dec").Type("Init Min", "100").Type("Init Max", "0").Click("DWord");
        EXPECT_FALSE(user.IsEnabled("Another Group")) << "the first line has its own group";
        // Without a group of its own the new line has no limits to edit, and its stored scale
        // stays empty.
        user.Click("Add").Type("Name", "Flow").SetChecked("Another Group", false);
        EXPECT_FALSE(user.IsEnabled("Init Max"));
        user.Choose("Lines", 0).Click("Byte");
        EXPECT_FALSE(user.Ok());
        user.Click("Word");
    });
    EXPECT_EQ(LastMessage(), "Line0: a line draws words and double words.");
    ASSERT_EQ(Chart().lines.size(), 2u);
    EXPECT_EQ(Chart().lines[1].name, "Flow");
    ASSERT_TRUE(Chart().lines[0].scale);
    EXPECT_EQ(Chart().lines[0].scale->maximum, 100u);
    EXPECT_EQ(Chart().lines[0].scale->minimum, 0u);
    EXPECT_FALSE(Chart().lines[1].scale);
    // A line without a group takes the words of the one before it.
    EXPECT_EQ(timetrend::LineWords(Chart()), (std::vector{1, 1}));
    // The added line starts on the register of the first, so 256 appears twice.
    EXPECT_EQ(Sampled(), (std::vector{256, 256, 30, 31, 32, 33, 34, 35}));
}

TEST_F(TimeTrendTest, TimeLabelsTakeTheFontOfTheFirstAndValueLabelsKeepTheirLines)
{
    Insert(kTool);
    auto& first = *Part(0).GetChild<CUnitText>(1);
    // The last child is a value label. Its font must differ from -20, or the loops below could not
    // tell the two kinds of label apart.
    const int valueFont = Part(0).GetChild<CUnitText>(int(Part(0).children.size()) - 1)->font.height;
    ASSERT_NE(valueFont, -20);
    first.font.height = -20;
    Edit(0, [](CUser& user) {
        // The font dialog is confirmed unchanged, which keeps the first label's -20 and gives it
        // to the other time labels. A Time Section of 3 then makes the four marks 0 to 3.
        user.Tab("View").Open("Font", [](CUser& font) { EXPECT_TRUE(font.Ok()); });
        user.Type("Time Section", "3");
    });
    ASSERT_EQ(Part(0).children.size(), 1u + 4u + 6u);
    for (int label = 1; label <= 4; ++label)
        EXPECT_EQ(Part(0).GetChild<CUnitText>(label)->font.height, -20) << label;
    for (int label = 5; label <= 10; ++label)
        EXPECT_EQ(Part(0).GetChild<CUnitText>(label)->font.height, valueFont) << label;
}

TEST_F(TimeTrendTest, EachLineDrawsItsValueLabelsInTheLookOfItsFormat)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Trend").Choose("Lines", 0).Open("Format", [](CUser& look) {
            look.VisitTabs("plugin-time-trend-line-look").Tab("Format");
            look.SetChecked("0 Lead", true).Type("Bit Length(G)", "4");
            PickColor(look, "Text color", kRed);
            EXPECT_TRUE(look.Ok());
        });
        user.Click("Add").SetChecked("Show Scale", true).Open("Format", [](CUser& look) {
            PickColor(look, "Text color", kBlue);
            EXPECT_TRUE(look.Ok());
        });
        EXPECT_EQ(user.Entries("Lines"), (QStringList{"Line0", "Line1"}));
    });
    // The chart, six time labels, then six value labels for each line.
    ASSERT_EQ(Part(0).children.size(), 1u + 6u + 12u);
    const auto label = [this](int child) -> CUnitText& { return *Part(0).GetChild<CUnitText>(child); };
    // Value labels stand line by line: children 7 to 12 belong to the first line and 13 to 18 to
    // the second.
    EXPECT_EQ(label(7).foreColor.value, kRed);
    EXPECT_TRUE(label(7).leadingZero.value);
    EXPECT_EQ(label(7).digits.value, 4);
    EXPECT_EQ(label(13).foreColor.value, kBlue);
    EXPECT_FALSE(label(13).leadingZero.value);
    Edit(0, [](CUser& user) {
        user.Tab("Trend").Choose("Lines", 1).Open("Format", [](CUser& look) {
            // The second line's dialog shows its own three digits, not the four set for the first.
            EXPECT_EQ(look.Text("Bit Length(G)"), "3");
            EXPECT_TRUE(look.Ok());
        });
    });
    EXPECT_EQ(label(7).foreColor.value, kRed) << "an OK keeps each line's look";

    RunOnPanel();
    m_panel.Advance(2s);
    SaveScreenshot(m_panel.Picture(), "time-trend-value-labels");
    // Both colours are counted in each label's area, so a label drawn in the other line's look
    // would show.
    const auto colorsOf = [this](const CUnit& text) {
        const Rect area = text.GetRect();
        return std::pair{CountPixels(m_panel.Picture().copy(area.left, area.top, area.Width(), area.Height()), kRed),
                         CountPixels(m_panel.Picture().copy(area.left, area.top, area.Width(), area.Height()), kBlue)};
    };
    const auto [redOfFirst, blueOfFirst] = colorsOf(label(7));
    const auto [redOfSecond, blueOfSecond] = colorsOf(label(13));
    EXPECT_GT(redOfFirst, 0);
    EXPECT_EQ(blueOfFirst, 0);
    EXPECT_GT(blueOfSecond, 0);
    EXPECT_EQ(redOfSecond, 0);
    // Four digits with their leading zero are wider than the three of the other line.
    EXPECT_GT(label(7).GetRect().Width(), label(13).GetRect().Width());
}

TEST_F(TimeTrendTest, TheEditorShowsTheValueLabelsWithTheValuesOfTheirMarksInTheRoomOfTheWidest)
{
    Insert(kTool,
           [](CUser& user) { user.Tab("Trend").Choose("Lines", 0).Type("Init Min", "-50").Type("Init Max", "100"); });
    SaveScreenshot(InEditor(0), "time-trend-value-labels-in-editor");
    // The chart, six time labels, then the six value labels from the top down.
    QStringList shown;
    for (int child = 7; child <= 12; ++child) {
        const auto& label = *Part(0).GetChild<CUnitText>(child);
        shown << label.GetDisplayText(label.GetLanguageIndex());
        EXPECT_EQ(label.GetRect().Width(), label.MeasureFollowedNumber().width()) << "the room of -000";
        EXPECT_GT(label.GetRect().Width(), label.MeasureDisplayText().width());
    }
    // Six labels leave five steps of (100 + 50) / 5 = 30 down from 100, and the shorter texts are
    // padded to three characters.
    EXPECT_EQ(shown.join('|'), "100| 70| 40| 10|-20|-50");
}

TEST_F(TimeTrendTest, EventButtonsScrollAndZoomTheDrawnWindow)
{
    Insert(kTool, [](CUser& user) { user.Tab("Trend").Choose("Lines", 0).Open("Register", Register("PSW", 300)); });
    // Inserts a button for one function and returns its index. The trend is part 0, so the buttons
    // are 1 to 3 and stand at y 20, 100 and 180.
    const auto button = [this](const char* function) {
        const int index = Insert("Event Button", [function](CUser& user) {
            user.Click("Trend Type > Time Trend").Choose("Time function", function);
        });
        Part(index).MoveTo({600, 20 + 80 * (index - 1)});
        return index;
    };
    const int back = button("Left (Wide)");
    const int reset = button("Reset");
    const int narrow = button("Zoom Out(Wide)");
    const ColorRef color = Chart().lines[0].color;
    // Tells whether the line reaches the upper half in that column. It is false as well where the
    // line is not drawn.
    const auto high = [&](double across) {
        const std::vector<int> rows = Rows(color, across);
        const Rect plot = Chart().GetRect();
        return !rows.empty() && rows.front() < (plot.top + plot.bottom) / 2;
    };

    RunOnPanel();
    // Twenty records high, then twenty low; the 30 s window follows the newest.
    m_panel.Psw().SetWord(300, 80);
    m_panel.Advance(20s);
    m_panel.Psw().SetWord(300, 20);
    m_panel.Advance(20s);
    SaveScreenshot(m_panel.Picture(), "time-trend-newest");
    // The window covers seconds 10 to 40 and the value drops at 20, a third of the way across: 0.1
    // is second 13 and 0.5 is second 25.
    EXPECT_TRUE(high(0.1));
    EXPECT_FALSE(high(0.5));

    Tap(back);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-scrolled-back");
    // Scrolled back, the window covers seconds 0 to 30, so the drop is at two thirds, between 0.5
    // and 0.9.
    EXPECT_TRUE(high(0.5)) << "the window begins with the oldest record";
    EXPECT_FALSE(high(0.9));

    Tap(reset);
    m_panel.Step();
    EXPECT_TRUE(high(0.25));
    Tap(narrow);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-narrowed");
    // Seventeen seconds that end six records before the newest: three high, then low.
    EXPECT_TRUE(high(0.05));
    // Three of 17 seconds are 0.18 of the width, so the drop lies between 0.05 and 0.3.
    EXPECT_FALSE(high(0.3));
}

} // namespace
