#include "HmiExecute/parts/data/Queue.h"

#include "HmiExecute/core/RecordReader.h"
#include "HmiExecute/core/UnitLink.h"

namespace kestrum {

bool CQueue::GetParam(int number, CHmiDigital& value) const
{
    return AnswerParam(number, value, m_ring.count, m_ring.slotLength, m_ring.base, m_head, m_tail);
}

void CQueue::LoadFields(CRecordReader& in)
{
    m_ring.count = in.Raw().I32();
    m_ring.slotLength = in.Raw().U8();
    LoadEnds(in);
    MakeEmpty();
}

void CQueue::LoadEnds(CRecordReader& in)
{
    m_ring.base = in.Raw().I32();
    m_head = in.Raw().I32();
    m_headLink = in.Link();
    m_tail = in.Raw().I32();
    m_tailLink = in.Link();
}

const CRegister* CQueue::EndsArea(CRunContext& run) const
{
    const LinkTarget* head = m_headLink.Target();
    return head && head->kind == LinkKind::Output ? head->unit->ReadArea(run) : nullptr;
}

void CQueue::FollowEnds(CRunContext& run)
{
    if (const auto head = m_headLink.Get<int32_t>(run))
        m_head = *head;
    if (const auto tail = m_tailLink.Get<int32_t>(run))
        m_tail = *tail;
}

} // namespace kestrum
