/*
 * Builds the parts that hold other parts: groups, conditional parts and keys. Members become
 * children in the order given, and that order carries meaning, since a branch or a key's member is
 * known by its place. A condition is instead contained in the conditional part, or shared from
 * further up, and drives its `current` property. CPasswordGate uses the shared form to put several
 * guards under one level.
 */
#include "Content/kit/Containers.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/actions/UnitActPassword.h"

#include <algorithm>

namespace content {

namespace {

template <class Container>
Part ContainerOf(Parts members)
{
    Part container = Make<Container>();
    for (Part& member : members)
        container.Add(std::move(member));
    return container;
}

// The branches are children, while `source` is contained beside them and only computes which one
// is current.
template <class Alter>
Part DecidedBy(Part source, Parts branches)
{
    Part part = ContainerOf<Alter>(std::move(branches));
    part.Compute(part.As<Alter>().current.link, std::move(source));
    return part;
}

} // namespace

Part Group(Parts members)
{
    return ContainerOf<CUnitGroup>(std::move(members));
}

Part Choice(int chosen, Parts branches)
{
    Part part = ContainerOf<CUnitAlterIf>(std::move(branches));
    part.As<CUnitAlter>().current.value = chosen;
    return part;
}

Part Optional(Part member, bool shown)
{
    // There is just one branch, so kFalseBranch chooses a place that is empty and nothing is
    // shown.
    return Choice(shown ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch, List(std::move(member)));
}

Part If(Part condition, Part then)
{
    return DecidedBy<CUnitAlterIf>(std::move(condition), List(std::move(then)));
}

Part If(Part condition, Part then, Part otherwise)
{
    return DecidedBy<CUnitAlterIf>(std::move(condition), List(std::move(then), std::move(otherwise)));
}

Part If(CUnit& condition, Parts branches)
{
    Part part = ContainerOf<CUnitAlterIf>(std::move(branches));
    Share(part.As<CUnitAlter>().current.link, condition);
    return part;
}

Part Switch(Part index, Parts branches)
{
    return DecidedBy<CUnitAlterSwitch>(std::move(index), std::move(branches));
}

Part Nothing()
{
    Part nothing = Make<CUnitNop>();
    nothing->SetStoredRect({});
    return nothing;
}

Part Key(Part releasedLook, Part pressedLook, Part onRelease, Part onPress)
{
    // The key tells its looks from its actions by place, so an unused one must be filled with
    // Nothing() and not left out.
    Part key = ContainerOf<CUnitKey>(
        List(std::move(releasedLook), std::move(pressedLook), std::move(onRelease), std::move(onPress)));
    key.As<CUnitKey>().keyCode.value = CUnitKey::kNoKey;
    return key;
}

Part TouchArea(const Rect& rect, Part onRelease, Part onPress)
{
    // The editor always draws a key, and would show Nothing() as a placeholder.
    const auto blank = [&] {
        // A Part can be given away only once, so each look needs a group of its own.
        Part look = Group(Parts());
        look->SetStoredRect(rect);
        return look;
    };
    Part key = Key(blank(), blank(), std::move(onRelease), std::move(onPress));
    // Adding the members has united the key's rectangle with theirs; this sets it back to the
    // touch area.
    key->SetStoredRect(rect);
    return key;
}

CPasswordGate::CPasswordGate() : m_level(Make<CUnitActPassword>()) {}

Part CPasswordGate::Guard(Part actions)
{
    Part guard = If(*m_level, List(std::move(actions)));
    // InstallIn returns to this address, so the guard must still exist then, as it does once it is
    // in the key.
    m_guards.push_back(&*guard);
    return guard;
}

Part CPasswordGate::InstallIn(Part key) &&
{
    const QString name = "LIMIT";
    // The level leaves the gate here, so all calls of Guard must come before.
    CUnit& level = key.Hold(std::move(m_level));
    // Hold appends, so this turns a, b, level into level, a, b. Only the owning pointers move, and
    // `level` stays valid.
    std::rotate(key->contained.begin(), key->contained.end() - 1, key->contained.end());
    // All guards go under one name, so one setting in the sheet reaches each of them.
    for (CUnit* guard : m_guards)
        key->AddPublishedMember(name, PROPERTYTYPE::Int, *guard, CUnitAlter::kPropertyCurrent);
    key->SetPublishedContained(key->FindPublished(name), &level);
    return key;
}

} // namespace content
