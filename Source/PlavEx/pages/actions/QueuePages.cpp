/*
 * Edits the ring that queue actions work on, and the extra settings of locating, searching and
 * picking. QueueRing moves the ring's five numbers between part and page; the queue page and the
 * pick page share it. The pages change their own copies, and OnApply puts these into the part
 * without refusing.
 */
#include "PlavEx/pages/actions/QueuePages.h"

namespace {

/// The panel takes a record's length in one byte.
constexpr int kLongestRecord = UINT8_MAX;

} // namespace

// The part uses other names: its operand is the count, and its end address is the tail. WriteTo is
// the mirror of this list, and the two must stay in step.
QueueRing::QueueRing(const CUnitActQueue& queue)
    : count(queue.operand.value), length(queue.dataLength.value), base(queue.baseAddress.value),
      head(queue.headAddress.value), tail(queue.endAddress.value)
{}

void QueueRing::WriteTo(CUnitActQueue& queue) const
{
    queue.operand.value = count;
    queue.dataLength.value = length;
    queue.baseAddress.value = base;
    queue.headAddress.value = head;
    queue.endAddress.value = tail;
}

CPageQueue::CPageQueue(CUnitActQueue& queue) : CFormPage(tr("Queue")), m_queue(queue), m_ring(queue)
{
    Number(tr("&Count"), m_ring.count, 0, INT32_MAX);
    Number(tr("&Length"), m_ring.length, 0, kLongestRecord);
    Number(tr("&Base"), m_ring.base);
    Number(tr("&Head"), m_ring.head);
    Number(tr("&Tail"), m_ring.tail);
}

bool CPageQueue::OnApply()
{
    m_ring.WriteTo(m_queue);
    return true;
}

// The count here is itemCount, not the ring's count in the operand. This page leaves the ring
// alone, so it and CPageQueue can edit the same action without overwriting each other's values.
CPageLocate::CPageLocate(CUnitActQueueLocate& locate)
    : CFormPage(tr("Location")), m_locate(locate), m_count(locate.itemCount.value),
      m_function(locate.controlInformation.value)
{
    Number(tr("&Count"), m_count, 0, INT32_MAX);
    Number(tr("Function &ID"), m_function, 0, INT32_MAX);
}

bool CPageLocate::OnApply()
{
    m_locate.itemCount.value = m_count;
    m_locate.controlInformation.value = m_function;
    return true;
}

CPageSearch::CPageSearch(CUnitActQueueSearch& search)
    : CFormPage(tr("Direction")), m_search(search), m_direction(search.direction)
{
    // The entries name their enum values, so their order on the page is free of the order in
    // QueueDirection.
    Radios(m_direction, {{tr("&Forward"), QueueDirection::Forward}, {tr("&Back"), QueueDirection::Back}});
}

bool CPageSearch::OnApply()
{
    m_search.direction = m_direction;
    return true;
}

CPagePick::CPagePick(CUnitActQueuePick& pick)
    : CFormPage(tr("Pick")), m_pick(pick), m_ring(pick), m_units(pick.pickingNumber.value), m_type(pick.dataType),
      m_stringLength(pick.stringLength)
{
    CForm& halves = Columns(2);
    CForm& left = halves.Column();
    left.Number(tr("&Count"), m_ring.count, 0, INT32_MAX);
    left.Number(tr("Picking &Units"), m_units);
    left.Number(tr("Pick &Length"), m_ring.length, 0, kLongestRecord);
    // These entries carry no values, so their order must follow ItemType. The shortcut is the "i"
    // because Base takes the "b".
    left.Combo(tr("B&it Type"), m_type, {"Bool", "Byte", "Word", "DWord", "String"});
    CForm& right = halves.Column();
    right.Number(tr("&Base"), m_ring.base);
    right.Number(tr("&Head"), m_ring.head);
    right.Number(tr("&Tail"), m_ring.tail);
    // This is the length of a picked string, kept apart from the record's length, which is "Pick
    // Length" on the left. The different shortcut letters keep the two fields reachable by
    // keyboard.
    right.Number(tr("Len&gth"), m_stringLength);
}

bool CPagePick::OnApply()
{
    m_ring.WriteTo(m_pick);
    m_pick.pickingNumber.value = m_units;
    m_pick.dataType = m_type;
    m_pick.stringLength = m_stringLength;
    return true;
}
