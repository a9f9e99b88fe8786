/*
 * Joins the selected parts of a view into one group part and takes such a group apart again.
 * Joining works on clones: the new group is filled and fitted first, and ReplaceByGroup then
 * deletes the old nodes, adds the group and selects it. The moving animations are sorted out
 * beforehand, and GroupSelection brings one of them back as the path of the group. The checks come
 * before the undo scope, so that a refused command returns without opening one.
 */
#include "PlavEx/editing/Grouping.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

namespace {

bool IsMoveAnimation(const CHstyUnit* node)
{
    return node->GetPart()->Is(InsertCommand::MoveAnimal);
}

/// The selected parts that become members; the moving animations among them stay where they are.
UnitNodes MembersOf(const CChildView& view)
{
    UnitNodes nodes = view.GetTool().GetNodes();
    std::erase_if(nodes, IsMoveAnimation);
    return nodes;
}

// Needs a group that holds its ordinary members and nothing else, at least one of them, because
// PosX and PosY are published from those members.
void FollowPath(CUnit& group, const CUnitMoveAnimal& path)
{
    // An empty path has no first point to take, so the group then keeps its place.
    if (!path.GetPath().isEmpty())
        group.MoveTo(path.GetPath().front());
    // Counted before the animation joins, which keeps the animation's own position out of PosX and
    // PosY. With three members the loop below publishes children 0 to 2, while the animation is
    // published as AnimalPosX and AnimalPosY.
    const int memberCount = int(group.children.size());
    CUnit& animation = group.AddChild(path.Clone());

    group.AddPublishedMember("AnimalPosX", PROPERTYTYPE::Coord, animation, CUnit::kPropertyX);
    group.AddPublishedMember("AnimalPosY", PROPERTYTYPE::Coord, animation, CUnit::kPropertyY);
    for (const auto& [name, property] : {std::pair{"PosX", CUnit::kPropertyX}, {"PosY", CUnit::kPropertyY}}) {
        for (int member = 0; member < memberCount; ++member)
            group.AddPublishedMember(name, PROPERTYTYPE::Coord, *group.children[member], property);
        // The link is looked up by name, so it has to follow the loop that publishes that name.
        group.SetPublishedLinkTo(group.FindPublished(name), &group, property, ExPropType::Published);
    }
}

/// Puts the group in the place of the nodes that it was made from, and selects it.
CHstyUnit& ReplaceByGroup(CChildView& view, const UnitNodes& nodes, UnitPtr group)
{
    // Found before the deletions, while the first selected node still stands in its list. That
    // node decides where the group lands, even if it is a moving animation that is not in `nodes`.
    CHstyPic& list = view.ListOf(*view.GetTool().GetFirstNode());
    for (CHstyUnit* node : nodes)
        view.ListOf(*node).DeleteChild(node);
    CHstyUnit* added = &list.AddNewUnit(std::move(group));
    view.Select({added});
    return *added;
}

QString RotatingGroupKey()
{
    return QStringLiteral("TempName%1").arg(int(PartKind::RotateAnimal));
}

} // namespace

// A part and a moving animation are enough: two are selected and one is taken, which gives a group
// with one member and a path. Two moving animations alone are refused, since nothing would be left
// to become a member.
void GroupSelection(CChildView& view)
{
    const UnitNodes selected = view.GetTool().GetNodes();
    UnitNodes taken = MembersOf(view);
    if (!view.CheckSelection() || selected.size() < 2 || taken.empty())
        return;

    const CUndoScope scope(&view.GetNode(), CChildView::tr("Group Unit"));
    auto group = std::make_unique<CUnitGroup>(view.GetProject());
    for (const CHstyUnit* node : taken)
        group->AddChild(node->GetPart()->Clone());
    group->FitToChildren();

    // The search runs from the back, so the last moving animation in the selection gives the path.
    // With A, M1, B, M2 selected, where M1 and M2 are moving animations, M2 is used and M1 stays
    // on the page.
    if (const auto path = std::find_if(selected.rbegin(), selected.rend(), IsMoveAnimation); path != selected.rend()) {
        FollowPath(*group, static_cast<const CUnitMoveAnimal&>(*(*path)->GetPart()));
        // Added only after the members were cloned: the node is now deleted with the others, but
        // does not become an ordinary member. FollowPath has made its own clone.
        taken.push_back(*path);
    }
    ReplaceByGroup(view, taken, std::move(group));
}

bool CanGroupAsAnimation(const CChildView& view)
{
    return !view.GetProject().GetPanel().GetUnitTemplate(RotatingGroupKey()).isEmpty();
}

void GroupAsAnimation(CChildView& view)
{
    if (view.CheckSelection() && view.GetTool().GetSelCount() >= 2 && CanGroupAsAnimation(view))
        GroupAsAnimation(view, LoadUnitTemplate(int(PartKind::RotateAnimal), view.GetProject()));
}

void GroupAsAnimation(CChildView& view, UnitPtr group)
{
    const UnitNodes taken = MembersOf(view);
    if (!group || taken.empty())
        return;

    const CUndoScope scope(&view.GetNode(), CChildView::tr("Group Unit"));
    // The frames that came with the template give way to the selected parts.
    group->children.clear();
    for (const CHstyUnit* node : taken)
        group->AddChild(node->GetPart()->Clone());
    group->FitToChildren();
    // An animation that plays its frames in order plays all of the new ones.
    for (const UnitPtr& unit : group->contained) {
        if (auto* animation = dynamic_cast<CUnitActAnimal*>(unit.get());
            animation && animation->mode == AnimalSteps::Range) {
            animation->start = 0;
            // Both ends of the range are included: four frames play from 0 to 3.
            animation->end = int(group->children.size()) - 1;
        }
    }
    // The undo scope is still open here, so the editing of the new group falls within it.
    view.EditPart(ReplaceByGroup(view, taken, std::move(group)));
}

// A group that has a kind is refused, as is a part that is no group at all.
bool CanUngroup(const CUnit& part)
{
    return !part.HasKind() && dynamic_cast<const CUnitGroup*>(&part);
}

// Takes apart the first selected part only, and leaves its members selected.
void UngroupSelection(CChildView& view)
{
    if (!view.CheckSelection())
        return;
    CHstyUnit& group = *view.GetTool().GetFirstNode();
    if (!CanUngroup(*group.GetPart()))
        return;

    const CUndoScope scope(&group, CChildView::tr("Ungroup parts"));
    CHstyPic& list = view.ListOf(group);
    UnitNodes members;
    // The members are clones, so the group stays whole until it is deleted below. They go into the
    // list that held the group.
    for (UnitPtr& member : group.GetPart()->CloneMembers())
        members.push_back(&list.AddNewUnit(std::move(member)));
    list.DeleteChild(&group);
    view.Select(members);
}
