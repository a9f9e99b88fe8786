#pragma once

#include "PlavEx/parts/Unit.h"

#include <functional>
#include <utility>

namespace content {

/// The project for which parts are being made: the active one.
CUnitOwner& Owner();

/// A part tree under construction. Builders take their members by value and answer the whole, so a template reads as
/// one expression.
///
/// Members offer properties under names. The offers travel up with the tree until a part publishes them.
class Part
{
public:
    template <class Unit>
    Part(std::unique_ptr<Unit> unit) : m_unit(std::move(unit))
    {}

    CUnit& operator*() const { return *m_unit; }
    CUnit* operator->() const { return m_unit.get(); }
    /// The unit keeps its address when the part goes into a tree, so the reference can be kept for links.
    template <class Unit>
    Unit& As() const
    {
        return dynamic_cast<Unit&>(*m_unit);
    }

    /// Appends a child. The part grows to hold it, unless it is an action, which has no extent.
    void Add(Part child);
    /// Makes `source` compute the property of `link`, which is a link of this part.
    void Compute(EXPROPERTY& link, Part source);
    /// Contains `source` without a link of its own; members further down Share it.
    CUnit& Hold(Part source);
    /// Offers the property of `link`, which is a link of this part. An empty name offers nothing.
    void Offer(const QString& name, const EXPROPERTY& link);
    /// The members that the part's sheet makes anew at each OK, as `members` finds them in the part once it is built:
    /// the finished tree keeps them as a new unit is, scaled by factors, so that an untouched OK leaves it as it is.
    Part Remakes(std::function<std::vector<CUnit*>(CUnit& part)> members) &&;

    Part Kind(PartKind kind) &&;
    Part Named(const QString& name) &&;
    /// Publishes all that this part and its members offer.
    Part Published() &&;
    /// For a root group whose members link to each other. One that publishes nothing reaches the panel as separate
    /// parts, between which no link holds. What it publishes is a property of the member at `place`, which a sheet
    /// must never replace.
    Part KeptWhole(size_t place = 0) &&;
    /// The panel runs the part only while `condition` holds. For a group, a conditional part or a key.
    Part While(Part condition) &&;
    /// Moved and scaled.
    Part At(const Rect& rect) &&;
    /// Stays where it is when the part around it is moved.
    Part Pinned() &&;
    /// Not drawn in the editor.
    Part Unpreviewed() &&;
    /// Out of the ordinary user's reach.
    Part System() &&;

    /// The finished tree. Its members keep their proportions however often it is resized.
    UnitPtr Finish() &&;

private:
    struct Offered
    {
        QString name;
        CUnit* unit;
        int property;
    };

    UnitPtr m_unit;
    std::vector<Offered> m_offers;
    std::vector<std::pair<CUnit*, std::function<std::vector<CUnit*>(CUnit&)>>> m_remade;
};

using Parts = std::vector<Part>;

template <class Unit>
std::unique_ptr<Unit> Make(const Rect& rect = {})
{
    auto unit = std::make_unique<Unit>(Owner());
    unit->SetStoredRect(rect);
    return unit;
}

template <std::same_as<Part>... Members>
Parts List(Members... members)
{
    Parts parts;
    (parts.push_back(std::move(members)), ...);
    return parts;
}

/// The units of a list of members, for Part::Remakes.
std::vector<CUnit*> Units(const UnitList& units);

/// Makes a unit that some part further up holds compute the property of `link`.
void Share(EXPROPERTY& link, CUnit& source);
/// Makes the property of `link` follow that of `followed`, which is a link of `unit`.
void Follow(EXPROPERTY& link, CUnit& unit, const EXPROPERTY& followed);

} // namespace content
