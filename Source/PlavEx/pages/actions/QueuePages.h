#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"

/// The ring of registers that a queue action works on, without the links, which stay with the part.
struct QueueRing
{
    explicit QueueRing(const CUnitActQueue& queue);
    void WriteTo(CUnitActQueue& queue) const;

    int32_t count;
    int32_t length;
    int32_t base;
    int32_t head;
    int32_t tail;
};

/// Where the ring of a record, locate or search action lies.
class CPageQueue : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageQueue)

public:
    explicit CPageQueue(CUnitActQueue& queue);

private:
    bool OnApply() override;

    CUnitActQueue& m_queue;
    QueueRing m_ring;
};

/// How many items a page of a located queue shows, and the register of its commands.
class CPageLocate : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLocate)

public:
    explicit CPageLocate(CUnitActQueueLocate& locate);

private:
    bool OnApply() override;

    CUnitActQueueLocate& m_locate;
    int32_t m_count;
    int32_t m_function;
};

/// Which way a search walks the ring.
class CPageSearch : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSearch)

public:
    explicit CPageSearch(CUnitActQueueSearch& search);

private:
    bool OnApply() override;

    CUnitActQueueSearch& m_search;
    QueueDirection m_direction;
};

/// The ring that a pick walks, and what it takes of each record.
class CPagePick : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePick)

public:
    explicit CPagePick(CUnitActQueuePick& pick);

private:
    bool OnApply() override;

    CUnitActQueuePick& m_pick;
    QueueRing m_ring;
    uint16_t m_units;
    ItemType m_type;
    uint16_t m_stringLength;
};
