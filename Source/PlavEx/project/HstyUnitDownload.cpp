// The part of CHstyUnit that makes, stores and writes the sub-parts.

#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyUnit.h"

void CHstyUnit::CollectActionTargets(ActionTargets& targets) const
{
    if (m_part)
        m_part->CollectActionTargets(targets);
}

void CHstyUnit::CollectAttachedNodes(std::vector<CHsty*>& nodes) const
{
    // Gathered in a list of its own because the part fills a vector of `CPartNode` pointers, which
    // can't stand in for one of `CHsty` pointers. What `nodes` already holds is kept.
    std::vector<CPartNode*> attached;
    if (m_part)
        m_part->CollectAttachedNodes(attached);
    nodes.insert(nodes.end(), attached.begin(), attached.end());
}

bool CHstyUnit::SetSaveObjects(CDownContext& context)
{
    // Undo needs the state from before the registers are handed out, so it is recorded before it
    // is known whether anything will change.
    RecordState();
    if (!m_part || !::SetSaveObjects(*m_part, context))
        return false;
    // `NeedsPrepare` and `SerializeSubParts` judge the kept sub-parts by this stamp. They were
    // made before the change, so they mustn't pass as current.
    ClearSecondStampAll();
    return true;
}

bool CHstyUnit::FollowMovedHistories(const CDownContext& context)
{
    RecordState();
    if (!m_part || !::FollowMovedHistories(*m_part, context))
        return false;
    ClearSecondStampAll();
    return true;
}

bool CHstyUnit::NeedsPrepare(bool incremental) const
{
    // An optional without a value means that nothing was prepared; an empty list is a valid result
    // and is kept.
    return !incremental || !m_subParts || IsChangedSinceSecondStamp();
}

int CHstyUnit::PrepareSubParts(bool onScreen, bool incremental)
{
    if (m_part && NeedsPrepare(incremental)) {
        // The old sub-parts go last, so that the pictures which both use needn't be made again.
        m_subParts = ReducePart(onScreen);
        MarkSecondStamp();
    }
    return GetSubPartCount();
}

UnitList CHstyUnit::ReducePart(bool onScreen) const
{
    // The reduction gets a clone, so the part that the editor shows stays whole. The caller must
    // have checked that there is a part.
    UnitList subParts = CUnit::Reduce(m_part->CloneSharingAttached(), onScreen, ProjectOf(*this).GetOptimize());
    for (const UnitPtr& subPart : subParts)
        subPart->RegisterResources();
    return subParts;
}

void CHstyUnit::CollectFixedReads(std::vector<const CUnitActVar*>& variables) const
{
    if (!m_subParts)
        return;
    for (const UnitPtr& subPart : *m_subParts)
        subPart->CollectFixedReads(variables);
}

bool CHstyUnit::WriteDownload(CTArchive& ar, CDownContext& context)
{
    if (!m_subParts)
        return false;
    for (const UnitPtr& subPart : *m_subParts) {
        // The number of units goes ahead of the tree, in 16 bits.
        ar << uint16_t(subPart->CountUnits());
        CRecordWriter::WriteTree(*subPart, ar, context);
    }
    return true;
}

bool CHstyUnit::Serialize(CTArchive& ar)
{
    // When loading, the value read from the archive replaces this one.
    bool empty = !m_part;
    ar.As<int32_t>(empty);
    if (empty)
        return false;

    if (ar.IsLoading()) {
        m_part = ReadUnits(ar, ProjectOf(*this));
        // Sub-parts of the former part must go before `SerializeSubParts` decides whether the
        // archive brings new ones.
        ClearSubParts();
    } else {
        StoreWithContext(ar, *m_part);
    }
    if (ar.Has(SerialFlags::SubParts))
        SerializeSubParts(ar);
    return true;
}

void CHstyUnit::SerializeSubParts(CTArchive& ar)
{
    bool current = m_subParts && !IsChangedSinceSecondStamp();
    ar.As<int32_t>(current);
    if (!current)
        return;

    if (ar.IsStoring()) {
        ar.Items(*m_subParts, [&ar](const UnitPtr& subPart) { StoreWithContext(ar, *subPart); });
        return;
    }
    // Read into a local list first: if reading throws, the node is left without sub-parts and not
    // with half of them.
    UnitList loaded;
    ar.Items(loaded, [&](UnitPtr& subPart) { subPart = ReadUnits(ar, ProjectOf(*this)); });
    m_subParts = std::move(loaded);
    // With the stamp set, an incremental preparation takes the loaded sub-parts as they are.
    MarkSecondStamp();
}
