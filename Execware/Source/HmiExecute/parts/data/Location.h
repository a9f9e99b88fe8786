#pragma once

#include "HmiExecute/parts/data/Queue.h"

namespace kestrum {

/// Keeps a page and a cursor over a ring of records, which location commands move.
class CLocation final : public CQueue
{
    void LoadFields(CRecordReader& in) override;
    bool GetParam(int number, CHmiDigital& value) const override;
    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override;

    void ShowOldest();
    void ShowNewest();
    void Reanchor();
    void Apply(uint32_t command);

    void PreviousPage();
    void NextPage();
    void PreviousItem();
    void NextItem();
    void Scroll(int steps);
    void UpdateFlags();

    int64_t FirstItem() const { return m_ring.StepForward(m_beforePage); }
    std::optional<int> FindCursorRow() const;

    /// No walk over a page is longer than the ring, whatever the registers hold.
    int PageSteps() const { return std::min(m_pageSize, m_ring.count); }

    int m_pageSize = 0;
    uint32_t m_lastCommand = 0;
    int64_t m_beforePage = 0; ///< The page is the slots behind this one, up to m_pageEnd.
    int64_t m_pageEnd = 0;
    int64_t m_cursor = 0;
    int m_row = 0;
    bool m_isAtHead = false;
    bool m_isAtTail = false;
    bool m_isStarted = false;
};

} // namespace kestrum
