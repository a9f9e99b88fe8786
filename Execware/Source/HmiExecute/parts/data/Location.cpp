/*
 * Moves a page and a cursor over the items of a ring. The page runs from the slot after
 * m_beforePage to m_pageEnd, just as the queue runs from the slot after m_tail to m_head. The
 * first run shows the oldest items; each later one fits the page to the ring's ends and then
 * carries out one command.
 */
#include "HmiExecute/parts/data/Location.h"

#include "HmiExecute/parts/kit/PagingCommand.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

void CLocation::LoadFields(CRecordReader& in)
{
    CQueue::LoadFields(in);
    m_pageSize = std::max(in.Raw().I32(), 0);
}

bool CLocation::GetParam(int number, CHmiDigital& value) const
{
    return CQueue::GetParam(number, value)
           || AnswerParam(number - kFirstOwnParam, value, static_cast<int32_t>(m_lastCommand), m_cursor, m_row,
                          m_pageSize, m_pageEnd, m_beforePage, m_isAtHead, m_isAtTail, FirstItem());
}

bool CLocation::Execute(CRunContext& run, CCanvas&, CHmiDigital* result)
{
    FollowEnds(run);
    if (std::exchange(m_isStarted, true)) {
        m_lastCommand = run.TakeLocationCommand();
        Reanchor();
        Apply(m_lastCommand);
    } else {
        ShowOldest();
        m_cursor = FirstItem();
    }
    return Done(result);
}

void CLocation::ShowOldest()
{
    m_beforePage = m_pageEnd = m_tail;
    for (int step = 0; step < PageSteps() && m_pageEnd != m_head; ++step)
        m_pageEnd = m_ring.StepForward(m_pageEnd);
    UpdateFlags();
}

void CLocation::ShowNewest()
{
    m_beforePage = m_pageEnd = m_head;
    for (int step = 0; step < PageSteps() && m_beforePage != m_tail; ++step)
        m_beforePage = m_ring.StepBack(m_beforePage);
    UpdateFlags();
}

// The flags tell where the page stood when they were last updated. A page at the head follows new
// items, and this is tested first, so a page that shows the whole queue does so too. With three
// rows on items 3 to 5 and the cursor on 4, a sixth item gives 4 to 6 and the cursor's row goes
// from 1 to 0.
void CLocation::Reanchor()
{
    if (m_isAtHead)
        ShowNewest();
    else if (m_isAtTail && m_beforePage != m_tail)
        ShowOldest();
    else
        return;
    const std::optional<int> row = FindCursorRow();
    m_row = row.value_or(0);
    if (!row)
        m_cursor = FirstItem();
}

void CLocation::Apply(uint32_t command)
{
    constexpr uint32_t kFirstRowCommand = 128;
    constexpr uint32_t kFirstChartCommand = 0x10000;

    switch (static_cast<PagingCommand>(command)) {
    case PagingCommand::PageUp: return PreviousPage();
    case PagingCommand::PageDown: return NextPage();
    case PagingCommand::RowUp: return PreviousItem();
    case PagingCommand::RowDown: return NextItem();
    }
    if (command >= kFirstRowCommand && command < kFirstChartCommand) {
        const int row = static_cast<int>(command - kFirstRowCommand);
        // The cursor moves by the difference of the rows: command 130 means row 2, two steps on
        // from row 0.
        m_cursor = m_ring.Stepped(m_cursor, row - m_row);
        m_row = row;
        UpdateFlags();
    }
}

void CLocation::PreviousPage()
{
    if (m_isAtTail)
        return;
    for (int step = 0; step < PageSteps(); ++step) {
        // Once the page reaches the tail only the cursor goes on, up to the oldest item.
        Scroll(m_beforePage != m_tail ? -1 : 0);
        if (m_cursor != m_ring.StepForward(m_tail))
            m_cursor = m_ring.StepBack(m_cursor);
    }
    m_row = FindCursorRow().value_or(m_pageSize - 1);
}

void CLocation::NextPage()
{
    if (m_isAtHead)
        return;
    for (int step = 0; step < PageSteps(); ++step) {
        // The page scrolls before the test, so that a cursor on its last item can follow.
        Scroll(m_pageEnd != m_head ? 1 : 0);
        if (m_cursor != m_pageEnd)
            m_cursor = m_ring.StepForward(m_cursor);
    }
    m_row = FindCursorRow().value_or(m_pageSize - 1);
}

void CLocation::PreviousItem()
{
    if (m_row > 0)
        --m_row;
    else if (!m_isAtTail)
        Scroll(-1);
    else
        return;
    m_cursor = m_ring.StepBack(m_cursor);
}

void CLocation::NextItem()
{
    // A page with fewer items than rows ends at m_pageEnd, before its last row.
    if (m_isAtHead && (m_row >= m_pageSize - 1 || m_cursor == m_pageEnd))
        return;
    if (m_row == m_pageSize - 1)
        Scroll(1);
    else
        ++m_row;
    m_cursor = m_ring.StepForward(m_cursor);
}

void CLocation::Scroll(int steps)
{
    // Both ends move alike, which keeps the page's length; callers check first that there is room.
    m_beforePage = m_ring.Stepped(m_beforePage, steps);
    m_pageEnd = m_ring.Stepped(m_pageEnd, steps);
    UpdateFlags();
}

void CLocation::UpdateFlags()
{
    // Both flags are set when the page holds the whole queue, or the queue is empty.
    m_isAtHead = m_pageEnd == m_head;
    m_isAtTail = m_beforePage == m_tail;
}

std::optional<int> CLocation::FindCursorRow() const
{
    int64_t item = FirstItem();
    for (int row = 0; row < PageSteps(); ++row, item = m_ring.StepForward(item)) {
        if (item == m_cursor)
            return row;
    }
    return {};
}

} // namespace kestrum
