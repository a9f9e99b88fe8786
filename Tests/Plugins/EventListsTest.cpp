/*
 * Drives the sheets of event lists, histories, exports and event buttons and of the alarm list,
 * then checks the running panel, its registers and its exported files. Bits PSB300 to PSB302 stand
 * for three events. The history writes their edges as records into a ring of words: the head
 * stands on the newest record, the tail on the slot before the oldest, and equal ends mean an
 * empty ring. The list and the export both read that ring, so a test can prepare or clear it by
 * writing its words. A bit takes effect once the panel has stepped.
 */
#include "Dll/StateGallery/StateFigure.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/EventList.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "Plugins/PluginTest.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "Support/PythonCsv.h"
#include "TempDll/Kit/SubPart.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// The index in this list is the event's number, and HistoryRows and the checks on the exports rely
// on that. The comma and the quotes in the second message need quoting in a CSV file, so reading
// it back shows whether the field was written properly.
const QStringList kMessages{"Pump stopped", "Tank full, \"high\"", "Valve open"};

// The helpers take the live list as part 0, so a test that uses Live, RowOnPanel or
// FirstRowOfEachAlone has to insert it before any other part.
class EventListsTest : public PluginTest
{
protected:
    /// The three events on PSB300 to PSB302, each with its own message.
    static void ThreeEvents(CUser& user)
    {
        user.Tab("Event");
        // The list starts with one event, so Add is pressed for the second and the third alone,
        // and Modify then opens the row just added. Event n listens to PSB(300 + n): event 2 to
        // PSB302.
        for (int event = 0; event < 3; ++event) {
            if (event > 0)
                user.Click("Add");
            user.Open("Modify", [event](CUser& source) {
                source.Choose("ObjType", "PSB").Type("Address", QString::number(300 + event));
                // The history's events have an edge, on a page of their own.
                if (source.Tabs().contains("Infomation"))
                    source.Tab("Infomation").Type("Event", kMessages[event]).Ok();
                else
                    source.Tab("Event").Type("Descript", kMessages[event]).Ok();
            });
        }
    }

    // Made anew at each call, so that it describes the part as the last edit left it.
    events::CLiveList Live() const { return events::CLiveList(Part(0)); }

    /// What the panel shows inside a row, without the line under it.
    QImage RowOnPanel(int row)
    {
        // Two passes give bits set just before time to reach the picture. The crop then leaves out
        // one line of pixels above and one below: a row at 100 that is 20 high is copied from 101
        // to 118. One pixel format for all pictures keeps a comparison to their colours.
        m_panel.Step();
        m_panel.Step();
        const Rect rect = Live().RowText(row).GetRect();
        return m_panel.Picture()
            .copy(rect.left, rect.top + 1, rect.Width(), rect.Height() - 2)
            .convertToFormat(QImage::Format_RGB32);
    }

    static QString ReadWithPython(const QString& file) { return ReadCsvWithPython(file); }

    /// The first row while each event alone is on.
    std::vector<QImage> FirstRowOfEachAlone()
    {
        // Returns with event 2 still on, so callers set the bits that they want afterwards. The
        // pictures serve as patterns for what a row shows later, whatever its place in the list.
        std::vector<QImage> alone;
        for (int event = 0; event < 3; ++event) {
            SetEvents({event});
            alone.push_back(RowOnPanel(0));
        }
        return alone;
    }

    // Writes all three bits, so an event that isn't named goes off. The panel isn't stepped here;
    // until the caller does so, the running lists haven't seen the change.
    void SetEvents(std::initializer_list<int> on)
    {
        for (int event = 0; event < 3; ++event)
            m_panel.Psb().SetBit(300 + event, std::ranges::find(on, event) != on.end());
    }
};

// And so does the grid's list of columns.
TEST_F(EventListsTest, ModifyAndDeleteWithoutASelectedRowSayWhatTheyNeed)
{
    // The tool names are keys for Insert and have to match letter for letter, odd spelling
    // included. The lambda takes the bindings by initialisers, since before C++20 a structured
    // binding can't be captured directly.
    for (const auto& [tool, tab, list] : {std::tuple("Display Real Time Event", "Event", "Events"),
                                          {"Display Histroy Event", "Event", "Events"},
                                          {"Common Grid Control", "Column", "Columns"}}) {
        const int part = Insert(tool);
        Inspect(part, [&, tool = tool, tab = tab, list = list](CUser& user) {
            // -1 takes the selection away, so that both buttons find no row to work on.
            user.Tab(tab).Choose(list, -1).Click("Modify");
            EXPECT_EQ(LastMessage(), "Please select the line and then change!") << tool;
            user.Click("Delete");
            EXPECT_EQ(LastMessage(), "Please select a row and then delete") << tool;
        });
    }
}

TEST_F(EventListsTest, TheRealTimeListKeepsItsEventsAndShowsThoseWhoseBitsAreOnInTheirOrder)
{
    Insert("Display Real Time Event", ThreeEvents);
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Tab("Event").Entries("Events"),
                  (QStringList{"1|PSB300|Pump stopped", "2|PSB301|Tank full, \"high\"", "3|PSB302|Valve open"}));
    });
    EXPECT_EQ(Live().Texts().GetCount(), 3);
    EXPECT_EQ(Live().Pick().operand.value, 4);

    RunOnPanel();
    // No bit is on yet, so this is the picture of an empty row.
    const QImage blank = RowOnPanel(0);
    std::vector<QImage> alone;
    for (int event = 0; event < 3; ++event) {
        SetEvents({event});
        alone.push_back(RowOnPanel(0));
        EXPECT_NE(alone.back(), blank) << kMessages[event].toStdString();
        EXPECT_EQ(RowOnPanel(1), blank);
    }
    EXPECT_NE(alone[0], alone[1]);
    EXPECT_NE(alone[1], alone[2]);

    // In the order of the events, whatever the order in which their bits came on.
    SetEvents({2});
    // Event 2 is on since the loop's last turn, so event 0 comes second here and must still take
    // the first row.
    SetEvents({0, 2});
    EXPECT_EQ(RowOnPanel(0), alone[0]);
    EXPECT_EQ(RowOnPanel(1), alone[2]);
    SetEvents({0, 1, 2});
    SaveScreenshot(OnPanel(0), "plugin-real-time-event");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(RowOnPanel(row), alone[row]) << row;
    EXPECT_EQ(RowOnPanel(3), blank);

    // The rows close up: the one event left moves to the top, and the row under it turns blank
    // again.
    SetEvents({1});
    EXPECT_EQ(RowOnPanel(0), alone[1]);
    EXPECT_EQ(RowOnPanel(1), blank);
    SetEvents({});
    EXPECT_EQ(RowOnPanel(0), blank);
}

TEST_F(EventListsTest, TheRealTimeListIsRebuiltForItsRowsAndPagesWithTheKeysOfItsScreen)
{
    Insert("Display Real Time Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Aspect").Type("Rows", "2").Type("Width", "300");
    });
    ASSERT_EQ(Live().RowCount(), 2);
    EXPECT_EQ(Part(0).width.value, 301);
    EXPECT_EQ(Live().Page().itemCount.value, 2);
    // The buttons become parts 1 and 2, Next Page and Prev Page, which is why Tap(2) below goes
    // back and Tap(1) forward. They stand 100 apart, so that a tap meets the one that is meant.
    for (const auto& [function, offset] : {std::pair{"Next Page", 0}, {"Prev Page", 100}}) {
        const int index = Insert("Event Button", [function = function](CUser& user) {
            user.Click("Trend Type > Trend/Event").Choose("Function", function);
        });
        Part(index).MoveTo({500 + offset, 300});
    }

    RunOnPanel();
    const std::vector<QImage> alone = FirstRowOfEachAlone();
    // Events that come show the end of the list.
    SetEvents({0, 1, 2});
    // Three events on two rows: the end of the list is events 1 and 2. A whole page back would
    // begin at -1, so the list stops at 0 and event 1 is on both pages.
    EXPECT_EQ(RowOnPanel(0), alone[1]);
    EXPECT_EQ(RowOnPanel(1), alone[2]);
    Tap(2);
    EXPECT_EQ(RowOnPanel(0), alone[0]);
    EXPECT_EQ(RowOnPanel(1), alone[1]);
    Tap(1);
    EXPECT_EQ(RowOnPanel(0), alone[1]);
    EXPECT_EQ(RowOnPanel(1), alone[2]);
}

TEST_F(EventListsTest, TheRealTimeRowsFollowWhatTheListPublishes)
{
    Insert("Display Real Time Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Aspect").Type("Rows", "4");
    });
    CUnit& list = Part(0);
    // The number of members that follow one published property. With four rows the event count has
    // 1 + 4 of them, the other two properties 4 each.
    const auto members = [&list](int property) { return list.GetPublished(property)->members.size(); };
    EXPECT_EQ(members(events::kRowsEventCount), 1u + 4u) << "the page's head and the rows";
    EXPECT_EQ(members(events::kRowsFirstShown), 4u);
    EXPECT_EQ(members(events::kMessages), 4u);

    // A register in place of the page's first place: the rows show the events from the place that it holds on.
    auto first = std::make_unique<CUnitActVarRead>(list.GetOwner());
    first->SetWordObject(kLocalLink);
    first->address.value = 500;
    // The property is first cut loose from the page and then tied to the register. The list owns
    // the new unit through its contained vector; the raw pointer handed on stays valid when the
    // vector grows, because the vector moves its pointers and not the unit.
    list.LinkPublishedTo(events::kRowsFirstShown, nullptr, 0);
    ASSERT_TRUE(
        list.SetPublishedContained(events::kRowsFirstShown, list.contained.emplace_back(std::move(first)).get()));
    RunOnPanel();
    // PSW500 is still 0 here, so the first row shows the list from its start.
    const std::vector<QImage> alone = FirstRowOfEachAlone();
    SetEvents({0, 1, 2});
    // With three events on, the fourth row has none, so this is the picture of a row without an
    // event. From place 1 on, rows 0 and 1 show events 1 and 2, and row 2 must look like this one.
    const QImage third = RowOnPanel(3);
    m_panel.Psw().SetWord(500, 1);
    EXPECT_EQ(RowOnPanel(0), alone[1]);
    EXPECT_EQ(RowOnPanel(1), alone[2]);
    EXPECT_EQ(RowOnPanel(2), third) << "no event";
    m_panel.Psw().SetWord(500, 2);
    EXPECT_EQ(RowOnPanel(0), alone[2]);
}

/// Turns a real-time list into one of a file stored before its rows followed what it publishes: it publishes only its
/// place, which keeps it whole, and its rows nothing; they follow the engine straight.
void MakeOlder(CUnit& list)
{
    // Sets by hand the links that otherwise run through what the list publishes: each row's
    // operand goes to the page's pickTail, its comparison and the page's head to the pick's
    // pickedNumber, and its text to the texts that all rows share.
    const events::CLiveList live(list);
    CUnitActQueuePick& pick = live.Pick();
    for (int row = 0; row < live.RowCount(); ++row) {
        CUnit& group = live.Row(row);
        group.published.clear();
        SubPart<CUnitActOpteGeneral>(group, {-2})
            .operand.link.SetFpLink(&live.Page(), &live.Page().pickTail.link, ExPropType::Own);
        auto* holdsEvent = SubPart(group, {1}).control.link.GetContainUnit<CUnitActOpteCompare>();
        // A failed ASSERT leaves this function alone and not the test that called it, so the
        // caller checks the outcome itself with IsPublished.
        ASSERT_TRUE(holdsEvent);
        holdsEvent->rightOperand.link.SetFpLink(&pick, &pick.pickedNumber.link, ExPropType::Own);
        live.RowText(row).text.link.SetContainUnit(&live.Texts());
    }
    live.Page().headAddress.link.SetFpLink(&pick, &pick.pickedNumber.link, ExPropType::Own);
    list.published.clear();
    ASSERT_TRUE(list.AddPublishedMember("X", PROPERTYTYPE::Coord, *list.children.at(0), CUnit::kPropertyX));
}

TEST_F(EventListsTest, TheSheetTakesARealTimeListOfAnOlderFileAndItsFirstOkPublishesWhatTheRowsFollow)
{
    Insert("Display Real Time Event", ThreeEvents);
    MakeOlder(Part(0));
    // The change goes through a stored file, so the sheet below meets a list as it is read back,
    // not one altered in memory.
    SaveAndReopen();
    ASSERT_FALSE(Live().IsPublished());
    const UnitPtr older = Part(0).Clone();

    Inspect(0, [](CUser& user) { EXPECT_EQ(user.Tab("Event").Entries("Events").size(), 3); });
    EXPECT_TRUE(Part(0).IsEqualTo(*older)) << "an untouched Cancel";

    // Nothing is changed on the sheet; its OK alone has to bring back what the list publishes.
    Edit(0, [](CUser&) {});
    ASSERT_TRUE(Live().IsPublished());
    const int rows = Live().RowCount();
    const auto members = [this](int property) { return int(Part(0).GetPublished(property)->members.size()); };
    EXPECT_EQ(members(events::kRowsEventCount), 1 + rows) << "the page's head and the rows";
    EXPECT_EQ(members(events::kRowsFirstShown), rows);
    EXPECT_EQ(members(events::kMessages), rows);

    RunOnPanel();
    const std::vector<QImage> alone = FirstRowOfEachAlone();
    EXPECT_NE(alone[0], alone[1]);
    SetEvents({0, 2});
    EXPECT_EQ(RowOnPanel(0), alone[0]);
    EXPECT_EQ(RowOnPanel(1), alone[2]);
}

/// The words of a history's record in the ring at PFW2000, as the list and the export read them.
std::vector<int> Record(kestrum::CRig& panel, int slot)
{
    // A record is the event's number, a flag that says whether it has its second time, and then
    // two stamps of kStampWords words each. The slot is given as an address in PFW, not as an
    // index.
    std::vector<int> words;
    for (int word = 0; word < history::kRecordWords; ++word)
        words.push_back(panel.Pfw().GetWord(slot + word));
    return words;
}

QString StampText(const std::vector<int>& clock)
{
    // The clock's words are in BCD, so printing them as hexadecimal gives the decimal figures:
    // 0x2024, 0x01, 0x02, 0x03, 0x15, 0x59 becomes 2024-01-02 03:15:59. The first six entries are
    // read, so the vector needs at least six.
    return QString::asprintf("%04x-%02x-%02x %02x:%02x:%02x", clock[0], clock[1], clock[2], clock[3], clock[4],
                             clock[5]);
}

TEST_F(EventListsTest, TheHistoryShowsTheEdgesNewestFirstKeepsThemOverARestartAndAKeyExportsThem)
{
    // Parts are numbered in the order in which they are inserted: the list is 0, the key 1, Prev
    // Page is list + 2 and Next Page list + 3. The taps below rely on that order.
    const int list = Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Aspect").Type("Rows per page", "2");
    });
    Part(list).MoveTo({40, 200});
    const int key = Insert("Function Button", [](CUser& user) {
        user.Choose("All", "Event export").Click("Add");
        user.Open("Modify", [](CUser& sheet) {
            const QStringList titles{"Time", "Event", "Cleared"};
            for (int column = 0; column < 3; ++column)
                sheet.Tab("Aspect")
                    .Click(QStringList{"First", "Second", "Third"}[column])
                    .Type("Title", titles[column]);
            sheet.Tab("Dest File").Type("Path/File", "events.csv");
            ThreeEvents(sheet);
            // The export finds the history by the address of its ring, so it names PFW2000, where
            // a project's first history goes. Its own events supply the messages.
            sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
            EXPECT_TRUE(sheet.Ok());
        });
    });
    Part(key).MoveTo({600, 20});
    for (const auto& [function, x] : {std::pair{"Prev Page", 600}, {"Next Page", 700}}) {
        const int index = Insert("Event Button", [function = function](CUser& user) {
            user.Click("Trend Type > Trend/Event").Choose("Function", function);
        });
        Part(index).MoveTo({x, 400});
    }
    const history::CHistoryList shown(Part(list));
    ASSERT_EQ(shown.RowCount(), 2);
    // The first 150 columns of a message are compared, the same size for each row, so that the
    // picture of one row can be matched with another's.
    const auto message = [&](int row) {
        m_panel.Step();
        m_panel.Step();
        const Rect rect = history::CHistoryList(Part(list)).Message(row).GetRect();
        return m_panel.Picture()
            .copy(rect.left, rect.top + 1, 150, rect.Height() - 2)
            .convertToFormat(QImage::Format_RGB32);
    };
    // PSW30 onwards hold the panel's clock in the form of a record's stamp, so these words can be
    // compared with a record directly.
    const auto clock = [&] {
        std::vector<int> words;
        for (int word = 0; word < history::kStampWords; ++word)
            words.push_back(m_panel.Psw().GetWord(30 + word));
        return words;
    };

    RunOnPanel();
    // Each event comes as the one before it goes, a second apart. The newest comes at the top.
    std::vector<QImage> alone;
    std::vector<std::vector<int>> times;
    // Four turns for three events: turn n switches event n on and the one before it off, and the
    // fourth just ends event 2. So event n begins at times[n] and ends at times[n + 1]. The clock
    // is read after message has stepped the panel, before the next turn moves it on by a second.
    for (int event = 0; event <= 3; ++event) {
        m_panel.Advance(1s);
        if (event < 3)
            SetEvents({event});
        else
            SetEvents({});
        const QImage newest = message(0);
        if (event < 3)
            alone.push_back(newest);
        times.push_back(clock());
    }
    ASSERT_NE(times[0], times[1]);
    EXPECT_NE(alone[0], alone[1]);
    EXPECT_NE(alone[1], alone[2]);

    // Word 2002 is the tail and word 2000 the head. The tail's own slot is no part of the ring's
    // contents, so event 0's record lies one slot after it and event 2's three slots after it, on
    // the head.
    const int tail = m_panel.Pfw().GetWord(2002);
    EXPECT_EQ(m_panel.Pfw().GetWord(2000), tail + 3 * history::kRecordWords);
    for (int event = 0; event < 3; ++event) {
        // The event's number, the flag 1 for closed, the time it came and the time it went. For
        // event 1 that is 1, 1, times[1], times[2].
        std::vector<int> expected{event, 1};
        expected.insert(expected.end(), times[event].begin(), times[event].end());
        expected.insert(expected.end(), times[event + 1].begin(), times[event + 1].end());
        EXPECT_EQ(Record(m_panel, tail + (event + 1) * history::kRecordWords), expected) << event;
    }

    // The newest page, the newest first; the keys page to the older ones and back.
    EXPECT_EQ(message(0), alone[2]);
    EXPECT_EQ(message(1), alone[1]);
    EXPECT_TRUE(MatchesReference(OnPanel(list), "plugin-history-event"));
    // Three records on two rows: the older page stops at the oldest record, so it shows events 1
    // and 0 and shares event 1 with the newest page.
    Tap(list + 2);
    EXPECT_TRUE(MatchesReference(m_panel.Picture(), "plugin-history-event-older"));
    EXPECT_EQ(message(0), alone[1]);
    EXPECT_EQ(message(1), alone[0]);
    Tap(list + 3);
    EXPECT_EQ(message(0), alone[2]);

    // The ring is in the retentive words, so a restart keeps it; the list starts at its oldest page.
    m_panel.Load();
    m_panel.Step();
    EXPECT_EQ(Record(m_panel, tail + history::kRecordWords)[0], 0);
    EXPECT_EQ(message(0), alone[1]);
    EXPECT_EQ(message(1), alone[0]);
    // One press of Next Page leads from the oldest page back to the newest, where event 2 is on
    // top again.
    Tap(list + 3);
    EXPECT_EQ(message(0), alone[2]);

    Tap(key);
    const QString file = m_panel.DataFolder() + "/Storage/0/events.csv";
    // A file that isn't there has size 0, so this waits both for the file and for its first bytes,
    // for at most 100 x 20 ms = 2 s of the panel's time.
    for (int wait = 0; wait < 100 && !QFileInfo(file).size(); ++wait)
        m_panel.Advance(20ms);
    QStringList expected{"NO|Time|Event|Cleared|Alarm Object|Trigger condition"};
    // The first arg fills %1, the three texts go into %2 to %4 in a single pass and the last arg
    // fills %5, so event 0 gives row 1 with PSB300.
    for (int event = 0; event < 3; ++event)
        expected << QString("%1|%2|%3|%4|PSB%5|Up Edge")
                        .arg(event + 1)
                        .arg(StampText(times[event]), kMessages[event], StampText(times[event + 1]))
                        .arg(300 + event);
    EXPECT_EQ(ReadWithPython(file).trimmed().split('\n'), expected);
}

TEST_F(EventListsTest, AnEventThatWentOffAcrossARestartGetsTheFirstPassesTimeAndOneStillOnStaysOpen)
{
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
    });
    const auto clock = [&] {
        std::vector<int> words;
        for (int word = 0; word < history::kStampWords; ++word)
            words.push_back(m_panel.Psw().GetWord(30 + word));
        return words;
    };
    const auto expected = [](int event, const std::vector<int>& from, const std::vector<int>& to) {
        // An empty second time stands for an open record: the flag is 0, and resize fills the
        // second stamp with zeros up to the full 2 + 2 x 6 = 14 words.
        std::vector<int> words{event, to.empty() ? 0 : 1};
        words.insert(words.end(), from.begin(), from.end());
        words.insert(words.end(), to.begin(), to.end());
        words.resize(2 + 2 * history::kStampWords);
        return words;
    };
    RunOnPanel();
    m_panel.Advance(1s);
    SetEvents({0, 1});
    m_panel.Step();
    const std::vector<int> came = clock();
    const int tail = m_panel.Pfw().GetWord(2002);
    const int head = m_panel.Pfw().GetWord(2000);
    // Both bits rise in one pass and still give a record each. Event 0's is the first of the two,
    // as the checks on the slots below expect.
    ASSERT_EQ(head, tail + 2 * history::kRecordWords);

    // Event 0 goes off while the panel is off; event 1 stays on.
    m_panel.Advance(2s);
    // The clock starts again a minute later, so the time of the first pass after the start can't
    // be taken for the time at which the events came.
    m_panel.startTime = m_panel.startTime.addSecs(60);
    m_panel.Load();
    // The bits are set between Load and the first pass. That pass has to find event 0 off and
    // event 1 on; a pass before this line would work on whatever bits the start left.
    SetEvents({1});
    m_panel.Step();
    const std::vector<int> restarted = clock();
    ASSERT_NE(restarted, came);
    m_panel.Advance(1s);
    // Event 1 is on at the first pass, which must not count as a new edge.
    EXPECT_EQ(m_panel.Pfw().GetWord(2000), head) << "no record more";
    EXPECT_EQ(Record(m_panel, tail + history::kRecordWords), expected(0, came, restarted));
    EXPECT_EQ(Record(m_panel, tail + 2 * history::kRecordWords), expected(1, came, {}));

    SetEvents({});
    m_panel.Step();
    const std::vector<int> went = clock();
    m_panel.Advance(1s);
    EXPECT_EQ(m_panel.Pfw().GetWord(2000), head);
    // Event 0's record was closed at the start and must not take on the later time at which event
    // 1 goes off.
    EXPECT_EQ(Record(m_panel, tail + history::kRecordWords), expected(0, came, restarted));
    EXPECT_EQ(Record(m_panel, tail + 2 * history::kRecordWords), expected(1, came, went));
}

TEST_F(EventListsTest, AnEventsSecondTimeGoesIntoItsNewestOpenRecordInTheRingOnly)
{
    // Three records in four slots, from PFW2004 on.
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Aspect").Type("Event Capacity", "3");
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
    });
    // Turns a slot's index into its address in PFW. Slot 0 is PFW2004 and, with 14 words to a
    // record, slot 3 is PFW2046.
    const auto slot = [](int index) { return 2000 + ring::kRecordsOffset + index * history::kRecordWords; };
    std::vector<std::vector<int>> times;
    // Each call moves the clock on by a second and so gets a stamp of its own; times[n] is the
    // clock after the call with that number, counted from 0.
    const auto set = [&](std::initializer_list<int> on) {
        m_panel.Advance(1s);
        SetEvents(on);
        m_panel.Step();
        times.emplace_back();
        for (int word = 0; word < history::kStampWords; ++word)
            times.back().push_back(m_panel.Psw().GetWord(30 + word));
    };
    // The event and whether the record has its second time.
    const auto held = [&](int index) {
        return std::pair<int, int>(m_panel.Pfw().GetWord(slot(index)), m_panel.Pfw().GetWord(slot(index) + 1));
    };
    // The head comes first and the tail second; both are double words.
    const auto ends = [&] { return std::pair(int(m_panel.Pfw().GetDWord(2000)), int(m_panel.Pfw().GetDWord(2002))); };
    RunOnPanel();
    ASSERT_EQ(ends(), std::pair(slot(0), slot(0)));

    // An event that goes on twice: each of its records gets the time of its own opposite edge.
    for (const auto& on : {std::initializer_list<int>{0}, {}, {0}, {}})
        set(on);
    // Calls 0 and 1 are the first coming and going, calls 2 and 3 the second, so the second record
    // has times[2] and times[3]. It lies in slot 2, since slot 0 is the tail's.
    for (int record = 0; record < 2; ++record) {
        std::vector<int> expected{0, 1};
        expected.insert(expected.end(), times[2 * record].begin(), times[2 * record].end());
        expected.insert(expected.end(), times[2 * record + 1].begin(), times[2 * record + 1].end());
        EXPECT_EQ(Record(m_panel, slot(1 + record)), expected) << record;
    }

    // The ring wraps round while event 0 stays on, until the tail stands on its record, which is then out of the
    // ring: its going off finds no record.
    set({1});
    set({});
    set({0});
    // Event 1 has taken slot 3 and event 0 slot 0, which pushes the tail on to slot 1. Slots 2, 3
    // and 0 now hold the three records.
    ASSERT_EQ(ends(), std::pair(slot(0), slot(1)));
    // Three more records, for events 2, 1 and 2, go into slots 1, 2 and 3 while event 0 stays on.
    // The last of them moves the tail onto slot 0, where event 0's open record is.
    for (const auto& on : {std::initializer_list<int>{0, 2}, {0}, {0, 1}, {0}, {0, 2}})
        set(on);
    ASSERT_EQ(ends(), std::pair(slot(3), slot(0)));
    set({2});
    EXPECT_EQ(held(0), std::pair(0, 0)) << "the record at the tail is out of the ring";
    // Slot 3 is event 2's newest record, still open because its bit is on.
    EXPECT_EQ(held(3), std::pair(2, 0));

    // A cleared ring keeps its old slots, which no second time reaches any more, also once the ring wraps round again.
    set({1, 2});
    set({2});
    set({0, 2});
    // Event 1 came into slot 0 and was closed there, event 0 then came into slot 1, and the tail
    // went on to slot 2.
    ASSERT_EQ(ends(), std::pair(slot(1), slot(2)));
    ASSERT_EQ(held(1), std::pair(0, 0));
    // Both ends on slot 3 make the ring empty. The words in the slots stay, so slots 1 and 3 still
    // read as open records of events 0 and 2, though neither belongs to the ring any more.
    m_panel.Pfw().SetDWord(2000, uint32_t(slot(3)));
    m_panel.Pfw().SetDWord(2002, uint32_t(slot(3)));
    set({0, 1, 2});
    // Event 1 has risen, and its record in slot 0 is the single one in the ring; the tail stays on
    // slot 3. So slots 1 and 3 must remain as they are when events 0 and 2 go off.
    ASSERT_EQ(ends(), std::pair(slot(0), slot(3)));
    set({1, 2});
    EXPECT_EQ(held(1), std::pair(0, 0)) << "event 0's record is no longer in the ring";
    set({1});
    EXPECT_EQ(held(3), std::pair(2, 0)) << "nor event 2's";
    set({});
    EXPECT_EQ(held(0), std::pair(1, 1)) << "event 1's record since";
}

TEST_F(EventListsTest, AnEventButtonsCaptionFollowsItsFunctionUnlessTheUserGaveItAnother)
{
    // A button has two looks with a caption each, and a change of function must reach both.
    const auto captions = [&](int index) {
        QStringList texts;
        for (const int look : {1, 2})
            texts << GetStateText(SubPart<CUnitAlter>(Part(index), {look}).GetChild(0))->text.value;
        return texts;
    };
    const int next = Insert(
        "Event Button", [](CUser& user) { user.Click("Trend Type > Trend/Event").Choose("Function", "Next Page"); });
    EXPECT_EQ(captions(next), QStringList({"Next Page", "Next Page"}));
    // The caption is typed before the function is chosen, so the choice finds a caption that the
    // user gave and must leave it.
    const int own = Insert("Event Button", [](CUser& user) {
        user.Tab("Button").Type("Content", "Older");
        user.Tab("Event").Click("Trend Type > Trend/Event").Choose("Function", "Next Item");
    });
    EXPECT_EQ(captions(own), QStringList({"Older", "Older"}));
}

TEST_F(EventListsTest, TwoExportsOfOnePressThatNumberTheirFilesGetAFileEach)
{
    const int key = Insert("Function Button", [](CUser& user) {
        // Both functions get the same path and the same numbering, so the second has to pass over
        // the name events1.csv even if the first export hasn't created that file yet.
        for (int exporter = 0; exporter < 2; ++exporter)
            AddFunction(user, "Event export", [](CUser& sheet) {
                sheet.Tab("Dest File").Type("Path/File", "log/events.csv").Click("File Name Inc");
                sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
            });
    });
    RunOnPanel();
    // An empty ring.
    m_panel.Pfw().SetDWord(2000, 2004);
    // No history list is in this project, so the test itself has to set up the ring that the
    // exports read.
    m_panel.Pfw().SetDWord(2002, 2004);
    // Both go on one pass, before either file is there.
    Tap(key);
    const QDir folder(m_panel.DataFolder() + "/Storage/0/log");
    for (int wait = 0; wait < 100 && folder.entryList(QDir::Files).size() < 2; ++wait)
        m_panel.Advance(20ms);
    ASSERT_EQ(folder.entryList(QDir::Files).join(' '), "events1.csv events2.csv");
    for (const QString name : {"events1.csv", "events2.csv"})
        EXPECT_EQ(ReadWithPython(folder.filePath(name)).count('\n'), 1) << "its titles once";
}

TEST_F(EventListsTest, AnExportOfAHistoryWhoseRingTheDownloadPlacesWritesItsRecords)
{
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        // PFW2000 is entered while automatic placing is off, and then that is switched on again.
        // The ring goes where the download places it, and the export must still find it under the
        // address that was entered.
        user.Tab("Save").SetChecked("Auto locate", false).Choose("ObjType", "PFW").Type("Address", "2000");
        user.SetChecked("Auto locate", true);
    });
    // The second finds no ring at its register.
    const int key = Insert("Function Button", [](CUser& user) {
        for (const auto& [file, address] : {std::pair{"history.csv", "2000"}, {"nowhere.csv", "9000"}})
            AddFunction(user, "Event export", [file = file, address = address](CUser& sheet) {
                // Its own events give the messages.
                ThreeEvents(sheet);
                sheet.Tab("Dest File").Type("Path/File", file);
                sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", address);
            });
    });
    Part(key).MoveTo({600, 20});
    RunOnPanel();
    const QString file = m_panel.DataFolder() + "/Storage/0/history.csv";
    // Presses the key and waits until the file has at least that many lines, for up to 2 s of the
    // panel's time. If lines are missing after that, the comparison with the expected rows shows
    // which.
    const auto exported = [&](int rows) {
        Tap(key);
        for (int wait = 0; wait < 100 && ReadWithPython(file).count('\n') < rows; ++wait)
            m_panel.Advance(20ms);
        return ReadWithPython(file).trimmed().split('\n');
    };
    // The column titles start empty, and an empty ring has its titles.
    QStringList expected{"NO||||Alarm Object|Trigger condition"};
    EXPECT_EQ(exported(1), expected);

    // The first event, whose number 0 the empty words beyond the head hold too, gets its second time in its record.
    std::vector<QString> times;
    // Each event ends as the next one begins, so its second time is the next one's first: row 1
    // runs from times[0] to times[1]. Event 2 is still on, and its row keeps an empty field.
    for (const int event : {0, 1, 2}) {
        m_panel.Advance(1s);
        SetEvents({event});
        m_panel.Step();
        times.push_back(StampText({m_panel.Psw().GetWord(30), m_panel.Psw().GetWord(31), m_panel.Psw().GetWord(32),
                                   m_panel.Psw().GetWord(33), m_panel.Psw().GetWord(34), m_panel.Psw().GetWord(35)}));
    }
    expected << QString("1|%1|%2|%3|PSB300|Up Edge").arg(times[0], kMessages[0], times[1])
             << QString("2|%1|%2|%3|PSB301|Up Edge").arg(times[1], kMessages[1], times[2])
             << QString("3|%1|%2||PSB302|Up Edge").arg(times[2], kMessages[2]);
    // One line of titles from the first press and three rows from this one; the titles don't come
    // again.
    EXPECT_EQ(exported(4), expected);
    EXPECT_FALSE(QFile::exists(m_panel.DataFolder() + "/Storage/0/nowhere.csv"));
    // The key was pressed twice, so this export ran twice, but the log names the ring that isn't
    // there once.
    EXPECT_EQ(m_panel.LogText().count("finds no history at PFW9000"), 1) << m_panel.LogText().toStdString();
}

/// The rows of the records that the history of the ring at PFW2000 holds, the oldest first: their times and messages.
QStringList HistoryRows(kestrum::CRig& panel, int base = 2000)
{
    QStringList rows;
    // Walks from the tail to the head and moves on before it reads, because the tail's slot holds
    // no record of the ring. Equal ends give an empty list.
    const int head = int(panel.Pfw().GetDWord(base));
    const int first = base + ring::kRecordsOffset;
    for (int slot = int(panel.Pfw().GetDWord(base + ring::kTailOffset)); slot != head;) {
        // The wrap takes a ring of 101 slots for granted, one more than a capacity of 100: after
        // slot 100 comes slot 0. A ring of another capacity would be read wrongly once it wraps.
        slot = slot == first + 100 * history::kRecordWords ? first : slot + history::kRecordWords;
        const std::vector<int> words = Record(panel, slot);
        const auto stamp = [&](int from) { return StampText({words.begin() + from, words.end()}); };
        // A row is the first time, the message and the second time, parted by bars. An open record
        // leaves the last field empty, so its row ends in a bar. Tests tell open rows from closed
        // ones by that last character, and a closed row starts with its open form.
        rows << QString("%1|%2|%3")
                    .arg(stamp(history::kStartStamp), kMessages[words[history::kEventWord]],
                         words[history::kClearedWord] ? stamp(history::kEndStamp) : QString());
    }
    return rows;
}

TEST_F(EventListsTest, AnExportAppendsTheWholeHistoryAndOneThatClearsKeepsTheRecordsFromTheOldestOpenOne)
{
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears ? "Export Clear" : "no Export Clear");
        ShowPcProject();
        Insert("Display Histroy Event", [](CUser& user) {
            ThreeEvents(user);
            user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
        });
        const int key = Insert("Function Button", [clears](CUser& user) {
            AddFunction(user, "Event export", [clears](CUser& sheet) {
                ThreeEvents(sheet);
                sheet.Tab("Aspect").SetChecked("Export Clear", clears);
                sheet.Tab("Dest File").Type("Path/File", "events.csv");
                sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
            });
        });
        Part(key).MoveTo({600, 20});
        RunOnPanel();
        const QString file = m_panel.DataFolder() + "/Storage/0/events.csv";
        // The data folder and the retentive words outlast the turn before, so the file is removed
        // and the ring emptied by hand.
        QFile::remove(file);
        m_panel.Pfw().SetDWord(2000, 2004);
        m_panel.Pfw().SetDWord(2002, 2004);
        const auto exported = [&](int rows) {
            Tap(key);
            for (int wait = 0; wait < 100 && ReadWithPython(file).count('\n') < rows; ++wait)
                m_panel.Advance(20ms);
            return ReadWithPython(file).trimmed().split('\n');
        };
        // Each export's block numbers its rows from 1: what the list holds, with the event's register and edge.
        const auto block = [](const QStringList& rows) {
            // The register is found from the message: the one about the tank has index 1 in
            // kMessages, hence PSB301. This also holds after a clearing export, when a row's place
            // no longer equals its event's number.
            QStringList numbered;
            for (int row = 0; row < rows.size(); ++row)
                numbered << QString("%1|%2|PSB%3|Up Edge")
                                .arg(row + 1)
                                .arg(rows[row])
                                .arg(300 + kMessages.indexOf(rows[row].section('|', 1, 1)));
            return numbered;
        };
        const auto set = [&](std::initializer_list<int> on) {
            m_panel.Advance(1s);
            SetEvents(on);
            m_panel.Step();
        };

        // The first event came and went; the second is still on at the first export.
        set({0});
        set({});
        set({1});
        const QStringList first = HistoryRows(m_panel);
        ASSERT_EQ(first.size(), 2);
        QStringList expected = QStringList{"NO||||Alarm Object|Trigger condition"} + block(first);
        EXPECT_EQ(exported(3), expected);

        // It goes off as the third comes. Without Export Clear the second export repeats the whole ring; with it, the
        // first took the closed record out and left the open one, which now has its time.
        set({2});
        const QStringList second = HistoryRows(m_panel);
        if (clears) {
            ASSERT_EQ(second.size(), 2);
            // An open row stops where its second time would come, so the closed row of the same
            // record begins with it.
            EXPECT_TRUE(second[0].startsWith(first[1])) << second[0].toStdString();
        } else {
            EXPECT_EQ(second.size(), 3);
        }
        // The file then has 1 + 2 + 3 = 6 lines without Export Clear and 1 + 2 + 2 = 5 with it.
        expected += block(second);
        EXPECT_EQ(exported(int(expected.size())), expected);
        // The second event's record is closed and written by now, so Export Clear takes it out and
        // leaves the third; without it all three records stay.
        EXPECT_EQ(HistoryRows(m_panel), clears ? second.mid(1) : second) << "the third is still open";
    }
}

// An export that clears takes each closed record once, even one that lies after an older record still open, and an
// open record once open and once more closed; the list keeps the open records.
TEST_F(EventListsTest, AnExportThatClearsWritesEachClosedRecordOnceAndAnOpenOneOnceOpenAndOnceClosed)
{
    ShowPcProject();
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
    });
    const int key = Insert("Function Button", [](CUser& user) {
        AddFunction(user, "Event export", [](CUser& sheet) {
            ThreeEvents(sheet);
            sheet.Tab("Aspect").SetChecked("Export Clear", true);
            sheet.Tab("Dest File").Type("Path/File", "events.csv");
            sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
        });
    });
    Part(key).MoveTo({600, 20});
    RunOnPanel();
    const QString file = m_panel.DataFolder() + "/Storage/0/events.csv";
    const auto set = [&](std::initializer_list<int> on) {
        m_panel.Advance(1s);
        SetEvents(on);
        m_panel.Step();
    };
    // The rows that an export adds, without their numbers and registers: the times and the message.
    QStringList before;
    const auto exported = [&] {
        Tap(key);
        m_panel.Advance(200ms);
        QStringList rows = ReadWithPython(file).trimmed().split('\n');
        QStringList added;
        // The first call skips the titles, a later one the lines that were there before. Fields 1
        // to 3 are kept, the two times and the message, so the rows can be compared with those of
        // HistoryRows.
        for (const QString& row : rows.mid(std::max<qsizetype>(1, before.size())))
            added << row.section('|', 1, 3);
        before = rows;
        return added;
    };

    // Pumps stopped stays on while the tank fills and empties, in the ring after it.
    set({0});
    set({0, 1});
    set({0});
    // Event 0's record is open and older than event 1's, which is closed. Both have to stay in the
    // ring, because clearing takes records from the oldest on and stops at the first open one.
    const QStringList atFirst = HistoryRows(m_panel);
    ASSERT_EQ(atFirst.size(), 2);
    EXPECT_EQ(exported(), atFirst);
    EXPECT_EQ(HistoryRows(m_panel), atFirst) << "the list keeps the open record and what came after it";
    // Event 1's closed record is still in the ring, so the export has to know that it has written
    // it before.
    EXPECT_EQ(exported(), QStringList()) << "nothing new";
    set({0, 2});
    const QStringList valve = HistoryRows(m_panel).mid(2);
    ASSERT_EQ(valve.size(), 1);
    EXPECT_EQ(exported(), valve);

    // Once it goes off, its record goes again with its second time, and nothing else does.
    set({});
    // Events 0 and 2 went off in the same pass. Event 1's record, closed[1], was written as closed
    // by the first export, so rows 0 and 2 are the ones that go out again.
    const QStringList closed = HistoryRows(m_panel);
    ASSERT_EQ(closed.size(), 3);
    EXPECT_EQ(exported(), (QStringList{closed[0], closed[2]}));
    EXPECT_EQ(HistoryRows(m_panel), QStringList()) << "no record is open";
    EXPECT_EQ(exported(), QStringList());
    // The titles, and then 2 + 1 + 2 rows from the three exports that had something to write.
    EXPECT_EQ(before.size(), 1 + 5) << before.join('\n').toStdString();
}

// Two exports of one history that one press starts take their turns: the second that clears writes what the first
// left, and without Export Clear each writes the whole ring after the one before, each block under its own titles.
TEST_F(EventListsTest, TwoExportsOfOneHistoryAtOnePassWriteInTheirOrderAndClearOnce)
{
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears ? "Export Clear" : "no Export Clear");
        ShowPcProject();
        Insert("Display Histroy Event", [](CUser& user) {
            ThreeEvents(user);
            user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
        });
        // The first shows the year and the second doesn't, so that their blocks can be told apart.
        const int key = Insert("Function Button", [clears](CUser& user) {
            for (const bool year : {true, false})
                AddFunction(user, "Event export", [clears, year](CUser& sheet) {
                    ThreeEvents(sheet);
                    sheet.Tab("Aspect").SetChecked("Export Clear", clears).SetChecked("Show Year", year);
                    sheet.Tab("Dest File").Type("Path/File", "events.csv").SetChecked("Repeating the title", true);
                    sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
                });
        });
        Part(key).MoveTo({600, 20});
        RunOnPanel();
        const QString file = m_panel.DataFolder() + "/Storage/0/events.csv";
        QFile::remove(file);
        m_panel.Pfw().SetDWord(2000, 2004);
        m_panel.Pfw().SetDWord(2002, 2004);
        // Event 0 comes and goes, event 1 comes and stays, which leaves one closed record and one
        // open.
        for (const auto& on : {std::initializer_list<int>{0}, {}, {1}}) {
            m_panel.Advance(1s);
            SetEvents(on);
            m_panel.Step();
        }
        const QStringList ring = HistoryRows(m_panel);
        ASSERT_EQ(ring.size(), 2);
        Tap(key);
        m_panel.Advance(200ms);

        const QString titles = "NO||||Alarm Object|Trigger condition";
        QStringList expected{titles};
        // Record n belongs to event n here, so a row's place gives its register: row 1 is PSB301.
        for (int row = 0; row < ring.size(); ++row)
            expected << QString("%1|%2|PSB%3|Up Edge").arg(row + 1).arg(ring[row]).arg(300 + row);
        // The second export's titles come again, and with Export Clear nothing after them.
        expected << titles;
        // With Export Clear the loop doesn't run at all: the first export has written event 0's
        // closed record and event 1's open one, and nothing has changed since. Without it the same
        // rows follow once more, numbered from 1 again and with the year taken out of each time.
        for (int row = 0; !clears && row < ring.size(); ++row)
            expected
                << QString("%1|%2|PSB%3|Up Edge").arg(row + 1).arg(QString(ring[row]).remove("2024-")).arg(300 + row);
        EXPECT_EQ(ReadWithPython(file).trimmed().split('\n'), expected);
        EXPECT_EQ(HistoryRows(m_panel), clears ? ring.mid(1) : ring);
    }
}

// Two function fields export a history each into one file at every rise of PSB4, the first field's first, and the
// file, a pipe, opens only seconds later, so that the exports of both queue behind themselves. In the installed
// runtime each export lands whole under its titles, in the order in which they ran, as Python's csv reads the file.
TEST_F(EventListsTest, ExportsOfTwoHistoriesIntoOneFileLandWholeAndInTheOrderInWhichTheyRan)
{
    // More than a pipe holds, so that a write into it may wait for room.
    constexpr int kRecords = 1000;
    struct History
    {
        int base;
        uint16_t year; ///< Of every record, in BCD, so that the histories' rows can be told apart.
    };
    // The rings must not overlap. Each takes 4 + 1,001 x 14 = 14,018 words, so the first ends at
    // 16,017 and the second, from 20,000 on, at 34,017, inside the 36,000 words of the file that
    // is written below.
    const History histories[] = {{2000, 0x2024}, {20000, 0x2025}};
    ShowPcProject();
    for (const History& history : histories) {
        const QString base = QString::number(history.base);
        Insert("Display Histroy Event", [&](CUser& user) {
            ThreeEvents(user);
            user.Tab("Aspect").Type("Event Capacity", QString::number(kRecords));
            user.Tab("Save").SetChecked("Auto locate", false).Choose("ObjType", "PFW").Type("Address", base);
        });
        Insert("Function Field", [&](CUser& user) {
            user.Click("Coil Spring").Open("Coil", Register("PSB", 4)).Choose("Edge", "Up edge");
            user.Tab("Function");
            AddFunction(user, "Event export", [&](CUser& sheet) {
                ThreeEvents(sheet);
                // Each export writes all 1,000 records. A row has some 70 to 80 bytes, among them
                // two times of 19 characters, so a block comes to more than the 65,536 bytes that
                // a pipe on Linux holds by default.
                sheet.Tab("Aspect").Type("Event Size", QString::number(kRecords));
                sheet.Tab("Dest File").Type("Path/File", "events.csv").SetChecked("Repeating the title", true);
                sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", base);
            });
        });
    }
    // The program has its data folder before it is started, so the retentive file and the pipe can
    // be put there first.
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    // A retentive file without its checksum is taken as it stands: each ring full of closed records.
    std::vector<uint16_t> words(36000);
    for (const History& history : histories) {
        const int first = history.base + ring::kRecordsOffset;
        // The ends of a ring are double words. Their high words stay 0 here, as both heads, 16,004
        // and 34,004, fit into 16 bits.
        words[history.base] = uint16_t(first + kRecords * history::kRecordWords);
        words[history.base + ring::kTailOffset] = uint16_t(first);
        // Records start at slot 1, since slot 0 is the tail's.
        for (int record = 1; record <= kRecords; ++record) {
            uint16_t* slot = &words[first + record * history::kRecordWords];
            slot[history::kEventWord] = uint16_t(record % 3);
            slot[history::kClearedWord] = 1;
            for (const int stamp : {history::kStartStamp, history::kEndStamp}) {
                const uint16_t clock[] = {history.year,          0x01, 0x02, 0x03, uint16_t(record / 100),
                                          uint16_t(record % 100)};
                std::ranges::copy(clock, slot + stamp);
            }
        }
    }
    const QString folder = program.DataFolder();
    // The words go into the file as they lie in memory, two bytes each, 72,000 bytes in all.
    PutFile(folder + "/PFW.dat",
            QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(words.size() * sizeof words[0])));
    const QString file = folder + "/Storage/0/events.csv";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    // The pipe has to be there before the program starts, or the export would create an ordinary
    // file of that name.
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    program.start();
    // Nothing reads the pipe during these four seconds, so the first export can't get through
    // while PSB4 goes on rising and further exports queue up.
    QThread::msleep(4000);
    // A twelfth line of titles shows that the eleven blocks before it have come to their end.
    // Reading stops after 30 s in any case.
    const QByteArray read = kestrum::ReadPipeUntil(
        file, [](const QByteArray& read) { return read.count("NO,") >= 12; }, 30s);
    program.kill();
    program.waitForFinished();
    PutFile(folder + "/all.csv", read);

    // The blocks after their titles, of each row its year and its number; the last may still have been on its way.
    std::vector<std::vector<std::pair<QString, int>>> blocks;
    for (const QString& row : ReadWithPython(folder + "/all.csv").split('\n', Qt::SkipEmptyParts)) {
        if (row.startsWith("NO|")) {
            blocks.emplace_back();
            continue;
        }
        // A row before the first titles would have no block to go into, and back() on an empty
        // vector is undefined.
        ASSERT_FALSE(blocks.empty()) << row.toStdString();
        // Field 1 is the first time, whose first four characters are the year, and field 0 is the
        // row's number.
        blocks.back().emplace_back(row.section('|', 1, 1).left(4), row.section('|', 0, 0).toInt());
    }
    // Rows of two exports that ran into each other may have hidden some titles.
    ASSERT_FALSE(blocks.empty()) << read.left(2000).toStdString();
    blocks.pop_back();
    QStringList expected;
    // At least eleven blocks are expected, so a run that delivers too few fails instead of
    // comparing next to nothing. Even blocks come from the history of 2024 and read 2024 1-1000,
    // odd ones from that of 2025.
    for (size_t block = 0; block < std::max<size_t>(blocks.size(), 11); ++block)
        expected << QString("%1 1-%2").arg(block % 2 ? "2025" : "2024").arg(kRecords);
    // Each block as its runs of rows of one year, numbered one after the other.
    QStringList found;
    for (const auto& rows : blocks) {
        QStringList runs;
        for (size_t row = 0; row < rows.size(); ++row) {
            const auto& [year, number] = rows[row];
            // A run begins where the year changes or the number doesn't follow on, and it ends by
            // the same rule, looking ahead. A whole block gives 2024 1-1000; one that another cut
            // into after row 400 would give 2024 1-400, 2025 1-1000, 2024 401-1000.
            if (row == 0 || year != rows[row - 1].first || number != rows[row - 1].second + 1)
                runs << QString("%1 %2").arg(year).arg(number);
            if (row + 1 == rows.size() || year != rows[row + 1].first || number + 1 != rows[row + 1].second)
                runs.back() += "-" + QString::number(number);
        }
        found << runs.join(", ");
    }
    EXPECT_EQ(found, expected);
}

TEST_F(EventListsTest, AnExportThatClearsKeepsTheHistoryWhenItsFileCantBeWritten)
{
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
    });
    const int key = Insert("Function Button", [](CUser& user) {
        AddFunction(user, "Event export", [](CUser& sheet) {
            sheet.Tab("Aspect").SetChecked("Export Clear", true);
            sheet.Tab("Dest File").Type("Path/File", "events.csv");
            sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
        });
    });
    Part(key).MoveTo({600, 20});
    RunOnPanel();
    m_panel.Advance(1s);
    SetEvents({0});
    m_panel.Step();
    SetEvents({});
    m_panel.Step();
    const QStringList rows = HistoryRows(m_panel);
    ASSERT_EQ(rows.size(), 1);

    // A folder where the file would go.
    const QString file = m_panel.DataFolder() + "/Storage/0/events.csv";
    ASSERT_TRUE(QDir().mkpath(file));
    Tap(key);
    for (int wait = 0; wait < 100 && !m_panel.LogText().contains("can't be written"); ++wait)
        m_panel.Advance(20ms);
    ASSERT_TRUE(m_panel.LogText().contains("events.csv\" can't be written")) << m_panel.LogText().toStdString();
    // The message in the log may come before the export is over, so some more time passes in which
    // a late clearing would show.
    m_panel.Advance(200ms);
    EXPECT_EQ(HistoryRows(m_panel), rows);

    // With the folder gone the same history can be written, and now it is cleared as well: the
    // file has its titles and one row, and the ring is empty.
    ASSERT_TRUE(QDir(file).removeRecursively());
    Tap(key);
    for (int wait = 0; wait < 100 && !QFileInfo(file).size(); ++wait)
        m_panel.Advance(20ms);
    EXPECT_EQ(ReadWithPython(file).trimmed().split('\n').size(), 2);
    EXPECT_EQ(HistoryRows(m_panel), QStringList());
}

TEST_F(EventListsTest, AStartClosesTheRecordsOfEveryEventThatWentOffWhateverItsPlaceInTheTableOrTheRing)
{
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
    });
    RunOnPanel();
    // The order in which the events come sets their places in the ring, while their numbers are
    // their places in the table, so the cases mix the two. With 2, 0, 1 coming and 0 staying on,
    // the first and the third record must be closed and the second stay open.
    const struct
    {
        std::vector<int> came; ///< In this order, a second apart.
        std::vector<int> stayOn;
    } cases[] = {
        {{0, 1}, {1}}, {{0, 1}, {0}},    {{1, 0}, {1}},       {{1, 0}, {0}},
        {{0, 1}, {}},  {{2, 0, 1}, {0}}, {{1, 2, 0}, {2, 1}}, {{2, 1, 0}, {}},
    };
    for (const auto& [came, stayOn] : cases) {
        SCOPED_TRACE(testing::PrintToString(came) + " on, then " + testing::PrintToString(stayOn));
        // A pass has to see all bits off before the ring is emptied. Events left on by the case
        // before would otherwise not rise again, and their going off would fall into the new case.
        SetEvents({});
        m_panel.Step();
        m_panel.Pfw().SetDWord(2000, 2004);
        m_panel.Pfw().SetDWord(2002, 2004);
        std::vector<int> on;
        for (const int event : came) {
            m_panel.Advance(1s);
            on.push_back(event);
            m_panel.Psb().SetBit(300 + event, true);
            m_panel.Step();
        }
        const QStringList open = HistoryRows(m_panel);
        ASSERT_EQ(open.size(), qsizetype(came.size()));

        m_panel.Advance(2s);
        m_panel.Load();
        // Set before the first pass after the start, because that pass holds the open records
        // against the bits.
        for (int event = 0; event < 3; ++event)
            m_panel.Psb().SetBit(300 + event, std::ranges::find(stayOn, event) != stayOn.end());
        m_panel.Step();
        m_panel.Advance(1s);
        // Another second and another pass go by, so that a record added late would show in the
        // count too.
        m_panel.Step();
        const QStringList rows = HistoryRows(m_panel);
        ASSERT_EQ(rows.size(), open.size()) << "no record more";
        for (int record = 0; record < rows.size(); ++record) {
            const bool staysOn = std::ranges::find(stayOn, came[record]) != stayOn.end();
            // The start may add a second time but must not alter the event or the first time. The
            // bar at the end then tells whether the record is still open.
            EXPECT_TRUE(rows[record].startsWith(open[record])) << rows[record].toStdString();
            EXPECT_EQ(rows[record].endsWith('|'), staysOn) << rows[record].toStdString();
        }
    }
}

// A ring written before a start closed older records may hold two open records of one event: the start closes the
// older with its time, and the newest too once the event is off, in a ring where the save page says or where the
// download places it.
TEST_F(EventListsTest, AStartClosesEveryOpenRecordOfAnEventButTheNewestWhileItIsOn)
{
    // Auto-located, the ring comes after the model's 65,536 words of PFW.
    for (const auto& [autoLocate, base] : {std::pair{false, 2000}, {true, 65536}}) {
        UseModel("RH20", "RH700");
        Insert("Display Histroy Event", [autoLocate = autoLocate](CUser& user) {
            ThreeEvents(user);
            user.Tab("Save").SetChecked("Auto locate", false).Choose("ObjType", "PFW").Type("Address", "2000");
            user.SetChecked("Auto locate", autoLocate);
        });
        RunOnPanel();
        for (const bool staysOn : {true, false}) {
            SCOPED_TRACE(QString("the ring at PFW%1, the event %2")
                             .arg(base)
                             .arg(staysOn ? "stays on" : "went off")
                             .toStdString());
            SetEvents({});
            m_panel.Step();
            const int first = base + ring::kRecordsOffset;
            // The first slot of the auto-located ring is at 65,540, which doesn't fit into 16
            // bits, hence the double words.
            m_panel.Pfw().SetDWord(base, uint32_t(first));
            m_panel.Pfw().SetDWord(base + ring::kTailOffset, uint32_t(first));
            // Event 1 comes and goes, event 0 comes, then event 1 comes again; its first record is opened again, as
            // an older recorder could leave it.
            for (const auto& on : {std::initializer_list<int>{1}, {}, {0}, {0, 1}}) {
                m_panel.Advance(1s);
                SetEvents(on);
                m_panel.Step();
            }
            // The first record of event 1 loses its closed flag, while its second time stays in
            // the words behind it. The ring now holds event 1, event 0 and event 1 again, all
            // three open.
            m_panel.Pfw().SetWord(first + history::kRecordWords + history::kClearedWord, 0);
            const QStringList open = HistoryRows(m_panel, base);
            ASSERT_EQ(open.size(), 3);
            ASSERT_TRUE(open[0].endsWith('|') && open[2].endsWith('|'));

            m_panel.Advance(2s);
            m_panel.Load();
            // Event 0 is on in both turns, event 1 in the first alone.
            SetEvents(staysOn ? std::initializer_list<int>{0, 1} : std::initializer_list<int>{0});
            m_panel.Step();
            std::vector<int> started;
            for (int word = 0; word < history::kStampWords; ++word)
                started.push_back(m_panel.Psw().GetWord(30 + word));
            m_panel.Advance(1s);
            m_panel.Step();
            const QStringList rows = HistoryRows(m_panel, base);
            ASSERT_EQ(rows.size(), open.size()) << "no record more";
            // An open row ends in an empty field, so the closed row is the same text with the time
            // of the first pass after the start behind it.
            EXPECT_EQ(rows[0], open[0] + StampText(started)) << "the start's time";
            EXPECT_EQ(rows[1], open[1]) << "event 0 is still on";
            // Event 1's newest record stays open while the event is on, unlike its older one,
            // which the start closes in both turns.
            EXPECT_EQ(rows[2].endsWith('|'), staysOn) << rows[2].toStdString();
        }
    }
}

// A start takes the newest 4,096 open records of a full ring: it closes the older ones of an event among them, and
// finds the record of an event that went off beyond them too.
TEST_F(EventListsTest, AStartClosesAmongTheNewestOpenRecordsThatItTakesAndFindsAnEventsNewestBeyondThem)
{
    // 4,096 + 100 = 4,196 records. They take 4 + 4,197 x 14 = 58,762 words from PFW2000 on, which
    // still fits into the 65,536 words of PFW.
    constexpr int kRecords = history::kMostOpenAtStart + 100;
    UseModel("RH20", "RH700");
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Aspect").Type("Event Capacity", QString::number(kRecords));
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "2000");
    });
    RunOnPanel();
    // Every slot but the tail's holds an open record: event 0's is the oldest, and event 1 has all the others.
    const auto slot = [](int index) { return 2004 + index * history::kRecordWords; };
    // The records are written straight into the slots, and the two ends are set afterwards: the
    // head on slot 4,196 and the tail on slot 0, so the ring is full.
    for (int index = 1; index <= kRecords; ++index) {
        m_panel.Pfw().SetWord(slot(index) + history::kEventWord, index == 1 ? 0 : 1);
        m_panel.Pfw().SetWord(slot(index) + history::kClearedWord, 0);
        for (int word = 0; word < history::kStampWords; ++word)
            m_panel.Pfw().SetWord(slot(index) + history::kStartStamp + word, uint16_t(0x2024 + word));
    }
    m_panel.Pfw().SetDWord(2000, uint32_t(slot(kRecords)));
    m_panel.Pfw().SetDWord(2002, uint32_t(slot(0)));
    m_panel.Step();

    m_panel.Load();
    SetEvents({1});
    m_panel.Step();
    m_panel.Step();
    const auto closed = [&](int index) { return m_panel.Pfw().GetWord(slot(index) + history::kClearedWord) != 0; };
    EXPECT_TRUE(closed(1)) << "event 0 went off";
    EXPECT_FALSE(closed(kRecords)) << "event 1 is on";
    // 4,196 - 4,096 + 1 = 101. The start takes slots 101 to 4,196, closes 101 to 4,195 as older
    // records of event 1 and leaves 4,196 open, because that event is on. Slots 2 to 100 stay open
    // as well. Slot 1 lies beyond them too, but it is the newest record of event 0, which went
    // off, and so it must be found.
    const int oldestTaken = kRecords - history::kMostOpenAtStart + 1;
    for (const int index : {kRecords - 1, oldestTaken})
        EXPECT_TRUE(closed(index)) << index;
    for (const int index : {oldestTaken - 1, 2})
        EXPECT_FALSE(closed(index)) << index << " is left to a later start";
    EXPECT_EQ(m_panel.Pfw().GetDWord(2000), uint32_t(slot(kRecords))) << "no record more";
}

/// What the panel shows in the message of a history's row, without the line under it.
QImage HistoryMessage(kestrum::CRig& panel, CUnit& list, int row)
{
    // Two passes as in RowOnPanel, but on the panel that is passed in, so a test can use one other
    // than the fixture's.
    panel.Step();
    panel.Step();
    const Rect rect = history::CHistoryList(list).Message(row).GetRect();
    return panel.Picture().copy(rect.left, rect.top + 1, 150, rect.Height() - 2).convertToFormat(QImage::Format_RGB32);
}

TEST_F(EventListsTest, TheHistoryKeepsItsRingWhereTheSavePageSaysOrAfterTheOtherRings)
{
    struct Case
    {
        QString object;
        int address;
        bool autoLocate;
        // Where the ring must turn up: at the address that was entered, or at 65,536 when the
        // download places it.
        int placed;
        // PFW keeps its words over a restart, PSW doesn't.
        bool keptOverARestart;
    };
    // Auto-located, the ring comes after the user's 65,536 words of PFW.
    for (const Case& ring : {Case{"PSW", 3000, false, 3000, false}, Case{"PFW", 5000, false, 5000, true},
                             Case{"PFW", 2000, true, 65536, true}}) {
        SCOPED_TRACE(ring.object.toStdString() + QString::number(ring.address).toStdString());
        UseModel("RH20", "RH700");
        Insert("Display Histroy Event", [&ring](CUser& user) {
            ThreeEvents(user);
            user.Tab("Save")
                .SetChecked("Auto locate", false)
                .Choose("ObjType", ring.object)
                .Type("Address", QString::number(ring.address));
            if (ring.autoLocate)
                user.SetChecked("Auto locate", true);
        });
        Edit(0, [&ring](CUser& user) {
            EXPECT_EQ(user.Tab("Save").IsChecked("Auto locate"), ring.autoLocate);
            EXPECT_EQ(user.Text("ObjType"), ring.object);
        });
        // A panel of its own, whose PFW no case before has kept.
        SaveAndReopen();
        kestrum::CRig panel;
        panel.Start(BuildRunData(Project(), RunMode::Offline));
        const auto words = [&]() -> kestrum::CRegister& { return ring.object == "PSW" ? panel.Psw() : panel.Pfw(); };
        // Words 2000 to 2019 get a pattern. The first record of a ring at PFW2000 would begin at
        // 2004 + 14 = 2018, so the pattern found there later shows that none was written.
        for (int word = 2000; word < 2020; ++word)
            panel.Pfw().SetWord(word, 0x5A5A);
        const QImage blank = HistoryMessage(panel, Part(0), 0);
        panel.Advance(1s);
        panel.Psb().SetBit(301, true);
        const QImage second = HistoryMessage(panel, Part(0), 0);
        EXPECT_NE(second, blank);
        // The loop's variable hides the namespace of the same name, yet ring::kRecordsOffset still
        // means the namespace, because the lookup of a name before '::' passes over variables.
        const uint32_t first = ring.placed + ring::kRecordsOffset;
        EXPECT_EQ(words().GetDWord(ring.placed + ring::kTailOffset), first);
        EXPECT_EQ(words().GetDWord(ring.placed), first + history::kRecordWords);
        EXPECT_EQ(words().GetWord(first + history::kRecordWords + history::kEventWord), 1);
        if (ring.placed != 2000) {
            EXPECT_EQ(panel.Pfw().GetWord(2004 + history::kRecordWords), 0x5A5A) << "no other ring";
        }

        panel.Load();
        panel.Step();
        // In PSW the ring starts anew with the head back on its first slot; in PFW the head still
        // stands on the one record.
        EXPECT_EQ(words().GetDWord(ring.placed), ring.keptOverARestart ? first + history::kRecordWords : first);
        EXPECT_EQ(HistoryMessage(panel, Part(0), 0), ring.keptOverARestart ? second : blank);
    }
}

TEST_F(EventListsTest, HistoriesPlacedFromTheToolbarOrPastedRecordIntoRingsOfTheirOwn)
{
    Insert("Display Histroy Event", ThreeEvents);
    Insert("Display Histroy Event", ThreeEvents);
    View().Select({View().GetNode().GetPartNodes().front()});
    // The pasted copy of the first history must get a ring of its own instead of sharing the one
    // that it was copied with.
    ASSERT_TRUE(CopyParts(View()));
    PasteParts(View());
    ASSERT_EQ(PartCount(), 3);
    // A slot more than the records that it keeps.
    const int words = ring::kRecordsOffset + (history::CHistoryList(Part(0)).Capacity() + 1) * history::kRecordWords;
    // With a capacity of 100 a ring takes 4 + 101 x 14 = 1,418 words, so the three begin at 2000,
    // 3418 and 4836, one straight after the other.
    const std::vector<int> rings{2000, 2000 + words, 2000 + 2 * words};
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(history::CHistoryList(Part(index)).Head().address.value, rings[index]) << index;

    RunOnPanel();
    m_panel.Psb().SetBit(301, true);
    m_panel.Step();
    m_panel.Step();
    // All three histories listen to PSB301, so its one rise gives one record in each ring. Two
    // histories that shared a ring would leave a head further on, and the third ring without a
    // record.
    for (const int ring : rings) {
        const uint32_t newest = ring + ring::kRecordsOffset + history::kRecordWords;
        EXPECT_EQ(m_panel.Pfw().GetDWord(ring), newest) << "one record in the ring at " << ring;
        EXPECT_EQ(m_panel.Pfw().GetWord(newest + history::kEventWord), 1);
    }

    // The Save page still gives any place, also one that another list has.
    Edit(2, [&](CUser& user) { user.Tab("Save").Type("Address", QString::number(rings[1])); });
    EXPECT_EQ(history::CHistoryList(Part(2)).Head().address.value, rings[1]);
}

TEST_F(EventListsTest, TheHistoryRefusesARingThatRunsPastItsArea)
{
    const QString refusal = "The events' ring runs past the last register of its area!";
    Insert("Display Histroy Event", [&](CUser& user) {
        user.Tab("Aspect").Type("Event Capacity", "100");
        user.Tab("Save").SetChecked("Auto locate", false).Choose("ObjType", "PSW").Type("Address", "15000");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), refusal);
        // Its last record ends at the last word of PFW.
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "64118");
    });
    const auto place = [this] {
        const history::CHistoryList list(Part(0));
        return std::pair{list.Head().address.value, list.Capacity()};
    };
    // 4 + 101 x 14 = 1,418 words from 64,118 on end just at 65,536. A capacity of 101 takes 14
    // words more, which is why it is refused below.
    EXPECT_EQ(place(), std::pair(64118, 100));

    Inspect(0, [&](CUser& user) {
        user.Tab("Aspect").Type("Event Capacity", "101");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), refusal);
    });
    EXPECT_EQ(place(), std::pair(64118, 100)) << "the part as it was";
}

TEST_F(EventListsTest, TheHistoryRecordsOnlyWhileItsControlBitIsOn)
{
    Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        user.Tab("Pick").SetChecked("Control", true).Open("Control register", Register("PSB", 310));
    });
    Edit(0, [](CUser& user) { EXPECT_EQ(user.Tab("Pick").Text("Control register"), "PSB310"); });
    // The recorder is a part attached to the list. The control bit is a single unit contained in
    // what Recording returns; without a control there is none.
    EXPECT_EQ(history::CRecorder(*Part(0).GetFirstAttachedPart()).Recording().contained.size(), 1U);
    RunOnPanel();
    const auto head = [this] { return m_panel.Pfw().GetDWord(2000); };
    const auto set = [this](std::initializer_list<int> on) {
        SetEvents(on);
        m_panel.Step();
        m_panel.Step();
    };
    const uint32_t empty = head();
    set({0});
    set({});
    EXPECT_EQ(head(), empty) << "nothing while it is off";
    // The control goes on while no event is on, so the rise of event 1 is the first one that falls
    // into its time.
    m_panel.Psb().SetBit(310, true);
    set({1});
    EXPECT_EQ(head(), empty + history::kRecordWords);
    EXPECT_EQ(m_panel.Pfw().GetWord(head() + history::kEventWord), 1);

    Edit(0, [](CUser& user) { user.Tab("Pick").SetChecked("Control", false); });
    EXPECT_EQ(history::CRecorder(*Part(0).GetFirstAttachedPart()).Recording().contained.size(), 0U);
    RunOnPanel();
    set({2});
    EXPECT_EQ(m_panel.Pfw().GetWord(head() + history::kEventWord), 2) << "without a control, always";
}

/// The first and the last column of `rect` in which the panel shows that colour.
std::pair<int, int> InkSpan(kestrum::CRig& panel, const Rect& rect, ColorRef color)
{
    // Starts reversed, so that the first pixel found sets both ends; if no pixel has the colour,
    // the span stays reversed. The scan leaves out the top and the bottom line of the rectangle,
    // and its right edge is exclusive.
    std::pair<int, int> span{INT_MAX, INT_MIN};
    for (int x = rect.left; x < rect.right; ++x) {
        for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
            if (panel.Pixel(x, y) == color)
                span = {std::min(span.first, x), std::max(span.second, x)};
        }
    }
    return span;
}

TEST_F(EventListsTest, TheHistoryShowsItsTimesWithOrWithoutTheYearAlignedInItsColumnsUnderTitlesInEveryLanguage)
{
    // This list keeps its defaults and gives the width of a time with its year, for the comparison
    // at the end.
    const int plain = Insert("Display Histroy Event", ThreeEvents);
    const int list = Insert("Display Histroy Event", [](CUser& user) {
        ThreeEvents(user);
        // A ring of its own.
        user.Tab("Save").Type("Address", "3000");
        user.Tab("Aspect").Choose("Align", "Left").SetChecked("Show Year", false);
        // Content and Align go to the column that was clicked last, so the order of the clicks
        // decides which column gets a value.
        user.Click("Column2").Type("Content", "Message");
        user.Click("Column3").Choose("Align", "Right").Click("More Language").Open("Text Library", [](CUser& labels) {
            labels.Choose("Language Count", "2").Type("Language 2 text", "Gegangen").Ok();
        });
        // Each column keeps its own title.
        user.Click("Column2");
        EXPECT_EQ(user.Text("Content"), "Message");
        user.Click("Column1");
        EXPECT_EQ(user.Text("Content"), "Time");
    });
    Part(list).MoveTo({40, 250});
    Edit(list, [](CUser& user) {
        EXPECT_FALSE(user.Tab("Aspect").IsChecked("Show Year"));
        EXPECT_EQ(user.Text("Align"), "Left");
        user.Click("Column3");
        EXPECT_EQ(user.Text("Align"), "Right");
    });
    // Titles are counted from 0, so Column3 is Title(2) and Column2 is Title(1). The languages
    // count from 0 too, which puts the second language's text at index 1.
    const CUnitText& gone = history::CHistoryList(Part(list)).Title(2);
    ASSERT_EQ(gone.GetLanguageCount(), 2);
    EXPECT_EQ(gone.languages[1].text, "Gegangen");
    EXPECT_EQ(history::CHistoryList(Part(list)).Title(1).text.value, "Message");
    // In the editor a message stands for them all, within its column.
    const CUnitText& message = history::CHistoryList(Part(list)).Message(0);
    EXPECT_EQ(message.GetDisplayText(message.GetLanguageIndex()), "Pump stopped");
    EXPECT_LE(message.MeasureDisplayText().width(), message.GetRect().Width());

    RunOnPanel();
    m_panel.Advance(1s);
    SetEvents({0});
    m_panel.Advance(1s);
    SetEvents({});
    m_panel.Advance(100ms);
    SaveScreenshot(m_panel.Picture(), "plugin-history-event-aspect");
    // Gives, for one list, the columns of pixels that the first row's two times cover: the first
    // time under the first title and the second under the third. Both are found by the text colour
    // of the first.
    const auto stamps = [&](int part) {
        const history::CHistoryList shown(Part(part));
        const ColorRef ink = shown.StartText(0).foreColor.value;
        const Rect first = shown.Title(0).GetRect();
        const Rect third = shown.Title(2).GetRect();
        const int top = shown.StartText(0).GetRect().top;
        const int bottom = shown.StartText(0).GetRect().bottom;
        return std::pair{InkSpan(m_panel, Rect{first.left, top, first.right, bottom}, ink),
                         InkSpan(m_panel, Rect{third.left, top, third.right, bottom}, ink)};
    };
    const auto [start, end] = stamps(list);
    const auto [startWithYear, endWithYear] = stamps(plain);
    const Rect first = history::CHistoryList(Part(list)).Title(0).GetRect();
    const Rect third = history::CHistoryList(Part(list)).Title(2).GetRect();
    // Aligned left, the first time begins 5 to 7 pixels inside its column. Aligned right, the
    // second ends 5 to 8 pixels before the right edge of its own.
    EXPECT_GE(start.first, first.left + 5);
    EXPECT_LE(start.first, first.left + 7);
    EXPECT_LE(end.second, third.right - 5);
    EXPECT_GE(end.second, third.right - 8);
    // Without "2024-" in front.
    EXPECT_LT(start.second - start.first, startWithYear.second - startWithYear.first - 20);
    // Both times lose the same five characters, so each must be more than 20 pixels narrower than
    // in the list that shows the year.
    EXPECT_LT(end.second - end.first, endWithYear.second - endWithYear.first - 20);
}

TEST_F(EventListsTest, TheHistoryRefusesMoreRowsThanItsChildrenCanCount)
{
    Insert("Display Histroy Event");
    Edit(0, [](CUser& user) {
        user.Tab("Aspect").Type("Rows per page", "32760");
        EXPECT_FALSE(user.Ok());
        // The sheet stays open after the refusal, so a count that it takes has to be entered
        // before Edit presses OK.
        user.Type("Rows per page", "4");
    });
    EXPECT_EQ(history::CHistoryList(Part(0)).RowCount(), 4);

    // One row under the titles, and the frame's last pixel.
    Edit(0, [](CUser& user) { user.Tab("Aspect").Type("Rows per page", "1").Type("Row Height", "30"); });
    // Each row adds kRowChildren children to the fixed ones, so a list of one row has the sum of
    // the two constants.
    EXPECT_EQ(Part(0).children.size(), size_t(history::kFixedChildren + history::kRowChildren));
    const int titles = history::CHistoryList(Part(0)).Title(0).height.value;
    EXPECT_EQ(Part(0).height.value, 30 + titles + 1);
}

TEST_F(EventListsTest, TheAlarmListShowsTheAlarmsWhoseBitsAreOn)
{
    Insert("Alarm List");
    EXPECT_EQ(Part(0).GetKind(), PartKind::DataLogger);
    RunOnPanel();
    const QImage none = OnPanel(0);
    // The second alarm comes alone first, so the list has to show it without waiting for the one
    // before it.
    m_panel.Psb().SetBit(kFirstUserRegister + 1, true);
    const QImage second = OnPanel(0);
    EXPECT_NE(second, none);
    m_panel.Psb().SetBit(kFirstUserRegister, true);
    SaveScreenshot(OnPanel(0), "plugin-alarm-list");
    m_panel.Psb().SetBit(kFirstUserRegister, false);
    m_panel.Psb().SetBit(kFirstUserRegister + 1, false);
    EXPECT_EQ(OnPanel(0), none);
}

} // namespace
