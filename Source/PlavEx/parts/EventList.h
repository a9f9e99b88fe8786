#pragma once

#include <cstdint>

class CUnit;
class CUnitActArray;
class CUnitActDataValue;
class CUnitActQueueLocate;
class CUnitActQueuePick;
class CUnitText;

/// The real-time event list: the messages of the events whose bits are on, in the order of the events, a page of rows
/// at a time. It is a group of fixed shape, then two children for each row:
///
///   (1), (2)       lines across the list: the top, and the top of the rows under the name
///   (3), (4)       the left and right borders
///   (5)            the name
///   (6)            the values: an array whose element i follows the bit of event i
///   (7)            the shown events: an array that takes the numbers that its pick (7, -1) collects
///   (7, -1)          the pick walks the events, and collects the number of each whose bit is on
///   (7, -1, -1)      what the pick collects: its place
///   (7, -1, -2)      the states: the values of (6), of which the pick's place selects the one it tests
///   (8)            the page, which location commands move over what the pick collected
///   (9 + 2i)       row i: a group that puts its place on the page into the cursor (1, 1), and whose text
///                  (1, 2) shows the message of the event there; (-1) holds i, and (1) is shown only while its place
///                  holds an event. It publishes what it follows: the number of events on (0), the first place on the
///                  page (1) and the messages (2)
///   (10 + 2i)      the line under row i
///   (-1)           the messages, one for each event; its index comes from
///   (-1, -1)         an array of the collected numbers, read at
///   (-1, -1, -1)       the cursor: the place in the collected numbers that a row asks for
///
/// The pick and the page count places from 0: both lie on rings whose base is 4 below 0.
///
/// The rows follow the engine through the list's published properties, which collect theirs: 4 the page's head and
/// every row's number of events, and follows 3, the pick's count; 8 every row's first place, and follows 7, the
/// page's first place; 0 every row's messages, which the message array computes. The others are kept free.
namespace events {

constexpr int kLiveFixedChildren = 8;

enum LivePublished { kMessages = 0, kEventCount = 3, kRowsEventCount = 4, kFirstShown = 7, kRowsFirstShown = 8 };
constexpr int kLivePublished = 9;
/// A row group's.
enum RowPublished { kRowEventCount = 0, kRowFirstShown = 1, kRowMessage = 2 };
constexpr int kRowPublished = 3;

/// Gives a row group, as the row template makes it, the properties that it follows.
void PublishRow(CUnit& group);

class CLiveList
{
public:
    /// Throws std::out_of_range for a part that lacks one of the fixed sub-parts, or has another class there.
    explicit CLiveList(CUnit& part);

    CUnit& Part() const { return m_part; }
    CUnitActArray& Texts() const;
    CUnitActArray& Values() const;
    CUnitActArray& Shown() const;
    CUnitActQueuePick& Pick() const;
    CUnitActDataValue& PickedPlace() const;
    CUnitActDataValue& Cursor() const;
    CUnitActArray& States() const;
    CUnitActQueueLocate& Page() const;
    CUnitActArray& CollectedAtCursor() const;

    int RowCount() const;
    /// The group of row i, and its text.
    CUnit& Row(int row) const;
    CUnitText& RowText(int row) const;

    /// The parts that the list goes to the panel as with so many rows and events: its own, two children for each row,
    /// and the bit that the values' array follows for each event.
    int64_t PanelParts(int rows, int64_t events) const;
    /// Sizes the arrays, the pick and the page for `count` events. Their values are the caller's.
    void SetEventCount(int count) const;
    void SetRowsPerPage(int rows) const;
    /// Whether the list publishes what its rows follow, as every list does since its rows follow it.
    bool IsPublished() const;
    /// Gives a list of an older file, whose rows follow the engine straight, the published properties of a new one and
    /// joins its rows to them.
    void UpdateOlder() const;
    /// Gives a list without published properties those that the rows follow, before the rows are joined.
    void PublishEngine() const;
    /// Unlinks every row, and drops the rows from the list's published properties, before the rows are deleted.
    void LeaveRows() const;
    /// Joins row `row`, a pair of children that is already in place, to the engine, and its properties to the
    /// list's. Linking the rows follows.
    void JoinRow(int row) const;
    /// Makes the properties that collect the rows follow those of the engine.
    void LinkRows() const;

private:
    CUnit& m_part;
};

/// The pair of children of one row, as the row template holds them.
constexpr int kRowChildren = 2;

} // namespace events
