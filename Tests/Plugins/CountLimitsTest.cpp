#include "EditorSupport/InUserMode.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/project/EventCsv.h"
#include "PlavEx/project/RunData.h"
#include "Plugins/PluginTest.h"
#include "Support/ThreadTime.h"
#include "TempDll/Kit/SubPart.h"

#include "Dll/PlavExLib/ArchiveException.h"

#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

/// A part whose sheet takes counts, made with the largest that its sheet takes.
struct LargestPart
{
    const char* name;
    const char* tool;
    CUser::Script settings;
    /// A part without a picture of its own shows nothing when its sheet leaves it so.
    bool shows = true;
    /// What else the panel's picture must show.
    std::function<void(const QImage& panel)> onPanel = {};
    /// On the sheet of the largest, one step past it, refused by each OK that the script tries; and what each says.
    CUser::Script onePast = {};
    QStringList refusals = {};
    /// Past what the sheet makes, more of the same made with the model's classes, as its own buttons would take too
    /// long to add one by one; its sheet then takes them.
    std::function<void(CUnit& part)> grow = {};
};

void PrintTo(const LargestPart& part, std::ostream* out)
{
    *out << part.name;
}

class CountLimitsTest : public PluginTest, public testing::WithParamInterface<LargestPart>
{
protected:
    /// It saves, opens again, goes to the panel and draws there.
    void ExpectItRuns()
    {
        EXPECT_EQ(m_messages.Take(), QStringList());
        RunOnPanel();
        EXPECT_EQ(m_messages.Take(), QStringList());
        if (!GetParam().shows)
            return;
        m_panel.Step();
        m_panel.Step();
        // Of a part larger than the panel, what lies on it.
        const Rect place = Part(0).GetRect().Normalized();
        const QImage& picture = m_panel.Picture();
        const QImage shown = picture.copy(QRect(place.left, place.top, place.Width(), place.Height()) & picture.rect());
        EXPECT_LT(CountPixels(shown, kWhite), shown.width() * shown.height()) << "something on the panel";
        if (GetParam().onPanel)
            GetParam().onPanel(picture);
    }
};

TEST_P(CountLimitsTest, TheLargestThatASheetTakesSavesOpensCompilesAndDraws)
{
    Insert(GetParam().tool, GetParam().settings);
    if (GetParam().grow)
        GetParam().grow(Part(0));
    if (GetParam().onePast) {
        Inspect(0, GetParam().onePast);
        EXPECT_EQ(m_messages.Take(), GetParam().refusals);
    }
    ExpectItRuns();
}

/// Below the selected line of a list, `count` more, each after the one before: the batch dialog adds 100 at most.
void BatchAdd(CUser& user, int count)
{
    for (; count > 0; count -= 100) {
        user.Open("Batch Add", [count](CUser& batch) {
            EXPECT_TRUE(batch.Type("Add Count", QString::number(std::min(count, 100))).Ok());
        });
    }
}

/// On the Event page of an event list, so many events: as many as the largest file that it imports holds of the
/// shortest line, and the rest added after them.
CUser::Script WithEvents(int events)
{
    return [events](CUser& user) {
        const QByteArray line = "LOCAL.0.PSB[1],a\n";
        const int imported = std::min<int>(events, kLargestEventCsv / line.size());
        QTemporaryDir folder;
        QFile file(folder.filePath("events.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line.repeated(imported));
        file.close();
        user.Tab("Event").Open("Import CSV", [&file](CUser& files) {
            files.Window().findChild<QLineEdit*>("fileNameEdit")->setText(file.fileName());
            static_cast<QDialog&>(files.Window()).accept();
        });
        BatchAdd(user, events - imported);
        EXPECT_EQ(user.Entries("Events").size(), events);
    };
}

/// So many states of a variable text, each a copy of its last with the next value.
std::function<void(CUnit&)> WithStates(int states)
{
    return [states](CUnit& part) {
        CUnit& group = LastChild(part);
        while (int(group.children.size()) < states) {
            UnitPtr state = group.children.back()->Clone();
            SubPart<CUnitActOpteCompare>(*state, {-1}).rightOperand.value = int(group.children.size());
            group.children.push_back(std::move(state));
        }
    };
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CountLimitsTest,
    testing::Values(
        LargestPart{"GridOfTheMostShownWords", "Common Grid Control",
                    [](CUser& user) { user.Tab("Common").Type("Total Rows", "16383").Type("Visible lines", "16383"); }},
        // Groups past the end of every area: the panel finds none of them, as of any group past the end.
        LargestPart{"RecipeOfTheMostGroups", "Down Recipe",
                    [](CUser& user) {
                        user.Type("Recipe data > Address", "0").Type("Recipe data > Single words", "1");
                        user.Tab("Recipe").Type("Count", "2147483647");
                    }},
        LargestPart{"RealTimeEventsOfTheMostRows", "Display Real Time Event",
                    [](CUser& user) { user.Tab("Aspect").Type("Rows", "1000"); }},
        // 70,000 pixels of rows: those past a 16-bit coordinate, whose low bits would put them 16 pixels above
        // those on the page, stay off it.
        LargestPart{"RealTimeEventsTallerThanAPanelCoordinate", "Display Real Time Event",
                    [](CUser& user) { user.Tab("Aspect").Type("Rows", "1000").Type("Height", "70"); }, true,
                    [](const QImage& panel) {
                        // Down the middle of the list: its top line, the line under its name, then one every row.
                        std::vector<int> lines;
                        for (int y = 1; y < panel.height(); ++y) {
                            if (panel.pixel(150, y) != panel.pixel(150, y - 1)
                                && panel.pixel(150, y) != qRgb(255, 255, 255))
                                lines.push_back(y);
                        }
                        ASSERT_GT(lines.size(), 3U);
                        for (size_t line = 3; line < lines.size(); ++line)
                            EXPECT_EQ(lines[line] - lines[line - 1], 70) << "at " << lines[line];
                    }},
        // Each event's bit is a part of the list on the panel, beside its own 55 with its five rows. A row is eight
        // parts more, and an event one.
        LargestPart{"RealTimeEventsOfTheMostEvents",
                    "Display Real Time Event",
                    WithEvents(65480),
                    true,
                    {},
                    [](CUser& user) {
                        EXPECT_FALSE(user.Tab("Aspect").Type("Rows", "6").Ok());
                        user.Type("Rows", "5");
                        user.Tab("Event").Open("Batch Add",
                                               [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "1").Ok()); });
                        EXPECT_FALSE(user.Ok());
                    },
                    {"A real-time event list goes to the panel as 65535 parts at most; 6 rows and 65480 events take "
                     "65543.",
                     "A real-time event list goes to the panel as 65535 parts at most; 5 rows and 65481 events take "
                     "65536."}},
        // Its recorder goes to the panel on its own, 271 parts and 9 for each event.
        LargestPart{
            "EventHistoryOfTheMostEvents",
            "Display Histroy Event",
            WithEvents(7251),
            true,
            {},
            [](CUser& user) {
                user.Tab("Event").Open("Batch Add",
                                       [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "1").Ok()); });
                EXPECT_FALSE(user.Ok());
            },
            {"The recorder of an event history goes to the panel as 65535 parts at most; 7252 events take 65539."}},
        // Strings of 127 and 126 registers, with their lengths a record of 255 words, and 129 records shown: 65274
        // bytes.
        LargestPart{
            "ExtendedGridOfTheMostShownRegisters", "Grid",
            [](CUser& user) {
                for (const auto& [column, registers] : {std::pair{0, "127"}, {1, "126"}}) {
                    user.Tab("Column").Choose("Columns", column).Open("Modify", [registers = registers](CUser& string) {
                        string.Choose("Type", "String").Type("Number of registers", registers);
                        EXPECT_TRUE(string.Ok());
                    });
                }
                user.Tab("Common").Type("Total Rows", "129").Type("Visible lines", "129");
            }},
        // Three parts on the panel for each state: one more state is refused, and the sheet then writes the rest.
        LargestPart{"VariableTextOfTheMostStates",
                    "Variational Text",
                    [](CUser& user) { user.Type("Address", "300"); },
                    true,
                    {},
                    [](CUser& user) {
                        user.Tab("Display").Choose("States", 0).Open("Add", [](CUser& texts) {
                            EXPECT_TRUE(texts.Type("Content", "S").Ok());
                        });
                        EXPECT_FALSE(user.Ok());
                        user.Click("Delete");
                        EXPECT_EQ(user.Entries("States").size(), 21843);
                        EXPECT_TRUE(user.Ok());
                    },
                    {"A variable text goes to the panel as 21843 states at most; this one has 21844."},
                    WithStates(21843)},
        LargestPart{"XyCurveExOfTheMostData", "XY Curve Ex",
                    [](CUser& user) { user.Tab("Pick").Type("Data Count", "2147483647"); }},
        // Each mark is a part on the panel, beside the instrument's own 18.
        LargestPart{"InstrumentOfTheMostMarks",
                    "Instrument",
                    [](CUser& user) {
                        user.Type("Address", "300").Tab("Set").Type("Main Scale", "32759").Type("Slave Scale", "1");
                    },
                    true,
                    {},
                    [](CUser& user) {
                        EXPECT_FALSE(user.Tab("Set").Type("Main Scale", "2").Type("Slave Scale", "65516").Ok());
                        EXPECT_TRUE(user.Type("Slave Scale", "65515").Ok());
                    },
                    {"A scale can have at most 65517 marks."}},
        // Each of its fan frames is a group of six parts on the panel, beside the animation's own two: 65534. A picture
        // from the library is one more, and a second one too many.
        LargestPart{"RotateAnimationOfTheMostFrames",
                    "Rotate Animal",
                    {},
                    true,
                    {},
                    [](CUser& user) {
                        const auto addPicture = [&user] {
                            user.Tab("Animation clip").Open("Add", [](CUser& library) {
                                library.Choose("Materials", 0).Click("Open");
                            });
                        };
                        addPicture();
                        addPicture();
                        EXPECT_FALSE(user.Ok());
                        user.Click("Delete");
                        EXPECT_EQ(user.Entries("").size(), 10923);
                        EXPECT_TRUE(user.Ok());
                    },
                    {"A rotate animation goes to the panel as 65535 parts at most; these 10924 frames take 65536."},
                    [](CUnit& part) {
                        while (part.children.size() < 10922)
                            part.children.push_back(part.children.front()->Clone());
                    }},
        // The project file keeps a line width in a byte.
        LargestPart{"InstrumentOfTheThickestPointer",
                    "Instrument",
                    [](CUser& user) { user.Type("Address", "300").Tab("Set").Type("Pointer Thick", "255"); },
                    true,
                    {},
                    [](CUser& user) {
                        EXPECT_EQ(user.Tab("Set").Text("Pointer Thick"), "255");
                        EXPECT_FALSE(user.Type("Pointer Thick", "256").Ok());
                        EXPECT_TRUE(user.Type("Pointer Thick", "255").Ok());
                    },
                    {"Please enter an integer between 1 and 255."}},
        // Wider than a 16-bit panel places: it draws what lies on the page, and its sheet takes its width again.
        LargestPart{"RealTimeEventsOfTheWidestList",
                    "Display Real Time Event",
                    [](CUser& user) { user.Tab("Aspect").Type("Width", "65535"); },
                    true,
                    {},
                    [](CUser& user) {
                        EXPECT_EQ(user.Tab("Aspect").Text("Width"), "65535");
                        EXPECT_TRUE(user.Ok());
                    }},
        // A curve of the most points that the panel counts, and one point more in its dialog.
        LargestPart{"XyTrendOfTheLongestFixedCurve",
                    "XY Curve",
                    [](CUser& user) {
                        user.Tab("Set Curve").Click("Add").Open("Coordinates", [](CUser& points) {
                            EXPECT_TRUE(points.Click("Add").Ok());
                        });
                    },
                    true,
                    {},
                    [](CUser& user) {
                        user.Tab("Set Curve").Open("Coordinates", [](CUser& points) {
                            EXPECT_FALSE(points.Click("Add").Ok());
                            points.Cancel();
                        });
                        EXPECT_TRUE(user.Ok());
                    },
                    {"A curve has 65535 points at most; this one has 65536."},
                    [](CUnit& part) {
                        CUnit& curve = *SubPart(part, {6}).children.at(0);
                        for (const int axis : {1, 2})
                            SubPart<CUnitSimArray>(curve, {-axis, -1}).Resize(65535, PROPERTYTYPE::Int);
                        SubPart<CUnitActQueueSearch>(curve, {-3}).operand.value = 65536;
                        SubPart<CUnitActDataValue>(curve, {-3, -1}).operand.value = 65535;
                    }},
        // Seven units a fixed curve, and 28 the trend's own: 9358 curves of a point.
        LargestPart{"XyTrendOfTheMostFixedCurves",
                    "XY Curve",
                    [](CUser& user) {
                        user.Tab("Set Curve").Click("Add").Open("Coordinates", [](CUser& points) {
                            EXPECT_TRUE(points.Click("Add").Ok());
                        });
                    },
                    true,
                    {},
                    [](CUser& user) {
                        EXPECT_FALSE(user.Tab("Set Curve").Click("Add").Ok());
                        user.Click("Del");
                        EXPECT_TRUE(user.Ok());
                    },
                    {"An XY trend goes to the panel as 65535 parts at most; with these curves it takes 65541."},
                    [](CUnit& part) {
                        CUnit& curves = SubPart(part, {6});
                        while (curves.children.size() < 9358)
                            curves.children.push_back(curves.children.front()->Clone());
                    }},
        // Nine units a picked curve in the trend, each with its sampling part beside it: 7278.
        LargestPart{"XyTrendOfTheMostPickedCurves",
                    "XY Curve",
                    [](CUser& user) { user.Tab("Pick Curve").Click("Add"); },
                    true,
                    {},
                    [](CUser& user) {
                        EXPECT_FALSE(user.Tab("Pick Curve").Click("Add").Ok());
                        user.Click("Del");
                        EXPECT_TRUE(user.Ok());
                    },
                    {"An XY trend goes to the panel as 65535 parts at most; with these curves it takes 65539."},
                    [](CUnit& part) {
                        CUnit& curves = SubPart(part, {7});
                        CUnit& samplers = *part.GetFirstAttachedPart();
                        while (curves.children.size() < 7278) {
                            const int number = int(curves.children.size()) + 1;
                            curves.children.push_back(curves.children.front()->Clone());
                            curves.children.back()->saveMode = number;
                            samplers.children.push_back(samplers.children.front()->Clone());
                            samplers.children.back()->saveMode = number;
                        }
                    }},
        // Its sheet takes 32767, but then refuses more than 127.
        LargestPart{"ContinueColumnMapOfTheMostValues", "Continue Column Map",
                    [](CUser& user) {
                        user.Tab("Object").Type("Address", "500");
                        user.Tab("Display").Type("Number", "127");
                    }}),
    [](const testing::TestParamInfo<LargestPart>& info) { return info.param.name; });

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The event history of the most rows compiles in a minute and 3 GB, its rows' arrays growing with the square of its
// rows: under a sanitizer, ten times as long and more memory than a test may take.
INSTANTIATE_TEST_SUITE_P(PlainOnly, CountLimitsTest,
                         testing::Values(LargestPart{
                             "EventHistoryOfTheMostRows", "Display Histroy Event",
                             [](CUser& user) { user.Tab("Aspect").Type("Rows per page", "3275"); }}),
                         [](const testing::TestParamInfo<LargestPart>& info) { return info.param.name; });
#endif

using RotateLimitTest = PluginTest;

// A register that the Animation page adds on the same OK is a unit of the animation on the panel too.
TEST_F(RotateLimitTest, TheClipPageCountsTheUnitsThatTheAnimationPageAdds)
{
    Insert("Rotate Animal");
    CUnit& part = Part(0);
    while (part.children.size() < 10922)
        part.children.push_back(part.children.front()->Clone());
    Inspect(0, [](CUser& user) {
        user.Tab("Animation clip").Open("Add", [](CUser& library) { library.Choose("Materials", 0).Click("Open"); });
        user.Tab("Animation").SetChecked("Coil Control", true);
        EXPECT_FALSE(user.Ok());
        user.SetChecked("Coil Control", false);
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(
        m_messages.Take(),
        QStringList({"A rotate animation goes to the panel as 65535 parts at most; these 10923 frames take 65536."}));
    RunOnPanel();
    EXPECT_EQ(m_messages.Take(), QStringList());
}

using HistoryLimitTest = PluginTest;

// Each row of an event history is twenty parts on the panel, where a link names its part in 16 bits.
TEST_F(HistoryLimitTest, RowsThatThePanelCantNumberAreRefused)
{
    Insert("Display Histroy Event");
    Inspect(0, [](CUser& user) {
        user.Tab("Aspect").Type("Rows per page", "3276");
        EXPECT_FALSE(user.Ok());
        EXPECT_TRUE(user.Tab("Aspect").Type("Rows per page", "3275").Ok());
    });
    EXPECT_EQ(m_messages.Take(),
              QStringList("An event history goes to the panel as 65535 parts at most; 3276 rows take 65543."));
    EXPECT_EQ(history::CHistoryList(Part(0)).RowCount(), 3275);
}

/// A table is drawn with an advanced tool, and then given its sheet.
class TableCountLimitsTest : private InUserMode<1>, public CountLimitsTest
{};

TEST_P(TableCountLimitsTest, TheLargestThatASheetTakesSavesOpensCompilesAndDraws)
{
    Draw(GetParam().tool, Rect::FromSize(100, 20, 200, 100));
    Edit(0, GetParam().settings);
    ExpectItRuns();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, TableCountLimitsTest,
    testing::Values(
        // Too many cells to lay out as frames: the editor draws its placeholder, and the panel, which draws a table's
        // cells, nothing.
        LargestPart{"TableOfTheMostRecordsAndFields", "Table",
                    [](CUser& user) {
                        user.Type("All Fields", "65535").Type("All Records", "65535").Type("Page Records", "65535");
                    },
                    false},
        LargestPart{"TableOfTheMostFramedCells", "Table",
                    [](CUser& user) {
                        user.Type("All Fields", "64").Type("All Records", "64").Type("Page Records", "64");
                        user.Type("Cell Height", "1");
                    }},
        // Far past a 16-bit panel's coordinates on the left, which the panel cuts to its range: the sheet keeps the
        // table's right edge on the page, and its static column, scaled with it, ends on the panel. Its left edge, at
        // -65236, would be 300 in the low 16 bits.
        LargestPart{"TableWiderThanAPanelCoordinate", "Table",
                    [](CUser& user) {
                        user.Type("All Fields", "1").Type("All Records", "1").Type("Page Records", "1");
                        user.Type("Cell Height", "50").Click("Static Field").Type("Static Field width", "199");
                        user.Tab("Position").Type("Width", "66036");
                    },
                    true,
                    [](const QImage& panel) {
                        EXPECT_NE(FromQColor(panel.pixelColor(300, 45)), kBlack) << "the left edge stays off the panel";
                    }}),
    [](const testing::TestParamInfo<LargestPart>& info) { return info.param.name; });

class TableLimitTest : private InUserMode<1>, public PluginTest
{};

// The panel counts a table's records, and those of its page, in 16 bits.
TEST_F(TableLimitTest, RecordsThatThePanelCantCountAreRefused)
{
    Draw("Table", Rect::FromSize(100, 20, 200, 100));
    for (const char* field : {"All Records", "Page Records"}) {
        SCOPED_TRACE(field);
        Inspect(0, [field](CUser& user) {
            EXPECT_FALSE(user.Type(field, "65536").Ok());
            EXPECT_FALSE(user.Type(field, "-1").Ok());
        });
        EXPECT_EQ(m_messages.Take(), QStringList(2, "Please enter an integer between 0 and 65535."));
    }
    Edit(0, [](CUser& user) { user.Type("All Records", "65535").Type("Page Records", "65535"); });
    const auto& table = dynamic_cast<const CUnitTable&>(Part(0));
    EXPECT_EQ(std::pair(table.allRecords, table.pageRecords), std::pair(65535, 65535));
}

/// A part that keeps a ring, made with the most records and the longest record that its sheet takes, in a PSW that
/// the project makes large enough; and the one step past them that the sheet refuses.
struct LargestRing
{
    const char* name;
    const char* tool;
    CUser::Script settings;
    int recordWords;
    /// The records that the ring holds after three seconds of running.
    int recordsTaken;
    /// On the sheet of the largest, one record or one word more, refused by the OK of its sheet or dialog; and what
    /// that says.
    CUser::Script onePast;
    const char* refusal;
    /// What the panel is given before those seconds.
    std::function<void(kestrum::CRig&)> feed = {};
};

void PrintTo(const LargestRing& part, std::ostream* out)
{
    *out << part.name;
}

CUser::Script Psw(int address, const char* dataType = nullptr)
{
    return [=](CUser& user) {
        user.Choose("ObjType", "PSW").Type("Address", QString::number(address));
        if (dataType)
            user.Choose("Data Type", dataType);
        EXPECT_TRUE(user.Ok());
    };
}

CUser::Script Refused(const CUser::Script& script)
{
    return [=](CUser& user) {
        script(user);
        EXPECT_FALSE(user.Ok());
    };
}

/// A count field past the most records of a ring.
CUser::Script TypePast(const char* tab, const char* field)
{
    return Refused([=](CUser& user) { user.Tab(tab).Type(field, "65535"); });
}

constexpr const char* kPastTheRecords = "Please enter an integer between 1 and 65534.";

class RingLimitsTest : public PluginTest, public testing::WithParamInterface<LargestRing>
{
protected:
    /// 33,554,432 words: room from PSW100000 for a ring of the most records of the longest record.
    static constexpr MemorySizes kSizes{
        .pfwNumber = 65536, .pswVisible = 1 << 25, .pswInvisible = 0, .cacheNumber = 1, .psbSize = 2048};
};

TEST_P(RingLimitsTest, TheLargestRingThatASheetTakesSavesOpensCompilesAndTakesRecords)
{
    const LargestRing& part = GetParam();
    Project().SetMemorySizes(kSizes);
    Insert(part.tool, part.settings);
    Inspect(0, part.onePast);
    EXPECT_EQ(m_messages.Take(), QStringList(part.refusal));
    const std::vector<FixedRing> rings = FixedRings(Part(0));
    ASSERT_EQ(rings.size(), 1U);
    const FixedRing ring = rings.front();
    EXPECT_EQ(ring.to - ring.from, 4 + 65535 * part.recordWords) << "a slot more than the ring keeps";

    RunOnPanel();
    EXPECT_EQ(m_messages.Take(), QStringList());
    if (part.feed)
        part.feed(m_panel);
    m_panel.Advance(3s);
    const int64_t head = (ring.area == kObjectPsw ? m_panel.Psw() : m_panel.Pfw()).GetDWord(ring.from);
    EXPECT_EQ(head, ring.from + 4 + part.recordsTaken * part.recordWords);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, RingLimitsTest,
    testing::Values(
        // 249 words and the six clock words; a double word among them is one word past.
        LargestRing{"SampleSaveOfTheLongestRecord", "Sample Save",
                    [](CUser& user) {
                        user.Choose("Registers", 0).Open("Modify", Psw(300));
                        BatchAdd(user, 248);
                        user.Tab("Pick").Type("Count", "65534").Type("Period", "1");
                        user.Tab("Save").Choose("ObjType", "PSW").Type("Address", "100000");
                    },
                    255, 4, Refused([](CUser& user) {
                        user.Tab("Object").Choose("Registers", 0).Open("Modify", Psw(300, "DWord"));
                    }),
                    "A record holds 255 words at most; this one takes 256."},
        LargestRing{"SampleSaveOfTheMostRecords", "Sample Save",
                    [](CUser& user) {
                        user.Tab("Pick").Type("Count", "65534").Type("Period", "1");
                        user.Tab("Save").Choose("ObjType", "PSW").Type("Address", "100000");
                    },
                    7, 4, TypePast("Pick", "Count"), kPastTheRecords},
        // 127 registers and the clock words.
        LargestRing{"SampleExportOfTheMostRegisters", "Sample Export",
                    [](CUser& user) {
                        user.Type("Storge Size", "65534").Type("Period", "1");
                        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                            column.Open("Sample object", Psw(300));
                            EXPECT_TRUE(column.Ok());
                        });
                        BatchAdd(user, 126);
                        user.Tab("Save").Choose("ObjType", "PSW").Type("Address", "100000");
                    },
                    133, 4, Refused([](CUser& user) { user.Tab("Sample").Click("Add"); }),
                    "Export collected only supports up to 127 groups."},
        // 249 lines of a word and the six clock words.
        LargestRing{"TimeTrendOfTheMostLines", "Time Trend Control",
                    [](CUser& user) {
                        user.Tab("Common").Type("Storage Size", "65534").Type("Period", "1");
                        user.Tab("Trend").Choose("Lines", 0).Open("Register", Psw(300));
                        BatchAdd(user, 248);
                        user.Tab("Object").SetChecked("Auto locate", false);
                        user.Choose("ObjType", "PSW").Type("Address", "100000");
                    },
                    255, 3, Refused([](CUser& user) { user.Tab("Trend").Click("Add"); }),
                    "A record holds 255 words at most; this one takes 256."},
        LargestRing{"HistoryTrendOfTheMostSources", "Histroy Data Map",
                    [](CUser& user) {
                        user.Choose("Sources", 0).Open("Modify", Psw(300));
                        BatchAdd(user, 248);
                        user.Tab("Display").Type("Page Data", "65534").Type("Total Data", "65534");
                        user.Tab("Object").SetChecked("Auto locate", false);
                        user.Choose("ObjType", "PSW").Type("Address", "100000");
                    },
                    255, 4, Refused([](CUser& user) {
                        user.Tab("Trend Source").Choose("Sources", 0).Open("Modify", Psw(300, "DWord"));
                    }),
                    "A record holds 255 words at most; this one takes 256."},
        LargestRing{"RealTrendOfTheMostRecords", "Real Trend Map",
                    [](CUser& user) {
                        user.Choose("Lines", 0).Open("Modify", [](CUser& line) {
                            line.Choose("ObjType", "PSW").Type("Address", "300");
                            line.Tab("Trend Map").Type("Count", "65534");
                            line.Tab("Save").SetChecked("Auto locate", false);
                            line.Choose("ObjType", "PSW").Type("Address", "100000");
                            EXPECT_TRUE(line.Ok());
                        });
                    },
                    1, 4,
                    [](CUser& user) {
                        user.Choose("Lines", 0).Open("Modify", [](CUser& line) {
                            TypePast("Trend Map", "Count")(line);
                            line.Cancel();
                        });
                    },
                    kPastTheRecords},
        LargestRing{"XyCurveOfTheMostRecords", "XY Curve",
                    [](CUser& user) {
                        user.Tab("Pick Curve").Click("Add").Open("Modify", [](CUser& curve) {
                            curve.Open("X Object", Psw(300)).Open("Y Object", Psw(301));
                            curve.Open("Set Param", [](CUser& parameters) {
                                EXPECT_TRUE(parameters.Type("Total Data", "65534").Ok());
                            });
                            curve.SetChecked("Auto Save", false).Open("Save register", Psw(100000));
                            EXPECT_TRUE(curve.Ok());
                        });
                    },
                    2, 4,
                    [](CUser& user) {
                        user.Tab("Pick Curve").Choose("Curves", 0).Open("Modify", [](CUser& curve) {
                            curve.Open("Set Param", [](CUser& parameters) {
                                parameters.Type("Total Data", "65535");
                                EXPECT_FALSE(parameters.Ok());
                                parameters.Cancel();
                            });
                            curve.Cancel();
                        });
                    },
                    kPastTheRecords},
        LargestRing{"EventHistoryOfTheMostRecords", "Display Histroy Event",
                    [](CUser& user) {
                        user.Tab("Event").Open("Modify", [](CUser& source) {
                            source.Choose("ObjType", "PSB").Type("Address", "300");
                            source.Tab("Event").Type("Descript", "Pump stopped");
                            EXPECT_TRUE(source.Ok());
                        });
                        user.Tab("Aspect").Type("Event Capacity", "65534");
                        user.Tab("Save").SetChecked("Auto locate", false);
                        user.Choose("ObjType", "PSW").Type("Address", "100000");
                    },
                    14, 1, TypePast("Aspect", "Event Capacity"), kPastTheRecords,
                    [](kestrum::CRig& panel) { panel.Psb().SetBit(300, true); }}),
    [](const testing::TestParamInfo<LargestRing>& info) { return info.param.name; });

using PlacedRingsTest = PluginTest;

// A new trend leaves its ring to the editor, which places it in the hidden PSW registers, behind those of the other
// trends of the project: its sheet refuses a ring that they can't hold, while the user can still choose.
TEST_F(PlacedRingsTest, RingsThatTheHiddenRegistersCantHoldAreRefusedOnTheSheet)
{
    Insert("Time Trend Control");
    Inspect(0, [](CUser& user) {
        EXPECT_FALSE(user.Tab("Common").Type("Storage Size", "65534").Ok());
        EXPECT_TRUE(user.Type("Storage Size", "35000").Ok());
    });
    Insert("Histroy Data Map");
    Inspect(1, [](CUser& user) {
        EXPECT_FALSE(user.Tab("Display").Type("Total Data", "1000").Ok());
        EXPECT_TRUE(user.Tab("Display").Type("Page Data", "10").Type("Total Data", "10").Ok());
    });
    EXPECT_EQ(m_messages.Take(),
              QStringList({"The trends need 458749 hidden PSW registers, but the project has 245760.",
                           "The trends need 252022 hidden PSW registers, but the project has 245760."}));
    RunOnPanel();
    EXPECT_EQ(m_messages.Take(), QStringList());
}

// Lines of a real trend that leave their rings to the editor have them placed there too, and counted together.
TEST_F(PlacedRingsTest, TheRingsOfARealTrendsLinesAreCountedTogether)
{
    Insert("Real Trend Map");
    Inspect(0, [](CUser& user) {
        user.Choose("Lines", 0).Open("Modify", [](CUser& line) {
            line.Tab("Trend Map").Type("Count", "65534");
            EXPECT_TRUE(line.Tab("Save").SetChecked("Auto locate", true).Ok());
        });
        user.Open("Batch Add", [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "3").Ok()); });
        EXPECT_FALSE(user.Ok());
        user.Choose("Lines", 3).Click("Delete");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(m_messages.Take(),
              QStringList({"The trends need 262156 hidden PSW registers, but the project has 245760."}));
    RunOnPanel();
    EXPECT_EQ(m_messages.Take(), QStringList());
}

// So do the picked curves of an XY trend that save themselves and are not retained, in PSW.
TEST_F(PlacedRingsTest, TheRingsOfAnXyTrendsPickedCurvesAreCountedTogether)
{
    Insert("XY Curve");
    Inspect(0, [](CUser& user) {
        for (const int curve : {0, 1}) {
            user.Tab("Pick Curve").Click("Add").Choose("Curves", curve).Open("Modify", [](CUser& picked) {
                picked.Open("Set Param",
                            [](CUser& parameters) { EXPECT_TRUE(parameters.Type("Total Data", "65534").Ok()); });
                EXPECT_TRUE(picked.SetChecked("Retain", false).Ok());
            });
        }
        EXPECT_FALSE(user.Ok());
        user.Choose("Curves", 1).Click("Del");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(m_messages.Take(),
              QStringList({"The trends need 262148 hidden PSW registers, but the project has 245760."}));
    RunOnPanel();
    EXPECT_EQ(m_messages.Take(), QStringList());
}

/// A part whose sheet takes the members of its ring's record on a page before the one where the ring starts.
struct RingMembers
{
    const char* tool;
    /// Where its ring starts, typed on the sheet.
    std::function<void(CUser&, int address)> place;
    /// One member more.
    CUser::Script add;
};

void PrintTo(const RingMembers& part, std::ostream* out)
{
    *out << part.tool;
}

std::function<void(CUser&, int)> PlaceOn(const char* tab, bool autoLocates)
{
    return [=](CUser& user, int address) {
        user.Tab(tab);
        if (autoLocates)
            user.SetChecked("Auto locate", false);
        user.Choose("ObjType", "PSW").Type("Address", QString::number(address));
    };
}

class RingMembersTest : public PluginTest, public testing::WithParamInterface<RingMembers>
{};

// The ring grows with its record, whether or not the page where it starts is looked at.
TEST_P(RingMembersTest, AMemberThatRunsTheRingPastTheLastRegisterOfItsAreaIsRefused)
{
    UseModel("RH20", "RH700");
    Insert(GetParam().tool, [](CUser& user) { GetParam().place(user, 1000); });
    ASSERT_EQ(FixedRings(Part(0)).size(), 1U);
    const int64_t words = FixedRings(Part(0)).front().to - FixedRings(Part(0)).front().from;
    // PSW ends at 16383.
    Edit(0, [words](CUser& user) { GetParam().place(user, int(16384 - words)); });
    Inspect(0, [](CUser& user) {
        GetParam().add(user);
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(m_messages.Take(), QStringList("The ring of records runs past the last register of its area!"));
    EXPECT_EQ(FixedRings(Part(0)).front().to, 16384);
}

INSTANTIATE_TEST_SUITE_P(Parts, RingMembersTest,
                         testing::Values(RingMembers{"Sample Save", PlaceOn("Save", false),
                                                     [](CUser& user) { user.Tab("Object").Click("Add"); }},
                                         RingMembers{"Sample Export", PlaceOn("Save", false),
                                                     [](CUser& user) { user.Tab("Sample").Click("Add"); }},
                                         RingMembers{"Time Trend Control", PlaceOn("Object", true),
                                                     [](CUser& user) { user.Tab("Trend").Click("Add"); }},
                                         RingMembers{"Histroy Data Map", PlaceOn("Object", true),
                                                     [](CUser& user) { user.Tab("Trend Source").Click("Add"); }}),
                         [](const testing::TestParamInfo<RingMembers>& info) {
                             QString name = info.param.tool;
                             return name.remove(' ').toStdString();
                         });

/// A count typed on a sheet, the one past it that the sheet refuses, and what that says.
struct KeptCount
{
    const char* tool;
    const char* tab;
    const char* field;
    const char* typed;
    const char* onePast;
    const char* refusal;
};

void PrintTo(const KeptCount& count, std::ostream* out)
{
    *out << count.tool << " " << count.field << " " << count.typed;
}

class KeptCountsTest : public PluginTest, public testing::WithParamInterface<KeptCount>
{};

// What the sheet shows after a save and a reopening is what was typed, and an untouched OK takes it.
TEST_P(KeptCountsTest, ACountStaysAsTypedThroughASaveAndAnUntouchedOk)
{
    const KeptCount& count = GetParam();
    Insert(count.tool, [&](CUser& user) { user.Tab(count.tab).Type(count.field, count.typed); });
    SaveAndReopen();
    for (int time = 0; time < 2; ++time) {
        Inspect(0, [&](CUser& user) {
            EXPECT_EQ(user.Tab(count.tab).Text(count.field), count.typed);
            EXPECT_TRUE(user.Ok());
        });
    }
    EXPECT_EQ(m_messages.Take(), QStringList());
    Inspect(0, [&](CUser& user) { EXPECT_FALSE(user.Tab(count.tab).Type(count.field, count.onePast).Ok()); });
    EXPECT_EQ(m_messages.Take(), QStringList(count.refusal));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, KeptCountsTest,
    testing::Values(
        // The project file keeps a line width in a byte.
        KeptCount{"Instrument", "Set", "Pointer Thick", "255", "256", "Please enter an integer between 1 and 255."},
        KeptCount{"Display Real Time Event", "Aspect", "Width", "1000", "65536",
                  "Please enter an integer between 1 and 65535."},
        KeptCount{"Display Real Time Event", "Aspect", "Width", "65535", "65536",
                  "Please enter an integer between 1 and 65535."}),
    [](const testing::TestParamInfo<KeptCount>& info) {
        return QString("%1%2").arg(info.param.tool).arg(info.param.typed).remove(' ').toStdString();
    });

using ListAddsTest = PluginTest;

// A row added to a long list costs about what one added to a short list does: selecting it doesn't measure every row
// again while the columns fit their contents.
TEST_F(ListAddsTest, AnAddToALongListCostsAboutWhatOneToAShortListDoes)
{
    Insert("XY Curve");
    Inspect(0, [](CUser& user) {
        user.Tab("Pick Curve");
        // The thread's own time, the least of a few runs, so that other work on the machine doesn't make it.
        const auto timeOf = [&user](int adds) {
            const double started = ThreadSeconds();
            for (int add = 0; add < adds; ++add)
                user.Click("Add");
            return ThreadSeconds() - started;
        };
        const auto leastOf = [&timeOf] { return std::min({timeOf(50), timeOf(50), timeOf(50)}); };
        const double first = leastOf();
        timeOf(1000);
        const double last = leastOf();
        // The old code measured every row at each selection: 30 times as long at 1150 rows.
        EXPECT_LT(last, 8 * first) << "the first 50 adds took " << first * 1000 << " ms, the last " << last * 1000
                                   << " ms";
        user.Cancel();
    });
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A minute without a sanitizer.
using DataLoggerTablesTest = PluginTest;

// The panel counts a data base's tables in 16 bits, over every part that writes one: the data loggers' and a Write
// database function's.
TEST_F(DataLoggerTablesTest, OnePastTheMostTablesIsRefusedAndTheLastWritesItsOwnRows)
{
    ShowPcProject();
    Insert("Alarm DataBase", [](CUser& user) {
        user.Type("Server", "localhost").Type("DataBase", "Plant");
        user.Choose("Tables", 0).Open("Modify", [](CUser& item) {
            item.Choose("ObjType", "PSB").Type("Address", "900");
            item.Tab("Data Logger Item").Type("Alarm Name", "T0");
            AddField(item, "Level", "WORD", 2, 300);
            EXPECT_TRUE(item.Ok());
        });
    });
    Insert("Function Button", [](CUser& user) {
        user.Choose("All", "Write database").Click("Add");
        user.Open("Modify", [](CUser& sheet) {
            sheet.Type("Server", "localhost").Type("DataBase", "Plant").Type("Table", "Flow book");
            AddField(sheet, "Flow", "WORD", 2, 320);
            EXPECT_TRUE(sheet.Ok());
        });
    });
    // With the key's table, 65535.
    const auto grow = [this](size_t tables) {
        CUnit& logger = Part(0);
        while (logger.children.size() < tables) {
            UnitPtr table = logger.children.front()->Clone();
            FindUnit<CUnitActDataBase>(table.get(), {1})->tableName = QString("T%1").arg(logger.children.size());
            logger.children.push_back(std::move(table));
        }
    };
    grow(65534);
    FindUnit<CUnitActVar>(Part(0).children.back().get(), {-1, -1})->address.value = 901;

    Inspect(0, [](CUser& user) {
        user.Open("Add", [](CUser& item) {
            item.Tab("Data Logger Item").Type("Alarm Name", "One more");
            EXPECT_TRUE(item.Ok());
        });
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(m_messages.Take(), QStringList("The panel takes 65535 tables of a data base at most; with these, the "
                                             "project writes 65536 tables of \"Plant\" on localhost."));

    // A second key's function refuses a table of its own. The page has room for no more parts: the key goes again.
    Insert("Function Button", [this](CUser& user) {
        user.Choose("All", "Write database").Click("Add");
        user.Open("Modify", [this](CUser& sheet) {
            sheet.Type("Server", "localhost").Type("DataBase", "Plant").Type("Table", "Flow book 2");
            EXPECT_FALSE(sheet.Ok());
            EXPECT_EQ(m_messages.Take(), QStringList("The panel takes 65535 tables of a data base at most; with "
                                                     "these, the project writes 65536 tables of \"Plant\" on "
                                                     "localhost."));
            EXPECT_TRUE(sheet.Type("Table", "T7").Ok());
        });
    });
    Press(Qt::Key_Delete);
    ASSERT_EQ(PartCount(), 2);

    RunOnPanel();
    m_panel.Psw().SetWord(300, 41);
    m_panel.Psb().SetBit(901, true);
    m_panel.Advance(100ms);
    EXPECT_EQ(ReadSqlite("T65533").count('\n'), 1);
    EXPECT_TRUE(ReadSqlite("T0").contains("no such table")) << "no row in the first table";

    // One more, in a copy of the key on a window: a page holds no more of the logger's.
    UnitPtr key = Part(1).Clone();
    const std::function<CUnitActDataBase*(CUnit&)> function = [&function](CUnit& part) -> CUnitActDataBase* {
        if (auto* found = dynamic_cast<CUnitActDataBase*>(&part))
            return found;
        for (const UnitList* units : {&part.children, &part.contained}) {
            for (const UnitPtr& unit : *units) {
                if (CUnitActDataBase* found = function(*unit))
                    return found;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(function(*key));
    function(*key)->tableName = "Flow book 2";
    AddWindow(2, {100, 75}, kWhite);
    Project().GetUserWindows().GetPages().back()->AddNewUnit(std::move(key));
    try {
        BuildRunData(Project(), RunMode::Offline);
        ADD_FAILURE() << "compiled";
    } catch (const CArchiveException& refusal) {
        EXPECT_EQ(refusal.GetErrorMessage(),
                  "The project writes 65536 tables of the data base \"Plant\" on localhost, but the panel takes at "
                  "most 65535.");
    }
}

#endif

} // namespace
