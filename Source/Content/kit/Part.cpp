/*
 * Carries a unit tree through its construction, with two lists beside it: the properties offered
 * for publishing and the units to be remade. Add makes a child, while Hold and Compute make a
 * contained unit that serves a link. Both lists refer to units by address, which stays the same as
 * ownership moves up the tree. Finish is the last step and gives the tree away.
 */
#include "Content/kit/Part.h"

#include "PlavEx/project/HstyProject.h"

namespace content {

CUnitOwner& Owner()
{
    // A project must be active before the first part is made.
    return *GetActiveProject();
}

void Part::Add(Part child)
{
    // The child's rectangle has to be read before the child is moved into the tree.
    m_unit->SetStoredRect(m_unit->GetStoredRect().United(child->GetStoredRect()));
    std::ranges::move(child.m_offers, std::back_inserter(m_offers));
    std::ranges::move(child.m_remade, std::back_inserter(m_remade));
    m_unit->AddChild(std::move(child.m_unit));
}

void Part::Compute(EXPROPERTY& link, Part source)
{
    Share(link, Hold(std::move(source)));
}

CUnit& Part::Hold(Part source)
{
    // Only the remade units are taken over. What `source` offers is dropped, so a contained part
    // can't publish through its holder.
    std::ranges::move(source.m_remade, std::back_inserter(m_remade));
    return *m_unit->contained.emplace_back(std::move(source.m_unit));
}

void Part::Offer(const QString& name, const EXPROPERTY& link)
{
    // Keeps the index of the property, with which Published finds it again in its unit.
    if (!name.isEmpty())
        m_offers.push_back({name, m_unit.get(), m_unit->GetPropertyIndex(&link, ExPropType::Own)});
}

Part Part::Remakes(std::function<std::vector<CUnit*>(CUnit& part)> members) &&
{
    m_remade.emplace_back(m_unit.get(), std::move(members));
    return std::move(*this);
}

Part Part::Kind(PartKind kind) &&
{
    m_unit->SetKind(kind);
    return std::move(*this);
}

Part Part::Named(const QString& name) &&
{
    m_unit->userName = name;
    return std::move(*this);
}

Part Part::Published() &&
{
    // The exchange empties the list, so a part further up doesn't publish the same offers again.
    for (const auto& [name, unit, property] : std::exchange(m_offers, {}))
        m_unit->AddPublishedMember(name, unit->GetProperty(property).value().kind, *unit, property);
    return std::move(*this);
}

Part Part::KeptWhole(size_t place) &&
{
    // The child must already have been added.
    m_unit->AddPublishedMember("X", PROPERTYTYPE::Coord, *m_unit->children.at(place), CUnit::kPropertyX);
    return std::move(*this);
}

Part Part::While(Part condition) &&
{
    Compute(m_unit->control.link, std::move(condition));
    return std::move(*this);
}

Part Part::At(const Rect& rect) &&
{
    m_unit->BeginScaleMode(false);
    m_unit->SetRect(rect);
    return std::move(*this);
}

Part Part::Pinned() &&
{
    m_unit->locked = true;
    return std::move(*this);
}

Part Part::Unpreviewed() &&
{
    m_unit->visible = false;
    return std::move(*this);
}

Part Part::System() &&
{
    m_unit->SetFlag(UnitFlag::System);
    return std::move(*this);
}

UnitPtr Part::Finish() &&
{
    m_unit->BeginScaleMode(false);
    // Runs after the whole tree has entered scale mode, since these units have to leave it again.
    // Each function gets the unit on which Remakes was called, not the root.
    for (const auto& [part, members] : m_remade) {
        for (CUnit* remade : members(*part))
            remade->ForgetScaleMode();
    }
    m_unit->OnChanged();
    return std::move(m_unit);
}

std::vector<CUnit*> Units(const UnitList& units)
{
    std::vector<CUnit*> list;
    for (const UnitPtr& unit : units)
        list.push_back(unit.get());
    return list;
}

void Share(EXPROPERTY& link, CUnit& source)
{
    // The link takes no ownership: some part of the same tree has to hold `source`.
    link.SetContainUnit(&source);
}

void Follow(EXPROPERTY& link, CUnit& unit, const EXPROPERTY& followed)
{
    link.SetFpLink(&unit, &followed, ExPropType::Own);
}

} // namespace content
