/*
 * Implements the parts that show one branch out of several, as an If or as a switch. While the
 * current value has no link, the choice is fixed in the editor, so collecting, resolving and
 * regrouping can work with the chosen branch and ignore the others. Once it is linked, the panel
 * chooses and every branch has to be kept. A part with a fixed choice gives way to its branch when
 * regrouped, unless the panel must place or hide the part itself.
 */
#include "PlavEx/display/containers/UnitAlter.h"

#include "Platform/Figures.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/tracking/TrackerBase.h"

CUnit& CUnitAlter::AddBranch(UnitPtr branch)
{
    CUnit& added = AddChild(std::move(branch));
    // Width and height grow separately, so the result can exceed every single branch: 40x10 and
    // 20x30 give 40x30.
    QSize largest(0, 0);
    for (const UnitPtr& child : children)
        largest = largest.expandedTo(child->GetStoredRect().Size());
    width.value = largest.width();
    height.value = largest.height();
    return added;
}

void CUnitAlter::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(addLock, current);
}

void CUnitAlter::CollectContained(UnitSet& used) const
{
    if (current.IsRelated() || IsPlacedByPanel()) {
        CUnit::CollectContained(used);
        return;
    }
    // With a fixed choice, a hidden branch contributes nothing to `used`, so what is needed only
    // there doesn't count as used.
    for (const UnitPtr& unit : contained)
        unit->CollectContained(used);
    if (const CUnit* branch = GetChild(current.value))
        branch->CollectContained(used);
}

void CUnitAlter::CollectVariables(std::vector<CUnitActVar*>& variables)
{
    if (CUnit* branch = GetChild(current.value))
        branch->CollectVariables(variables);
    for (const UnitPtr& unit : contained)
        unit->CollectVariables(variables);
}

std::unique_ptr<CTrackerBase> CUnitAlter::CreateTracker() const
{
    // A part without an area has nothing to stretch, so it gets the move tracker.
    return GetRect().Normalized().IsEmpty() ? CreateMoveTracker() : CUnit::CreateTracker();
}

// Members are tried in their stored order, and those without a unit are skipped. An accepted
// member that is itself a published property is passed on to its unit, so nested containers are
// unwound one level at a time. The result is empty if the index isn't published or no member is
// accepted.
MEMPROPERTY CUnitAlter::ResolveFirst(int index, const std::function<bool(const MEMPROPERTY&)>& accepts) const
{
    if (const HAVEDPROPERTY* property = GetPublished(index)) {
        for (const MEMPROPERTY& member : property->members) {
            const CUnit* unit = member.GetFloatUnit();
            if (unit && accepts(member))
                return member.IsSelfProperty() ? member : unit->ResolvePublished(member.GetPropertyIndex());
        }
    }
    return {};
}

void CUnitAlter::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table,
                     {tr("left Upper X"), tr("left Upper Y"), tr("Right Buttom Coord_X"), tr("Right Buttom Coord_Y")});
    table.Add(tr("Current value"), PROPERTYTYPE::Int, current);
    DescribeControl(table);
}

void CUnitAlter::OnDraw(QPainter& painter) const
{
    if (children.empty())
        DrawPlaceholder(painter, PenStyle::Dash);
    else if (const CUnit* branch = GetShownBranch())
        branch->Draw(painter);
}

// The result takes the place of `self`. It is null, and the part disappears, if the chosen branch
// doesn't exist or has nothing left after its own regrouping.
UnitPtr CUnitAlter::OnRegroup(UnitPtr self)
{
    if (current.IsRelated()) {
        CUnitNop::RegroupInPlace(children);
        return self;
    }
    // The move leaves an empty slot in `children`, so after this the part must either be given up
    // or have its list rebuilt by KeepOnly.
    UnitPtr branch = GetChild(current.value) ? Regroup(std::move(children[current.value])) : nullptr;
    if (!branch)
        return nullptr;
    if (IsPlacedByPanel()) {
        KeepOnly(std::move(branch));
        return self;
    }
    // This has to come before the return: `self` is destroyed then, together with whatever it
    // still contains.
    HandContainedTo(*branch);
    return branch;
}

void CUnitAlter::OnUngroup(UnitPtr self, UnitList& parts)
{
    if (current.IsRelated()) {
        parts.push_back(OnRegroup(std::move(self)));
        return;
    }
    if (!GetChild(current.value))
        return;
    // Nothing but the branch has to survive, so its members go straight to the caller.
    if (contained.empty() && !IsPlacedByPanel()) {
        Ungroup(std::move(children[current.value]), parts);
        return;
    }

    // Once the branch has come apart, no single part is left to hold the contained parts or to be
    // placed by the panel. A new group takes that role. It can be fitted only after the members
    // are in it.
    auto group = std::make_unique<CUnitGroup>(GetOwner());
    Ungroup(std::move(children[current.value]), group->children);
    group->FitToChildren();
    if (IsPlacedByPanel()) {
        KeepOnly(std::move(group));
        parts.push_back(std::move(self));
    } else {
        HandContainedTo(*group);
        parts.push_back(std::move(group));
    }
}

void CUnitAlter::KeepOnly(UnitPtr branch)
{
    children.clear();
    children.push_back(std::move(branch));
    // The one branch left has index 0, whatever it had before: a switch that showed branch 3 now
    // shows branch 0. For an If, a kept second branch becomes the first, and the condition turns
    // true with it.
    current.value = 0;
}

// What is still contained at this point computes properties of the branch.
void CUnitAlter::HandContainedTo(CUnit& heir)
{
    std::ranges::move(contained, std::back_inserter(heir.contained));
    contained.clear();
}

CUnit& CUnitAlterIf::AddBranch(UnitPtr branch)
{
    // The size is checked before the base class appends, so the flag is set as the second branch
    // comes in.
    if (children.size() == 1)
        addLock = true;
    return CUnitAlter::AddBranch(std::move(branch));
}

CUnit* CUnitAlterIf::GetShownBranch() const
{
    // The preview has a say only if the link delivers no value in the editor. If the previewed
    // branch doesn't exist, the one at the stored index is drawn.
    CUnit* previewed = Preview().twoStatePart && IsDecidedByPanel() ? GetBranch(Preview().stateOn) : nullptr;
    return previewed ? previewed : GetChild(current.value);
}

void CUnitAlterIf::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::If);
    out.Geometry();
    // The condition goes out, not the index, and the two are opposites: index 0 is written as 1,
    // and index 1 as 0.
    out.U8(IsConditionTrue());
    out.LinkAlways(current.link);
    out.Link(control.link);
}

void CUnitAlterIf::FoldFixedLinks()
{
    ApplyGeometryLinks();
    // The result is fetched before the link is reset, as it comes from the link. Anything but 0
    // counts as true, so a fixed 5 selects index 0 and a fixed 0 selects index 1.
    if (const CVariantData condition = current.link.GetResultEx(); IsFixValue(condition.GetType())) {
        current.link.Reset();
        SetCondition(condition.GetBits() != 0);
    }
}

CVariantData CUnitAlterIf::GetOwnValue(int index) const
{
    if (index != kPropertyCurrent)
        return CUnit::GetOwnValue(index);
    // Delivers the condition as well, so links to this property see 1 for the first branch and 0
    // for the second.
    const std::optional<int32_t> condition = current.link.TryGetValue<int32_t>(IsConditionTrue());
    return condition ? CVariantData::Int(*condition) : CVariantData::NoValue();
}

void CUnitAlterIf::CollectAll(UnitSet& dropped) const
{
    if (current.IsRelated()) {
        CUnit::CollectAll(dropped);
        return;
    }
    // A hidden branch is entered as a whole, without a look inside; only the shown one is searched
    // for further parts to drop.
    if (const CUnit* hidden = GetBranch(!IsConditionTrue()))
        dropped.insert(hidden);
    if (const CUnit* shown = GetBranch(IsConditionTrue()))
        shown->CollectAll(dropped);
}

MEMPROPERTY CUnitAlterIf::ResolvePublished(int index) const
{
    if (current.IsRelated())
        return CUnit::ResolvePublished(index);
    const CUnit* branch = GetBranch(IsConditionTrue());
    // A member that is an own property counts only if it belongs to the branch itself or to a
    // directly contained part. Other members are accepted here and left to their unit to resolve.
    // Without a branch, nothing is accepted.
    return ResolveFirst(index, [&](const MEMPROPERTY& member) {
        const CUnit* unit = member.GetFloatUnit();
        return branch
               && (!member.IsSelfProperty() || unit == branch
                   || std::ranges::find(contained, unit, &UnitPtr::get) != contained.end());
    });
}

CUnit* CUnitAlterSwitch::GetShownBranch() const
{
    // A previewed state beyond the last branch draws the last one: with 3 branches, state 7 draws
    // index 2.
    return GetChild(IsDecidedByPanel() ? std::min(Preview().stateNumber, int(children.size()) - 1) : current.value);
}

UnitList CUnitAlterSwitch::CloneMembers() const
{
    return CUnitGroup::CloneAll(children);
}

void CUnitAlterSwitch::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Switch);
    out.Geometry();
    out.U16(current);
    out.Link(control.link);
}

void CUnitAlterSwitch::CollectAll(UnitSet& dropped) const
{
    CUnit::CollectAll(dropped);
    if (current.IsRelated())
        return;
    // If the current value names no existing branch, all of them are dropped.
    for (const UnitPtr& branch : children) {
        if (branch.get() != GetChild(current.value))
            dropped.insert(branch.get());
    }
}

MEMPROPERTY CUnitAlterSwitch::ResolvePublished(int index) const
{
    if (current.IsRelated())
        return CUnit::ResolvePublished(index);
    return ResolveFirst(index,
                        [this](const MEMPROPERTY& member) { return member.GetFloatUnit() == GetChild(current.value); });
}
