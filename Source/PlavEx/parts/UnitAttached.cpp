// The part nodes that are attached to a part.

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/PartNode.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitOwner.h"

struct CUnit::AttachedNodes : std::vector<CHstyPtr<CPartNode>>
{};

int CUnit::GetAttachedCount() const
{
    return m_attached ? int(m_attached->size()) : 0;
}

CUnit* CUnit::GetAttachedPart(int index) const
{
    return index >= 0 && index < GetAttachedCount() ? (*m_attached)[index]->GetPart() : nullptr;
}

std::vector<CUnit*> CUnit::GetAttachedParts() const
{
    std::vector<CUnit*> parts;
    for (int index = 0; index < GetAttachedCount(); ++index) {
        if (CUnit* part = GetAttachedPart(index))
            parts.push_back(part);
    }
    return parts;
}

int CUnit::AddAttached(UnitPtr part)
{
    if (!m_attached)
        m_attached = std::make_shared<AttachedNodes>();
    m_attached->emplace_back(m_owner.CreatePartNode())->SetPart(std::move(part));
    return GetAttachedCount() - 1;
}

void CUnit::ReplaceAttached(UnitPtr part)
{
    ClearAttached();
    AddAttached(std::move(part));
}

UnitPtr CUnit::DetachAttached(const CUnit& part)
{
    for (int index = 0; index < GetAttachedCount(); ++index) {
        if (GetAttachedPart(index) == &part) {
            UnitPtr taken = (*m_attached)[index]->TakePart();
            m_attached->erase(m_attached->begin() + index);
            return taken;
        }
    }
    return nullptr;
}

void CUnit::ClearAttached()
{
    m_attached.reset();
}

void CUnit::RefreshAttachedNodes()
{
    for (int index = 0; index < GetAttachedCount(); ++index)
        (*m_attached)[index]->ClearSecondStampAll();
    // A trend that is a member of a group is changed through the group's node.
    for (const UnitPtr& child : children)
        child->RefreshAttachedNodes();
}

void CUnit::CollectAttachedNodes(std::vector<CPartNode*>& nodes) const
{
    for (int index = 0; index < GetAttachedCount(); ++index)
        nodes.push_back((*m_attached)[index].get());
    if (HasKind())
        return;
    for (const UnitPtr& child : children)
        child->CollectAttachedNodes(nodes);
}

void CUnit::SerializeAttached(CPartArchive& ar)
{
    const int count = ar.Count(GetAttachedCount(), sizeof(int32_t));
    if (ar.IsLoading())
        m_attached = count > 0 ? std::make_shared<AttachedNodes>() : nullptr;
    for (int index = 0; index < count; ++index) {
        if (ar.IsLoading())
            m_attached->push_back(m_owner.CreatePartNode());
        // A node without a part is kept, since attached parts are paired with children by position.
        (*m_attached)[index]->SerializeWithCell(ar.Raw());
    }
}

UnitPtr CUnit::CloneSharingAttached(CUnitOwner* owner) const
{
    UnitPtr copy = CopyThroughArchive(*this, owner ? *owner : m_owner, kDownloadCopyContext);
    copy->ShareAttachedOf(*this);
    return copy;
}

void CUnit::ShareAttachedOf(const CUnit& original)
{
    if (original.m_attached)
        m_attached = std::make_shared<AttachedNodes>(*original.m_attached);
    // A trend keeps its sampling parts when it is a member of a group.
    for (size_t index = 0; index < std::min(children.size(), original.children.size()); ++index)
        children[index]->ShareAttachedOf(*original.children[index]);
}
