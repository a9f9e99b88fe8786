#pragma once

#include "PlavEx/parts/Unit.h"

/// Something in a tree of parts: a part, one of its five lists, or one of its properties.
struct PartPlace
{
    enum class List { None, Contained, Children, OwnProperties, Published, Attached };
    static constexpr int kWholeList = -1;

    CUnit* unit = nullptr;
    List list = List::None;
    int index = kWholeList;

    static PartPlace OfProperty(CUnit* unit, bool own, int index)
    {
        return {unit, own ? List::OwnProperties : List::Published, index};
    }

    bool IsPart() const { return unit && list == List::None; }
    bool IsProperty() const { return index != kWholeList; }
    ExPropType Type() const { return list == List::Published ? ExPropType::Published : ExPropType::Own; }
    /// Null unless this is a property.
    EXPROPERTY* Link() const { return IsProperty() ? unit->GetPropertyLink(index, Type()) : nullptr; }
    /// Null unless this is a published property.
    HAVEDPROPERTY* Published() const { return list == List::Published ? unit->GetPublished(index) : nullptr; }
    /// The properties behind a published one.
    std::vector<PartPlace> Members() const;

    auto operator<=>(const PartPlace&) const = default;
};

/// Some top-level parts, and the operations that rearrange them and what is in them.
class CPartStructure
{
public:
    UnitList parts;

    /// The list that holds the part; one without a unit for a top-level part.
    PartPlace ListOf(const CUnit& part) const;
    CUnit* OwnerOf(const CUnit& part) const { return ListOf(part).unit; }
    const CUnit* RootOf(const CUnit& part) const;
    /// Whether the owner publishes this property, or, for a part, any of its properties.
    bool IsPublished(const PartPlace& place) const;

    /// Whether the part is a child with a neighbour that way.
    bool CanMove(const CUnit& part, int step) const;
    void Move(const CUnit& part, int step);

    /// Makes the part a top-level one. What it computed has no container afterwards.
    void Release(CUnit& part);
    void Insert(CUnit& topLevel, CUnit& into) { into.AddChild(Take(topLevel)); }
    void Attach(CUnit& topLevel, CUnit& to) { to.AddAttached(Take(topLevel)); }
    void Contain(const PartPlace& property, CUnit& topLevel);

    /// Both are properties of one part.
    static void Link(const PartPlace& property, const PartPlace& target);
    static void Unlink(const PartPlace& property);
    /// Adds the property to a published one of its part's owner, or else to a new one of that name.
    void Publish(const PartPlace& property, const PartPlace& target, const QString& newName) const;
    /// The published property goes with its last member.
    static void RemoveMember(const PartPlace& published, const PartPlace& member);

private:
    UnitPtr Take(const CUnit& part);
};

/// The parts in one of the three lists that hold parts.
std::vector<CUnit*> PartsIn(const PartPlace& list);
