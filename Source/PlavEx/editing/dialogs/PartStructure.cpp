/*
 * Looks up and rearranges parts in trees whose lists own them through UnitPtr. Lookups search down
 * from the top-level parts by address, so a part's owner follows from where it hangs. Moves
 * between lists go through Take, which hands over the ownership, while the part keeps its address
 * and pointers to it stay valid. The operations check little themselves: callers make sure that an
 * owner exists and that no part is put into its own tree. Published properties are changed through
 * their part by index, own ones mostly through their link.
 */
#include "PlavEx/editing/dialogs/PartStructure.h"

namespace {

using PlaceList = PartPlace::List;

// Members and RemoveMember both convert through this, so a place obtained from the one compares
// equal in the other.
PartPlace PlaceOf(const MEMPROPERTY& member)
{
    return PartPlace::OfProperty(member.GetFloatUnit(), member.IsSelfProperty(), member.GetPropertyIndex());
}

// Searches depth first and answers the list that directly holds the part, not one further up. A
// result without a unit means that it is not below within.
PartPlace FindList(CUnit& within, const CUnit& part)
{
    for (const PlaceList list : {PlaceList::Contained, PlaceList::Children, PlaceList::Attached}) {
        for (CUnit* sub : PartsIn({&within, list})) {
            if (const PartPlace found = sub == &part ? PartPlace{&within, list} : FindList(*sub, part); found.unit)
                return found;
        }
    }
    return {};
}

// Gives the end iterator if the part is not in the list. Callers dereference the result unchecked,
// so they must have the right list from ListOf first.
auto FindIn(UnitList& list, const CUnit& part)
{
    return std::ranges::find(list, &part, &UnitPtr::get);
}

} // namespace

std::vector<PartPlace> PartPlace::Members() const
{
    std::vector<PartPlace> members;
    if (const HAVEDPROPERTY* published = Published())
        std::ranges::transform(published->members, std::back_inserter(members), PlaceOf);
    return members;
}

// The result is a separate vector of pointers that own nothing. Any list other than Attached and
// Contained is read as children, so only these three may be passed.
std::vector<CUnit*> PartsIn(const PartPlace& list)
{
    if (list.list == PlaceList::Attached)
        return list.unit->GetAttachedParts();
    std::vector<CUnit*> parts;
    for (const UnitPtr& part : list.list == PlaceList::Contained ? list.unit->contained : list.unit->children)
        parts.push_back(part.get());
    return parts;
}

// The roots themselves are not compared, so a top-level part and one that is nowhere in the
// structure give the same empty answer.
PartPlace CPartStructure::ListOf(const CUnit& part) const
{
    for (const UnitPtr& root : parts) {
        if (const PartPlace found = FindList(*root, part); found.unit)
            return found;
    }
    return {};
}

const CUnit* CPartStructure::RootOf(const CUnit& part) const
{
    const CUnit* owner = OwnerOf(part);
    return owner ? RootOf(*owner) : &part;
}

bool CPartStructure::IsPublished(const PartPlace& place) const
{
    // A top-level part has no owner, so the loop does not start and the answer is false.
    CUnit* owner = OwnerOf(*place.unit);
    for (int index = 0; owner && index < std::ssize(owner->published); ++index) {
        for (const PartPlace& member : PartPlace::OfProperty(owner, false, index).Members()) {
            if (place.IsPart() ? member.unit == place.unit : member == place)
                return true;
        }
    }
    return false;
}

// The test for Children comes first because a top-level part has no list.unit to look into. Of A,
// B and C, A can only go down, C only up, and B both ways.
bool CPartStructure::CanMove(const CUnit& part, int step) const
{
    const PartPlace list = ListOf(part);
    return list.list == PlaceList::Children
           && (step < 0 ? list.unit->children.front() : list.unit->children.back()).get() != &part;
}

// Needs a true CanMove for the same step, or the neighbour lies outside the list. Moving B by -1
// in A, B, C swaps positions 1 and 0 and gives B, A, C.
void CPartStructure::Move(const CUnit& part, int step)
{
    const auto position = FindIn(OwnerOf(part)->children, part);
    std::iter_swap(position, position + step);
}

UnitPtr CPartStructure::Take(const CUnit& part)
{
    const PartPlace holder = ListOf(part);
    if (holder.list == PlaceList::Attached)
        return holder.unit->DetachAttached(part);
    UnitList& list = !holder.unit                          ? parts
                     : holder.list == PlaceList::Contained ? holder.unit->contained
                                                           : holder.unit->children;
    const auto position = FindIn(list, part);
    // The pointer is moved out before its slot is erased; erasing first would lose the part.
    UnitPtr taken = std::move(*position);
    list.erase(position);
    return taken;
}

// The part must have an owner. The links of the owner's properties that contain the part are
// cleared before it leaves, or they would still name a part the owner no longer holds.
void CPartStructure::Release(CUnit& part)
{
    CUnit& owner = *OwnerOf(part);
    for (int index = 0; index < std::ssize(owner.published); ++index) {
        if (owner.published[index]->link.GetContainUnit() == &part)
            owner.SetPublishedContained(index, nullptr);
    }
    for (const Property& property : owner.GetProperties()) {
        if (property.link && property.link->GetContainUnit() == &part)
            property.link->Reset();
    }
    parts.push_back(Take(part));
}

void CPartStructure::Contain(const PartPlace& property, CUnit& topLevel)
{
    if (property.Published())
        property.unit->SetPublishedContained(property.index, &topLevel);
    else
        property.Link()->SetContainUnit(&topLevel);
    property.unit->contained.push_back(Take(topLevel));
}

void CPartStructure::Link(const PartPlace& property, const PartPlace& target)
{
    // The index alone is ambiguous, as own and published properties are counted separately;
    // target.Type() says which of the two is meant.
    if (property.Published())
        property.unit->SetPublishedLinkTo(property.index, target.unit, target.index, target.Type());
    else
        property.unit->SetLink(*property.Link(), *target.unit, target.index, target.Type());
}

void CPartStructure::Unlink(const PartPlace& property)
{
    if (property.Published())
        property.unit->SetPublishedLinkTo(property.index, nullptr, -1, ExPropType::None);
    else
        property.Link()->Reset();
}

// The property's part must have an owner when a new entry is needed. The new entry takes its type
// from the property, while an existing target keeps its name and type and just gains a member.
void CPartStructure::Publish(const PartPlace& property, const PartPlace& target, const QString& newName) const
{
    HAVEDPROPERTY* published = target.Published();
    if (!published) {
        published = OwnerOf(*property.unit)->published.emplace_back(std::make_unique<HAVEDPROPERTY>()).get();
        published->name = newName;
        published->type =
            property.Published() ? property.Published()->type : property.unit->GetProperty(property.index)->kind;
    }
    published->AddFloatProperty(*property.unit, property.index, property.Type());
}

void CPartStructure::RemoveMember(const PartPlace& published, const PartPlace& member)
{
    std::vector<MEMPROPERTY>& members = published.Published()->members;
    std::erase_if(members, [&](const MEMPROPERTY& candidate) { return PlaceOf(candidate) == member; });
    // This has to come last, since members refers into the property that may be removed here.
    if (members.empty())
        published.unit->RemovePublished(published.index);
}
