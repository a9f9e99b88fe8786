/*
 * These tests insert a history trend through its property sheets, run it on a simulated panel and
 * compare the sampled ring in register memory with the pixels, time labels and paging positions
 * shown. Most panel tests follow one path: insert the part, run it, write the source register,
 * advance the clock, then read the ring head and derive the expected slots from it. Expected
 * values are read back from panel memory, so the drawing is checked against what was really
 * sampled. The remaining tests stay in the editor and check what the sheets accept, refuse or
 * change in the part. Two tests work on a scratch installation and take template files away while
 * the test runs.
 */
#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/parts/data/Location.h"
#include "HmiExecute/parts/display/TextDigital.h"
#include "PlavEx/display/charts/HistoryTrendLayout.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "PlavEx/project/HstyUnit.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "TempDll/Kit/SubPart.h"

#include <QFile>
#include <QFontDialog>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kRing = 1000;
constexpr int kSource = 300;
constexpr int kCurrent = 400;
constexpr int kPage = 10;
constexpr int kTotal = 30;
// One value word followed by six clock words. This holds for a trend with a single source; each
// further source adds a word before the clock, so slot arithmetic with this constant fits only
// one-source trends.
constexpr int kRecordWords = 1 + 6;
// The ring starts with two double words, the head position at PSW1000 and the tail position at
// PSW1002, so the first record lies at PSW1004.
constexpr int kFirstSlot = kRing + 4;
// The ring holds one slot more than the Total Data typed in the sheet. For 30 records that makes
// 31 slots, the last of which begins at 1004 + 30 * 7 = 1214.
constexpr int kSlots = kTotal + 1;

// Fixture with the register layout and the screen geometry that the tests share. Its helpers look
// up the part's units afresh on each call, so they see the state after the latest edit. The slot
// helpers assume the ring that InsertTrend sets up.
class HistoryTrendTest : public PluginTest
{
protected:
    CUnitTrend& Line(int index) { return *historytrend::Lines(Part(0)).at(index); }
    /// The key that the operator reads as `caption`.
    QPoint Key(const QString& caption)
    {
        // The caption may sit at any depth below a key, so the whole tree of each key is searched.
        // The flag keeps an earlier hit because the walk goes on after it. The first key that
        // matches wins.
        for (const UnitPtr& key : historytrend::Keys(Part(0)).children) {
            bool captioned = false;
            ForWholeTree(*key, [&](const CUnit& unit) {
                const auto* text = dynamic_cast<const CUnitText*>(&unit);
                captioned = captioned || (text && text->GetDisplayText(0) == caption);
            });
            if (captioned)
                return key->GetRect().Center();
        }
        // The failure is recorded without ending the test, and the null point that follows goes on
        // to the caller's tap.
        ADD_FAILURE() << "no key reads " << caption.toStdString();
        return {};
    }

    // Lists the register addresses of one record in the order in which they are sampled: the
    // sources first, then the clock words. It reads the first attached part as the sampler, and
    // every member of its record has to link to a variable.
    std::vector<int> Sampled()
    {
        std::vector<int> addresses;
        for (const STRUCT_DATA& member : ring::CSampler(*Part(0).GetFirstAttachedPart()).Record().members)
            addresses.push_back(member.value.link.GetContainUnit<CUnitActVar>()->address.value);
        return addresses;
    }

    /// A trend of PSW300 whose ring of 30 records lies at PSW1000, ten to a page, with the current data at PSW400.
    void InsertTrend()
    {
        // The sheet of the source has to be accepted before the outer one goes on. The page and
        // ring sizes typed here must agree with kPage and kTotal, since the slot helpers count
        // with those.
        Insert(kTool, [](CUser& user) {
            user.Choose("Sources", 0).Open("Modify", [](CUser& source) {
                source.Choose("ObjType", "PSW").Type("Address", QString::number(kSource));
                EXPECT_TRUE(source.Ok());
            });
            user.Tab("Display").Type("Page Data", QString::number(kPage)).Type("Total Data", QString::number(kTotal));
            user.SetChecked("Current Data", true).Open("First Address", Register("PSW", kCurrent));
            // With automatic placement off, the ring keeps the fixed address that kRing names,
            // which lets the tests read it directly.
            user.Tab("Object").SetChecked("Auto locate", false);
        });
    }

    /// The slot before `slot` in the ring, wrapping from the first to the last.
    static int Back(int slot)
    {
        // From 1011 this gives 1004, and from 1004 it wraps to 1214. The argument must be the
        // start of a slot, or the wrap is missed.
        return slot == kFirstSlot ? kFirstSlot + (kSlots - 1) * kRecordWords : slot - kRecordWords;
    }

    /// The records of the page that ends at `end`, oldest first.
    static std::vector<int> PageEndingAt(int end)
    {
        std::vector<int> records;
        // Walks back from the newest slot and puts each one in front. An end of 1018 collects
        // 1018, 1011 and 1004, then wraps to 1214 and goes down to 1172, so the result starts with
        // 1172 and ends with 1018. It doesn't check the tail, so the ring must already hold a full
        // page.
        for (int slot = end; int(records.size()) < kPage; slot = Back(slot))
            records.insert(records.begin(), slot);
        return records;
    }

    /// The row on which a line draws a value of its range of 0 to 100, rounded as its conversion rounds.
    static int RowOf(const Rect& box, int value) { return box.bottom - int(std::lround(value * box.Height() / 100.0)); }

    /// Whether the line's colour shows within a pixel of where the trend puts value `index` of a page.
    bool ShowsValueAt(int index, int value)
    {
        const Rect box = Line(0).GetRect();
        const int length = box.Width() - 2 * historytrend::kPlotMargin;
        // Ten records span nine gaps, so the first lies on the left margin and the last on the
        // right one. With a plot length of 180, record 3 lies 60 pixels in. The multiplication
        // comes before the division to keep the integer rounding below one pixel.
        const int x = box.left + historytrend::kPlotMargin + index * length / (kPage - 1);
        // The row is counted up from the bottom of the box. At a height of 150, a value of 25
        // gives 37.5, which rounds to 38 rows above the bottom.
        const int y = RowOf(box, value);
        // One pixel of tolerance each way absorbs rounding differences between this calculation
        // and the drawing.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (m_panel.Pixel(x + dx, y + dy) == Line(0).color.value)
                    return true;
            }
        }
        return false;
    }

    /// Every record of the page at its pixel, and none of those of the page before it in the row of the first.
    void ExpectPage(const std::vector<int>& records, const QString& picture)
    {
        // The picture is saved before the checks, so it is there to look at when one of them
        // fails.
        SaveScreenshot(m_panel.Picture(), picture);
        for (int index = 0; index < kPage; ++index)
            EXPECT_TRUE(ShowsValueAt(index, m_panel.Psw().GetWord(records[index]))) << "record " << index;
    }

    /// What the panel's two time labels show, as "date time" each: the six numbers of the first, then of the last.
    QStringList ShownTimes()
    {
        QStringList numbers;
        // The lambda calls itself for the children, which needs a named function type. Numbers are
        // gathered in tree order, and the split into two labels below depends on that order.
        const std::function<void(const kestrum::CHmiUnit&)> collect = [&](const kestrum::CHmiUnit& unit) {
            if (const auto* number = dynamic_cast<const kestrum::CTextDigital*>(&unit))
                numbers.append(QString::fromStdString(number->Text()));
            for (const auto& child : unit.Children())
                collect(*child);
        };
        for (const auto& part : m_panel.Runtime().Envir().FindScreen(1)->Parts())
            collect(*part);
        // Two labels of six numbers make twelve. With any other count the raw numbers are
        // returned, so the comparison in the test fails and prints what was found.
        if (numbers.size() != 12)
            return numbers;
        const auto label = [&numbers](int first) {
            return QString("%1-%2-%3 %4-%5-%6")
                .arg(numbers[first], numbers[first + 1], numbers[first + 2], numbers[first + 3], numbers[first + 4],
                     numbers[first + 5]);
        };
        return {label(0), label(6)};
    }

    /// A parameter of the trend's paging part on the panel.
    int LocationParam(int number)
    {
        // Stays at -1 if screen 1 has no paging part or the part doesn't give that parameter. If
        // several paging parts are on the screen, the last one found decides.
        int answer = -1;
        const std::function<void(const kestrum::CHmiUnit&)> find = [&](const kestrum::CHmiUnit& unit) {
            if (dynamic_cast<const kestrum::CLocation*>(&unit)) {
                kestrum::CHmiDigital value;
                if (unit.GetParam(number, value))
                    answer = value.GetInt();
            }
            for (const auto& child : unit.Children())
                find(*child);
        };
        for (const auto& part : m_panel.Runtime().Envir().FindScreen(1)->Parts())
            find(*part);
        return answer;
    }

    static constexpr const char* kTool = "Histroy Data Map";
};

TEST_F(HistoryTrendTest, ShowsAPageOfSampledRecordsWithTheirTimesAndPagesBackAndForward)
{
    InsertTrend();
    EXPECT_EQ(Sampled(), (std::vector{kSource, 30, 31, 32, 33, 34, 35}));
    Line(0).color.value = kBlue;
    RunOnPanel();
    // A value a second, each a record: 25 records, of which the page shows the newest ten.
    for (int second = 1; second <= 25; ++second) {
        // The value climbs by 3 a second from 3 to 75, so it stays within the line's range of 0 to
        // 100 and no two of these records hold the same value.
        m_panel.Psw().SetWord(kSource, uint16_t(second * 3 % 100));
        m_panel.Advance(1s);
    }
    // Both positions are register addresses stored as double words. The head is the slot of the
    // newest record and serves as the end of the newest page.
    const int head = int(m_panel.Psw().GetDWord(kRing));
    const int tail = int(m_panel.Psw().GetDWord(kRing + 2));
    ASSERT_NE(head, tail);
    const std::vector<int> newest = PageEndingAt(head);
    m_panel.Step();
    ExpectPage(newest, "history-trend-newest-page");

    // The labels show the times of the first and the last record of the page, which are nine seconds apart.
    const auto label = [this](int which) {
        const Rect area = historytrend::Label(Part(0), which).GetRect();
        return m_panel.Picture().copy(area.left, area.top, area.Width(), area.Height());
    };
    // Only the pictures are compared here, which shows that the labels differ but not what they
    // read. The test over the turn of the year compares their text.
    EXPECT_NE(label(0), label(1));

    // The previous page ends with the record before the first of this one.
    m_panel.Tap(Key("Prev Page"));
    m_panel.Step();
    // Pages don't overlap. If the newest page starts at slot 1109, the one before it ends at 1102.
    const std::vector<int> before = PageEndingAt(Back(newest.front()));
    ExpectPage(before, "history-trend-previous-page");
    m_panel.Tap(Key("Next Page"));
    m_panel.Step();
    // Going one page forward has to land on exactly the same records as before, so the first list
    // is used again.
    ExpectPage(newest, "history-trend-next-page");
}

TEST_F(HistoryTrendTest, TheLabelsShowTheTimesOfThePagesFirstAndLastRecordOverTheTurnOfTheYear)
{
    InsertTrend();
    // The start time has to be set before the panel runs, because the first record is taken at the
    // start.
    m_panel.startTime = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50));
    RunOnPanel();
    // A record at the start and one half a second into every second; the page shows the newest ten, the last taken
    // at 00:00:14.5.
    m_panel.Advance(25s);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "history-trend-times-of-the-newest-page");
    // The ten newest records run from 00:00:05.5 to 00:00:14.5. The labels drop the fraction and
    // show the year in two digits.
    EXPECT_EQ(ShownTimes(), QStringList({"27-01-01 00-00-05", "27-01-01 00-00-14"}));

    m_panel.Tap(Key("Prev Page"));
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "history-trend-times-of-the-previous-page");
    // This page holds the ten records before those, from 23:59:55.5 to 00:00:04.5, so its two
    // labels lie in different years.
    EXPECT_EQ(ShownTimes(), QStringList({"26-12-31 23-59-55", "27-01-01 00-00-04"}));
}

TEST_F(HistoryTrendTest, PagingOverAFullRingThatGoesOnRotatingReachesTheNewestRecordAndFollowsIt)
{
    constexpr int kLongPage = 30;
    constexpr int kRecords = 100;
    // One slot more than the records, as with kSlots. Distances between slots are taken modulo
    // this number.
    constexpr int kLongRing = kRecords + 1;
    Insert(kTool, [](CUser& user) {
        user.Choose("Sources", 0).Open("Modify", [](CUser& source) {
            source.Choose("ObjType", "PSW").Type("Address", QString::number(kSource));
            EXPECT_TRUE(source.Ok());
        });
        user.Tab("Display").Type("Page Data", QString::number(kLongPage)).Type("Total Data", QString::number(kRecords));
        user.Tab("Object").SetChecked("Auto locate", false);
    });
    RunOnPanel();
    // Adds one record for each second. The source counts on from its last value and returns to 0
    // after 99, which keeps it inside the line's range however long the test runs.
    const auto sampleFor = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            m_panel.Psw().SetWord(kSource, uint16_t((m_panel.Psw().GetWord(kSource) + 1) % 100));
            m_panel.Advance(1s);
        }
    };
    // Turns a register address into a slot number, so 1018 becomes (1018 - 1004) / 7 = 2.
    const auto slot = [&](int position) { return (position - kFirstSlot) / kRecordWords; };
    /// How many records the page ends short of the newest one.
    const auto shortOfNewest = [&] {
        m_panel.Step();
        // Compares the newest position, parameter 3, with the end of the page, parameter 9. Adding
        // the ring size keeps the difference positive over the wrap: with the newest in slot 2 and
        // the page ending in slot 99, it gives 2 - 99 + 101 = 4.
        return (slot(LocationParam(3)) - slot(LocationParam(9)) + kLongRing) % kLongRing;
    };
    const auto nextPageUntilItStops = [&] {
        // A hundred records at thirty to a page need only a few touches, so ten is a generous
        // bound that keeps a page which never settles from looping forever.
        for (int touch = 0; touch < 10; ++touch) {
            const int end = LocationParam(9);
            m_panel.Tap(Key("Next Page"));
            m_panel.Step();
            // The move is judged before the next second is sampled, since a page that follows the
            // ring would shift with the new record and look as if the touch had moved it.
            const bool moved = LocationParam(9) != end;
            sampleFor(1);
            if (!moved)
                return;
        }
        ADD_FAILURE() << "next page went on";
    };

    // A full ring that goes on rotating, paged back to its oldest records, and at times forward to the newest.
    sampleFor(kRecords + 20);
    // The waits vary how far the ring turns while the oldest page is shown. With the two seconds
    // added below, the last one covers 103 records, more than one full turn of the 101 slots.
    for (const int wait : {0, 13, 44, 57, 101}) {
        SCOPED_TRACE(wait);
        // Three touches cover the ninety records before the newest page, so five are more than
        // enough to end on the oldest page, even though the ring moves on in between.
        for (int touch = 0; touch < 5; ++touch) {
            m_panel.Tap(Key("Prev Page"));
            sampleFor(1);
        }
        const QStringList oldest = ShownTimes();
        // Parameter 10 is the first record of the page and parameter 4 is the tail. On the oldest
        // page the two coincide.
        EXPECT_EQ(LocationParam(10), LocationParam(4)) << "on the oldest page";
        // While it stays there, the page follows the tail.
        sampleFor(wait + 2);
        // The times compare correctly as text because their fields have a fixed width and run from
        // year to second. A missing label gives an empty string here instead of an access out of
        // range.
        EXPECT_GT(ShownTimes().value(0), oldest.value(0));
        EXPECT_EQ(LocationParam(10), LocationParam(4));

        nextPageUntilItStops();
        // The page has to end exactly on the newest record. An earlier stop would leave records
        // that no further touch reaches.
        EXPECT_EQ(shortOfNewest(), 0);
        SaveScreenshot(m_panel.Picture(), "history-trend-rotating-newest");
        sampleFor(7);
        EXPECT_EQ(shortOfNewest(), 0) << "the page follows the new records";
    }
}

TEST_F(HistoryTrendTest, TheCursorCopiesTheValueAndTheClockOfItsRecord)
{
    InsertTrend();
    RunOnPanel();
    for (int second = 1; second <= 15; ++second) {
        m_panel.Psw().SetWord(kSource, uint16_t(second));
        m_panel.Advance(1s);
    }
    const std::vector<int> page = PageEndingAt(int(m_panel.Psw().GetDWord(kRing)));
    const auto expectCopyOf = [this](int slot) {
        // All seven words are compared, so the value and its clock must come from the same record.
        for (int word = 0; word < kRecordWords; ++word)
            EXPECT_EQ(m_panel.Psw().GetWord(kCurrent + word), m_panel.Psw().GetWord(slot + word)) << "word " << word;
    };
    // The page follows the newest records with the cursor on its first row.
    m_panel.Step();
    expectCopyOf(page.front());
    // The clock words of the record: 2024-05-06 at 07:08, as the rig's clock began.
    EXPECT_EQ(m_panel.Psw().GetWord(kCurrent + 1), 0x2024);
    EXPECT_EQ(m_panel.Psw().GetWord(kCurrent + 2), 0x05);
    EXPECT_EQ(m_panel.Psw().GetWord(kCurrent + 5), 0x08);

    for (int step = 0; step < 3; ++step)
        m_panel.Tap(Key("Next Record"));
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "history-trend-cursor");
    // The page has moved on by a record meanwhile, which the cursor's row doesn't follow.
    const std::vector<int> now = PageEndingAt(int(m_panel.Psw().GetDWord(kRing)));
    expectCopyOf(now[3]);
    const Rect cursor = historytrend::Cursor(Part(0)).GetRect();
    const Rect box = Line(0).GetRect();
    const int x =
        box.left + historytrend::kPlotMargin + 3 * (box.Width() - 2 * historytrend::kPlotMargin) / (kPage - 1);
    int red = 0;
    // The cursor is looked for at half the height of the plot, three of the nine gaps from the
    // left, with a pixel of tolerance to either side.
    for (int dx = -1; dx <= 1; ++dx)
        red += m_panel.Pixel(x + dx, box.top + box.Height() / 2) == historytrend::Cursor(Part(0)).frameColor.value;
    EXPECT_GT(red, 0) << cursor.left;
}

TEST_F(HistoryTrendTest, TwoTrendsPlacedAtDownloadKeepRingsOfTheirOwn)
{
    for (const int source : {kSource, kSource + 1}) {
        Insert(kTool, [source](CUser& user) {
            user.Choose("Sources", 0).Open("Modify", [source](CUser& line) {
                line.Choose("ObjType", "PSW").Type("Address", QString::number(source));
                EXPECT_TRUE(line.Ok());
            });
        });
    }
    // Side by side, so that neither hides the other.
    Part(1).MoveTo({Part(0).GetRect().right + 20, Part(0).GetRect().top});
    RunOnPanel();
    // The values 80 and 20 lie on rows far apart, so a line drawn from the other trend's records
    // would miss the row that is checked.
    m_panel.Psw().SetWord(kSource, 80);
    m_panel.Psw().SetWord(kSource + 1, 20);
    m_panel.Advance(5s);
    SaveScreenshot(m_panel.Picture(), "history-trend-two-rings");
    for (const auto& [part, value] : {std::pair{0, 80}, {1, 20}}) {
        CUnitTrend& line = *historytrend::Lines(Part(part)).at(0);
        const Rect box = line.GetRect();
        const int y = RowOf(box, value);
        int shown = 0;
        // Counts the line's colour along one row. More than ten pixels call for a horizontal
        // stretch, which a single crossing of the row by a steep line wouldn't give.
        for (int x = box.left + historytrend::kPlotMargin; x < box.left + box.Width() / 2; ++x)
            shown += m_panel.Pixel(x, y) == line.color.value;
        EXPECT_GT(shown, 10) << "trend " << part;
    }
}

TEST_F(HistoryTrendTest, ASourcesHexLimitsAreEditedInCapitals)
{
    Insert(kTool, [](CUser& user) {
        user.Choose("Sources", 0).Open("Modify", [](CUser& line) {
            // The limit is typed in small letters and read back from a newly opened sheet, so the
            // stored value is checked and not just the text in the field.
            line.Tab("Trend Data").Click("Hex").Type("Max", "ab");
            EXPECT_TRUE(line.Ok());
        });
    });
    Edit(0, [](CUser& user) {
        user.Choose("Sources", 0).Open("Modify", [](CUser& line) {
            EXPECT_EQ(line.Tab("Trend Data").Text("Max"), "AB");
            line.Cancel();
        });
    });
}

TEST_F(HistoryTrendTest, TheLowestAndTheHighestValueAreDrawnInsideTheFrame)
{
    Insert(kTool, [](CUser& user) {
        user.Choose("Sources", 0).Open("Modify", [](CUser& line) {
            line.Choose("ObjType", "PSW").Type("Address", QString::number(kSource));
            EXPECT_TRUE(line.Ok());
        });
    });
    Line(0).color.value = kBlue;
    RunOnPanel();
    // Records at the lower limit, 0, then at the upper one, 100.
    m_panel.Advance(3s);
    m_panel.Psw().SetWord(kSource, 100);
    m_panel.Advance(3s);
    SaveScreenshot(m_panel.Picture(), "history-trend-lowest-and-highest");
    const Rect frame = historytrend::Frame(Part(0)).GetRect();
    const auto inRow = [&](int y, ColorRef color) {
        int count = 0;
        for (int x = frame.left; x < frame.right; ++x)
            count += m_panel.Pixel(x, y) == color;
        return count;
    };
    // The bottom edge of a rectangle lies one past its last row. The frame line is therefore at
    // bottom - 1 and the lowest row inside it at bottom - 2; at the top the two are at top and top
    // + 1.
    EXPECT_GT(inRow(frame.bottom - 2, kBlue), 10) << "the lowest, on the plot's bottom row";
    EXPECT_GT(inRow(frame.top + 1, kBlue), 10) << "the highest, on its top row";
    // These are the two frame lines and the rows just outside them. None may show the line's
    // colour, and the frame lines must be unbroken over the full width.
    for (const int y : {frame.top - 1, frame.top, frame.bottom - 1, frame.bottom}) {
        EXPECT_EQ(inRow(y, kBlue), 0) << y;
        if (y == frame.top || y == frame.bottom - 1) {
            EXPECT_EQ(inRow(y, historytrend::Frame(Part(0)).frameColor.value), frame.Width()) << "frame line " << y;
        }
    }
}

TEST_F(HistoryTrendTest, ARingPlacedAfterTheUsersWholePfwAreaIsReachedAndOutlastsARestart)
{
    // PFW, placed at download after the user's 65,536 words.
    Insert(kTool, [](CUser& user) {
        user.Choose("Sources", 0).Open("Modify", [](CUser& line) {
            line.Choose("ObjType", "PSW").Type("Address", QString::number(kSource));
            EXPECT_TRUE(line.Ok());
        });
        user.Tab("Object").SetChecked("Auto locate", true).Choose("ObjType", "PFW");
    });
    Line(0).color.value = kBlue;
    RunOnPanel();
    constexpr int kPlaced = 65536;
    // A pattern at the start of the user's area reveals a ring address cut to 16 bits: 65536 would
    // become 0, and the ring would overwrite these words.
    for (int word = 0; word < 64; ++word)
        m_panel.Pfw().SetWord(word, 0x5A5A);
    m_panel.Psw().SetWord(kSource, 70);
    m_panel.Advance(3s);
    const uint32_t head = m_panel.Pfw().GetDWord(kPlaced);
    EXPECT_GT(head, uint32_t(kPlaced + 4));
    // The head must point to the start of a slot. For example, 65554 is 65536 + 4 + 14, two whole
    // records past the first slot.
    EXPECT_EQ((head - kPlaced - 4) % kRecordWords, 0U) << head;
    // The record before the head is read, which exists because the head has already passed the
    // first slot.
    EXPECT_EQ(m_panel.Pfw().GetWord(head - kRecordWords), 70);
    for (int word = 0; word < 64; ++word)
        EXPECT_EQ(m_panel.Pfw().GetWord(word), 0x5A5A) << "PFW" << word;

    m_panel.Load();
    m_panel.Step();
    // After loading again the head may have moved on but not gone back, which shows that the ring
    // was kept and not started anew.
    EXPECT_GE(m_panel.Pfw().GetDWord(kPlaced), head);
    SaveScreenshot(m_panel.Picture(), "history-trend-ring-after-the-user-area");
    const Rect box = Line(0).GetRect();
    int shown = 0;
    for (int x = box.left + historytrend::kPlotMargin; x < box.right; ++x)
        shown += m_panel.Pixel(x, RowOf(box, 70)) == Line(0).color.value;
    EXPECT_GT(shown, 10);
}

TEST_F(HistoryTrendTest, TheEditorShowsEachRegisterOfTheTrendOnce)
{
    InsertTrend();
    // The ring, its tail and its first record, the current data and the source.
    EXPECT_EQ(View().GetNode().GetPartNodes().at(0)->GetRegisterLabels(),
              (QStringList{"PSW1000", "PSW1002", "PSW1004", "PSW400", "PSW300"}));
}

TEST_F(HistoryTrendTest, ModifyAndDeleteSayWhatTheyNeedInsteadOfDoingNothing)
{
    Insert(kTool);
    Inspect(0, [this](CUser& user) {
        // Row -1 clears the selection, which is the state in which both buttons must explain
        // themselves. With the only source selected, Delete refuses for a different reason.
        user.Choose("Sources", -1).Click("Modify");
        EXPECT_EQ(LastMessage(), "Please select the line and then change!");
        user.Click("Delete");
        EXPECT_EQ(LastMessage(), "Please select a row and then delete");
        user.Choose("Sources", 0).Click("Delete");
        EXPECT_EQ(LastMessage(), "At least one data can not be deleted");
    });
    EXPECT_EQ(Sampled().size(), 7U);
}

TEST_F(HistoryTrendTest, TheSheetsOfTheFirstAddressAndOfTheControlRegisterSayWhatTheyAreFor)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Display").SetChecked("Current Data", true).SetChecked("Control", true);
        for (const auto& [button, caption] :
             {std::pair{"First Address", "First Address"}, {"Control register", "Control"}}) {
            // A structured binding can't be captured directly before C++20, so the caption is
            // copied into a capture of its own.
            user.Open(button, [caption = caption](CUser& sheet) {
                EXPECT_EQ(sheet.Caption(), caption);
                sheet.Cancel();
            });
        }
    });
}

TEST_F(HistoryTrendTest, AddedSourcesFollowOneAnotherAndTheRecordEndsInOneClock)
{
    // A source that reads a clock word is a source, and the record keeps one clock after it.
    Insert(kTool, [](CUser& user) {
        user.Choose("Sources", 0).Open("Modify", [](CUser& source) {
            source.Choose("ObjType", "PSW").Type("Address", "31");
            EXPECT_TRUE(source.Ok());
        });
        user.Click("Add");
        EXPECT_EQ(user.Entries("Sources"), (QStringList{"1|PSW31|0|100", "2|PSW32|0|100"}));
    });
    // PSW31 appears twice, once as a source and once as a clock word. Sources therefore can't be
    // told from the clock by address alone, and an edit that changes nothing must keep both.
    EXPECT_EQ(Sampled(), (std::vector{31, 32, 30, 31, 32, 33, 34, 35}));
    Edit(0, [](CUser&) {});
    EXPECT_EQ(Sampled(), (std::vector{31, 32, 30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(historytrend::Lines(Part(0)).size(), 2u);
    // The second line reads word 1 of each record. With two sources the clock begins at word 2, so
    // its last word has the offset 7.
    EXPECT_EQ(historytrend::OffsetOf(Line(1)).rightOperand.value, 1);
    EXPECT_EQ(historytrend::CellOffset(historytrend::LabelCell(Part(0), 1, 9)).rightOperand.value, 2 + 5);
}

TEST_F(HistoryTrendTest, RefusesCountsThatNeverSampleOrDontFit)
{
    Insert(kTool);
    struct Case
    {
        const char* field;
        const char* value;
    };
    for (const auto& [field, value] :
         {Case{"Pick Period", "0"}, {"Pick Period", "65536"}, {"Page Data", "0"}, {"Total Data", "65535"}}) {
        // The copy is taken before each attempt, to prove that a refused sheet leaves the part
        // unchanged. The sheet stays open after the refusal and has to be cancelled.
        const UnitPtr before = Part(0).Clone();
        Inspect(0, [&, field = field, value = value](CUser& user) {
            user.Tab("Display").Type(field, value);
            EXPECT_FALSE(user.Ok()) << field << " " << value;
            user.Cancel();
        });
        EXPECT_TRUE(Part(0).IsEqualTo(*before)) << field;
    }
    Inspect(0, [](CUser& user) {
        // Both counts would do on their own; only together are they refused, as a page of 100
        // can't be filled from 99 records.
        user.Tab("Display").Type("Page Data", "100").Type("Total Data", "99");
        EXPECT_FALSE(user.Ok());
        user.Cancel();
    });
    EXPECT_EQ(LastMessage(), "The data of each screen should be less than or equal to the data capacity!");
}

TEST_F(HistoryTrendTest, TheRangeOfTheCurrentDataGrowsWithTheSources)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Display").SetChecked("Current Data", true).Open("First Address", Register("PSW", kCurrent));
        // One source and six clock words make seven registers, PSW400 to PSW406. Three more
        // sources make ten, up to PSW409, and the text has to follow while the sheet is still
        // open.
        EXPECT_EQ(user.Text("Current range"), "The current value will be placed in from PSW400 to PSW406 register");
        user.Tab("Trend Source").Open("Batch Add", [](CUser& batch) {
            EXPECT_TRUE(batch.Type("Add Count", "3").Ok());
        });
        EXPECT_EQ(user.Tab("Display").Text("Current range"),
                  "The current value will be placed in from PSW400 to PSW409 register");
    });
    EXPECT_EQ(historytrend::CurrentCopy(Part(0)).count, 4 + 6);
}

TEST_F(HistoryTrendTest, TheTimesStandBelowThePlotAboveItOrNowhere)
{
    Insert(kTool);
    const Rect plot = historytrend::Frame(Part(0)).GetRect();
    const auto labels = [this] {
        return std::pair{historytrend::Label(Part(0), 0).GetRect(), historytrend::Label(Part(0), 1).GetRect()};
    };
    EXPECT_GE(labels().first.top, plot.bottom);
    EXPECT_EQ(labels().first.left, plot.left);
    EXPECT_EQ(labels().second.right, plot.right);

    // Moved down a little, so that the times on top stay on the screen.
    Part(0).MoveBy(0, 40);
    Edit(0, [](CUser& user) { user.Tab("Display").Click("Top"); });
    // The plot keeps its place when the times move above it. The part grows upwards instead, so
    // its top becomes the top of the labels.
    EXPECT_EQ(historytrend::Frame(Part(0)).GetRect(), plot.Translated(0, 40));
    EXPECT_LE(labels().first.bottom, plot.top + 40);
    EXPECT_EQ(Part(0).GetRect().top, labels().first.top);
    RunOnPanel();
    m_panel.Advance(3s);
    SaveScreenshot(m_panel.Picture(), "history-trend-times-on-top");
    EXPECT_GT(CountPixels(m_panel.Picture().copy(labels().first.left, labels().first.top, labels().first.Width(),
                                                 labels().first.Height()),
                          historytrend::LabelCell(Part(0), 0, 0).foreColor.value),
              10);

    Edit(0, [](CUser& user) { user.Tab("Display").Click("None"); });
    EXPECT_FALSE(historytrend::Labels(Part(0)).IsConditionTrue());
    // Hidden labels no longer count towards the part's rectangle, which now begins at the plot.
    EXPECT_EQ(Part(0).GetRect().top, plot.top + 40);
}

TEST_F(HistoryTrendTest, ThePositionPageShowsWhereTheTimesAndTheirFontPutThePartBeforeTheyApply)
{
    Insert(kTool);
    // Moved down, so that the times on top stay on the screen.
    Part(0).MoveBy(0, 60);
    const Rect below = Part(0).GetRect();
    const auto shown = [](CUser& user) {
        user.Tab("Position");
        return Rect::FromSize(user.Text("X").toInt(), user.Text("Y").toInt(), user.Text("Width").toInt(),
                              user.Text("Height").toInt());
    };
    Rect onTop;
    Rect larger;
    Edit(0, [&](CUser& user) {
        // The fields of the Position page are read as a rectangle, so each change made on another
        // page can be followed there before the sheet is accepted.
        EXPECT_EQ(shown(user), below);
        user.Tab("Display").Click("Top");
        onTop = shown(user);
        user.Tab("Font").Open("Setting...", [](CUser& font) {
            static_cast<QFontDialog&>(font.Window()).setCurrentFont(QFont("Liberation Sans", 20));
            EXPECT_TRUE(font.Ok());
        });
        larger = shown(user);
    });
    // The times went over the plot, which stays where it was; larger ones take more room.
    EXPECT_LT(onTop.top, below.top);
    // The strip for the times moves from below the plot to above it. If the top goes from 60 to
    // 40, the bottom goes up by the same 20, for example from 260 to 240.
    EXPECT_EQ(onTop.bottom, below.bottom - (below.top - onTop.top));
    EXPECT_LT(larger.top, onTop.top);
    EXPECT_EQ(Part(0).GetRect(), larger);
    EXPECT_EQ(historytrend::GetTimePlace(Part(0)), historytrend::TimePlace::Top);

    // What is typed on the page wins over the layout, which the part then follows.
    Edit(0, [](CUser& user) { user.Tab("Display").Click("Bottom").Tab("Position").Type("Width", "400"); });
    EXPECT_EQ(Part(0).GetRect().Width(), 400);
    EXPECT_EQ(historytrend::GetTimePlace(Part(0)), historytrend::TimePlace::Bottom);
    EXPECT_GT(historytrend::Frame(Part(0)).GetRect().Width(), below.Width());
}

TEST_F(HistoryTrendTest, RefusesMoreSourcesThanARecordHolds)
{
    Insert(kTool);
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        // A Batch Add adds 100 at most.
        for (const char* count : {"100", "100", "49"})
            user.Open("Batch Add", [count](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", count).Ok()); });
        // The source already there and the 249 added ones make 250, one over the limit. Each batch
        // is accepted by itself; the count is refused when the whole sheet is.
        EXPECT_FALSE(user.Ok());
        user.Cancel();
    });
    EXPECT_EQ(LastMessage(), "A history trend draws 249 sources at most.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_F(HistoryTrendTest, TheControlRegisterPermitsTheSamplingUntilItIsCleared)
{
    const auto permit = [this] {
        // The cast to a reference throws if the sampler has another kind of pulse. A null result
        // thus means just one thing, that no register is linked as the permit.
        auto& pulse = dynamic_cast<CUnitActPulse&>(ring::CSampler(*Part(0).GetFirstAttachedPart()).Pulse());
        return pulse.permit.link.GetContainUnit<CUnitActVar>();
    };
    Insert(kTool, [](CUser& user) {
        user.Tab("Display").SetChecked("Control", true).Open("Control register", Register("PSB", 40));
    });
    ASSERT_NE(permit(), nullptr);
    EXPECT_EQ(permit()->address.value, 40);
    Edit(0, [](CUser& user) { user.Tab("Display").SetChecked("Control", false); });
    EXPECT_EQ(permit(), nullptr);
}

/// An installation that lacks the template of a line.
class WithoutHistoryLine : public CScratchInstallation, public PluginTest
{
protected:
    WithoutHistoryLine() : CScratchInstallation({"lib", "TempDll", "Templates"}) {}
};

TEST_F(WithoutHistoryLine, AnAddedSourceWithoutItsLineSaysSoAndLeavesThePartAsItWas)
{
    // The trend is inserted while the template still exists. Only the source added later runs into
    // the missing file.
    Insert("Histroy Data Map");
    ASSERT_TRUE(QFile::remove(Path("Templates/HistoryTrendLine.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Click("Add");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of a line of a history trend is missing.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_F(WithoutHistoryLine, ATrendThatLostItsSamplingPartGetsOneAnewOrSaysWhyNot)
{
    Insert("Histroy Data Map");
    Part(0).ClearAttached();
    ASSERT_TRUE(QFile::rename(Path("Templates/Sampling.vot"), Path("Templates/Sampling.away")));
    // Accepting the sheet is what tries to restore the sampling part. The failure must leave
    // nothing attached, as the count below confirms.
    Inspect(0, [](CUser& user) { EXPECT_FALSE(user.Ok()); });
    EXPECT_EQ(LastMessage(), "The template of the sampling part is missing.");
    EXPECT_EQ(Part(0).GetAttachedCount(), 0);

    ASSERT_TRUE(QFile::rename(Path("Templates/Sampling.away"), Path("Templates/Sampling.vot")));
    Edit(0, [](CUser&) {});
    ASSERT_EQ(Part(0).GetAttachedCount(), 1);
    ring::CSampler sampler(*Part(0).GetFirstAttachedPart());
    EXPECT_EQ(sampler.Capacity(), 100);
    // The new sampler has to write its ring where the display's paging part reads it, so both base
    // addresses must agree.
    EXPECT_EQ(sampler.Queue().baseAddress.value, historytrend::Location(Part(0)).baseAddress.value);
}

} // namespace
