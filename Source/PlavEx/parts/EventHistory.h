#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class CDeviceObject;
class CUnit;
class CUnitActArray;
class CUnitActFor;
class CUnitActQueueLocate;
class CUnitActQueuePick;
class CUnitActVar;
class CUnitActVarRead;
class CUnitText;

/// The history of events: a ring of records in the panel's own words, which a recorder fills and a list shows, the
/// newest first. The ring has its head word at its base A, its tail word at A + 2 and its records from A + 4, as a
/// record queue keeps them. A record is:
///
///   word 0       the number of the event, from 0 in the order of the list's table
///   word 1       1 once the opposite edge of the event has come
///   words 2-7    the time of the edge that recorded it, year to second, as the clock words PSW30 to PSW35 hold it
///   words 8-13   the time of the opposite edge
///
/// The list is a group of fixed shape, then two children for each row:
///
///   (1), (2)       lines across the table: the top, and the top of the rows under the titles
///   (3) - (6)      the vertical lines: left, between the columns, right
///   (7) - (9)      the titles of the columns
///   (10)           the page, which location commands move over the ring; its tail (10, -1) and head (10, -2) are
///                  read from the ring's words
///   (11)           the slots of the page, newest first, which its pick (11, -1) collects walking back from the
///                  page's newest record; (11, -1, -1) is the slot that the pick is at
///   (12) - (16)    empty actions that keep the places of the table's further parts
///   (17 + 2i)      row i: shown while the pick collected more than i slots (its (-1) keeps i); (1, 1) puts the
///                  event's number into the cursor, (1, 2) shows the first time, (1, 3) the message and (1, 4, 1) the
///                  second time, while the record has it. Every variable of a row reads its record, and the slot
///                  gives its address
///   (18 + 2i)      the line under row i
///   (-1)           the messages, one for each event; its index is the cursor (-1, -1)
///
/// The recorder is the list's attached part, which runs on every screen:
///
///   (1)            on its start-up bit (1, -1), the writes (1, 1, 1) and (1, 1, 2) start the ring empty; otherwise,
///                  at a start, (1, 2, 1) collects the slots of the ring's open records in one walk, and the loop
///                  (1, 2, 2) gives every one but the newest of its event the time of the start
///   (2)            the group that records, while its control (2, -1) is on, when it has one
///   (2, 1)         an array whose element i is the edge of event i that records it
///   (2, 2)         an array whose element i is the opposite edge of event i
///   (2, 3)         a loop over the events, which records each whose edge came: (2, 3, 1) is an If on the edge,
///                  (2, 3, 1, 1, 1) the queue that steps the head, and the writes after it put the head, the tail and
///                  the record into the ring
///   (2, 4)         a loop over the events, which for each whose opposite edge came finds its newest record without
///                  the second time, with the pick of (2, 4, 1, 1, 1), and writes the time there; it starts at the
///                  slot that (2, 4, 1, 1, 1) noted where that still holds the record with the first time that
///                  (2, 4, 1, 1, 2) to (2, 4, 1, 1, 7) noted, and takes no step where it doesn't
namespace history {

constexpr int kEventWord = 0;
constexpr int kClearedWord = 1;
constexpr int kStartStamp = 2;
constexpr int kEndStamp = 8;
constexpr int kStampWords = 6;
constexpr int kRecordWords = 14;

/// The open records that the recorder's walk at a start collects at most. A ring that the recorder wrote holds one
/// open record of an event at most.
constexpr int kMostOpenAtStart = 4096;

constexpr int kFixedChildren = 16;
constexpr int kRowChildren = 2;
/// Children of the part are counted in 16 bits.
constexpr int kMostRows = (UINT16_MAX - kFixedChildren) / kRowChildren;

class CHistoryList
{
public:
    /// Throws std::out_of_range for a part that lacks one of the fixed sub-parts, or has another class there.
    explicit CHistoryList(CUnit& part);

    CUnit& Part() const { return m_part; }
    CUnitActQueueLocate& Page() const;
    CUnitActArray& Slots() const;
    CUnitActQueuePick& Pick() const;
    CUnitActArray& Texts() const;
    /// Of the columns from 0: the first time, the message, the second time.
    CUnitText& Title(int column) const;
    /// The read of the ring's head word: its object and address say where the ring lies.
    CUnitActVar& Head() const;

    int RowCount() const;
    CUnit& Row(int row) const;
    CUnitText& StartText(int row) const;
    CUnitText& Message(int row) const;
    CUnitText& EndText(int row) const;

    /// The records that the ring keeps.
    int Capacity() const;
    void SetCapacity(int records) const;
    void SetRowsPerPage(int rows) const;
    void JoinRow(int row) const;

private:
    CUnit& m_part;
};

/// Lays the ring of a list and its recorder out from this word of the panel's own on: the pointers, the records, the
/// queues' bases and the start-up writes and bit. The clock and the events' bits stay where they are.
void PlaceRing(CUnit& list, CUnit& recorder, const CUnitActVar& base);
/// Reading a template puts the panel's own registers into PSW; the recorder's start-up bit still says in which area
/// its ring belongs, and this puts it there.
void SettleRing(CUnit& list, CUnit& recorder);

/// Where a ring lies: its area, its first word and the word after its last.
struct RingPlace
{
    uint8_t area;
    int64_t from;
    int64_t to;
};

/// The ring of a list that keeps it in a place of its own; none for a list whose ring the download places, or for a
/// part that is no history list.
std::optional<RingPlace> FixedRing(CUnit& list);
/// Whether a ring of `records` from the word `base` of `area` ends at the last word of the area or before it.
bool FitsItsArea(const CDeviceObject* area, int64_t base, int records);

/// One event, as the recorder watches it.
struct Watched
{
    const CUnitActVarRead* bit;
    bool fallingEdge;
};

class CRecorder
{
public:
    explicit CRecorder(CUnit& recorder);

    int EventCount() const;
    bool IsFalling(int event) const;
    const CUnitActVarRead& Bit(int event) const;
    void SetEvents(const std::vector<Watched>& events) const;
    void SetCapacity(int records) const;
    /// The group that records; its control link may hold a bit without which nothing is recorded.
    CUnit& Recording() const;

private:
    CUnitActArray& Edges(int which) const;
    CUnitActFor& Loop(int which) const;

    CUnit& m_recorder;
};

} // namespace history
