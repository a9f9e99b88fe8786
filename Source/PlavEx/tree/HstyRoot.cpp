/*
 * Ties a project's nodes to their shared services: the undo manager, the observers and the
 * resource lists, which are fixed children found by using the resource type as an index. The Ref
 * methods look up the list, let it find or add the entry, and wrap type and index in a reference;
 * a missing or unsuitable list gives kNoIndex.
 */
#include "PlavEx/tree/HstyRoot.h"

#include "PlavEx/tree/EditSourceMap.h"
#include "PlavEx/tree/EditViewMap.h"
#include "PlavEx/tree/RefCount.h"
#include "PlavEx/tree/UndoManager.h"

CHstyRoot::CHstyRoot() : CHstyNode(this) {}

CHstyRoot::~CHstyRoot()
{
    // From here on no reference releases a resource, so the nodes can go in any order.
    for (const auto& [key, count] : m_refCounts)
        count->ForgetOwner();
    // Cleared before the children go, so that no observer hears of their removal.
    m_observers.clear();
    // The undo states hold shares of nodes, so they are dropped while the project is still whole.
    ClearAuxObject();
    RemoveAllChildren();
}

CHstyPtr<> CHstyRoot::CreateNew(CHstyRoot* /*owner*/) const
{
    return MakeNode<CHstyRoot>();
}

void CHstyRoot::CreateUndoManager()
{
    // A second call keeps the existing manager and its history.
    if (!m_undoManager)
        m_undoManager = std::make_unique<CUndoManager>(*this);
}

std::optional<uint64_t> CHstyRoot::GetChangeBeforeOpenScope() const
{
    return m_undoManager ? m_undoManager->GetChangeBeforeOpening() : std::nullopt;
}

void CHstyRoot::ClearAuxObject()
{
    m_undoManager.reset();
}

CResList* CHstyRoot::GetResList(ResourceType type) const
{
    // Null both for an absent child and for one of another class.
    return dynamic_cast<CResList*>(GetFixedChild(type));
}

void CHstyRoot::ResetResourceUsage()
{
    for (int type = 0; type < kFixedChildCount; ++type) {
        if (CResList* list = GetResList(ResourceType(type)))
            list->ResetUsage();
    }
}

CResRef CHstyRoot::RefResource(ResourceType type, CHstyPtr<CHstyRes> resource)
{
    CResList* list = GetResList(type);
    if (!list || !resource)
        return CResRef(this);
    // The type may come from a file, and a list relies on the class of its children.
    const CHstyPtr<> sample = list->CreateChild(this);
    // The empty sample child tells which type name the list holds; on a mismatch the resource is
    // not added.
    const bool belongs = sample->GetTypeName() == resource->GetTypeName();
    return {this, type, belongs ? list->AddResource(std::move(resource)) : kNoIndex};
}

CResRef CHstyRoot::RefPicture(ResourceType type, const QImage& picture)
{
    auto* list = dynamic_cast<CEditSourceMapList*>(GetFixedChild(type));
    return {this, type, list ? list->AddBitmap(picture) : kNoIndex};
}

CResRef CHstyRoot::RefViewMap(const CResRef& source, QSize size, bool stretched, int rotation)
{
    auto* list = dynamic_cast<CEditViewMapList*>(GetFixedChild(ResourceType::ViewMaps));
    return {this, ResourceType::ViewMaps, list ? list->GetOrAddView(source, size, stretched, rotation) : kNoIndex};
}

bool CHstyRoot::LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell)
{
    // Not as a list does it, which would make new children.
    if (!CHsty::LoadFromCatalog(loader, cell))
        return false;
    for (int i = 0; i < GetChildCount(); ++i) {
        // Children and cells are paired by position, and a position lacking either is skipped. A
        // child's failure to load neither stops the loop nor changes the answer.
        if (const CCatalogCell* childCell = cell.GetChildAt(i); childCell && GetChildAt(i))
            GetChildAt(i)->LoadFromCatalog(loader, *childCell);
    }
    return true;
}
