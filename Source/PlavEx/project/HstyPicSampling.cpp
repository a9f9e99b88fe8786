// The part of CHstyPic that pairs trend and event parts with the parts that sample for them.

#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/project/HstyPic.h"

namespace {

using PartTest = std::function<bool(CUnit&)>;

bool HoldsUnit(const CUnit& tree, const CUnit& unit)
{
    return &tree == &unit
           || std::ranges::any_of(tree.children, [&unit](const UnitPtr& child) { return HoldsUnit(*child, unit); });
}

/// Takes the parts that pass the test out of the page, all but the one in which `viewer` stands.
UnitList TakePartners(CHstyPic& page, const CUnit& viewer, const PartTest& isPartner)
{
    UnitList partners;
    for (CHstyUnit* node : page.GetPartNodes()) {
        CUnit* part = node->GetPart();
        if (part && isPartner(*part) && !HoldsUnit(*part, viewer)) {
            partners.push_back(node->TakePart());
            page.RemoveChild(node);
        }
    }
    return partners;
}

/// In the order of the lines, since a line is paired with the attached part of its own position.
UnitList TakeTrendSamplers(CHstyPic& page, const CUnit& viewer)
{
    UnitList samplers;
    for (const UnitPtr& line : viewer.children) {
        const CUnit* queue = line->Is(InsertCommand::Trend) ? line->GetChild(0) : nullptr;
        const auto samplesForLine = [queue](CUnit& part) {
            const CUnit* grandchild = FindUnit(&part, {1, 1});
            return grandchild && grandchild->width.value == queue->width.value;
        };
        if (queue)
            std::ranges::move(TakePartners(page, viewer, samplesForLine), std::back_inserter(samplers));
    }
    return samplers;
}

UnitList TakeSamplers(CHstyPic& page, const CUnit& viewer)
{
    const auto takeKind = [&](PartKind kind) {
        return TakePartners(page, viewer, [&](const CUnit& part) {
            return part.GetKind() == kind && part.saveNumber == viewer.saveNumber;
        });
    };
    switch (viewer.GetKind()) {
    case PartKind::RealTrend: return TakeTrendSamplers(page, viewer);
    case PartKind::HistoryEvent: return takeKind(PartKind::HistoryEvent);
    case PartKind::HistoryTrend: return takeKind(PartKind::RealTrendPick);
    case PartKind::XyCurve: return takeKind(PartKind::XyCurvePick);
    case PartKind::TimeTrend: {
        const auto* chart = viewer.GetChild<CUnitTimeChart>(0);
        // In the other mode the PLC fills the registers, and nothing samples.
        return chart && chart->storageMode == StorageMode::RotateOverwrite ? takeKind(PartKind::RealTrendPick)
                                                                           : UnitList();
    }
    case PartKind::HistoryEventEx: return takeKind(PartKind::HistoryEventExPick);
    default: return {};
    }
}

void AttachSampler(CUnit& viewer, UnitPtr sampler)
{
    if (viewer.GetKind() == PartKind::XyCurve) {
        if (!viewer.GetFirstAttachedPart())
            viewer.AddAttached(CUnitFactory::Instance().CreateByCommand(InsertCommand::Group, viewer.GetOwner()));
        viewer.GetFirstAttachedPart()->AddChild(std::move(sampler));
    } else if (viewer.GetKind() == PartKind::HistoryEventEx || viewer.GetKind() == PartKind::RealTrend) {
        viewer.AddAttached(std::move(sampler));
    } else {
        viewer.ReplaceAttached(std::move(sampler));
    }
}

} // namespace

bool CHstyPic::InsertPartAsGroup(CUnit& part)
{
    UnitList samplers = TakeSamplers(*this, part);
    if (!samplers.empty() && part.GetKind() == PartKind::RealTrend)
        part.ClearAttached();
    for (UnitPtr& sampler : samplers)
        AttachSampler(part, std::move(sampler));
    return !samplers.empty();
}

void CHstyPic::CheckSaveObjects(CHstyPic& samplers)
{
    // With shares, since nodes may leave the page meanwhile.
    CHstyRefList nodes;
    AppendChildrenTo(nodes);
    for (const CHstyPtr<>& node : nodes)
        static_cast<CHstyUnit&>(*node).CheckSaveObjects(samplers);
}
