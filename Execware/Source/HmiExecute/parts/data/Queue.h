#pragma once

#include "HmiExecute/core/ActUnit.h"
#include "HmiExecute/parts/kit/SlotRing.h"

namespace kestrum {

/// The base of the parts that work on a ring of records. They only move positions: the records are read and written by
/// register parts whose addresses follow these. The records lie behind the tail, up to the head.
class CQueue : public CActUnit
{
public:
    /// Count, slot length, base, head and tail; a class's own numbers go on from kFirstOwnParam.
    bool GetParam(int number, CHmiDigital& value) const override;

protected:
    static constexpr int kHeadParam = 3;
    static constexpr int kFirstOwnParam = 5;

    /// Count, slot length, and what LoadEnds reads.
    void LoadFields(CRecordReader& in) override;

    /// Base, head and tail.
    void LoadEnds(CRecordReader& in);

    void FollowEnds(CRunContext& run);
    /// The area whose words give the head, where its link reads them there.
    const CRegister* EndsArea(CRunContext& run) const;
    void MakeEmpty() { m_head = m_tail = m_ring.First(); }

    SlotRing m_ring;
    int64_t m_head = 0;
    int64_t m_tail = 0;

private:
    CUnitLink m_headLink;
    CUnitLink m_tailLink;
};

} // namespace kestrum
