/*
 * Sets what makes a ring take a record, and converts periods between seconds and larger units.
 * SecondsPulse and SampleOnRise both fill the same slot, the current value of the decision that is
 * the root's child 1, so a new trigger replaces the old one.
 */
#include "TempDll/Kit/Sampling.h"

#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/SubPart.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Indexed by unit in the order of TimeUnits. Largest first, so that InUnits meets the largest
// divisor first.
constexpr int kUnitSeconds[] = {86400, 3600, 60, 1};
/// The panel's bit that rises once a second.
constexpr int kEverySecond = 4;

/// The decision whose source takes the ring's records.
CUnitAlterIf& TakingDecision(ring::CSampler& rings)
{
    return Expect<CUnitAlterIf>(rings.Root().GetChild(1));
}

} // namespace

std::pair<int, int> InUnits(uint32_t seconds)
{
    // 7200 gives {2, 1}, two hours, while 90 divides by no larger unit and gives {90, 3}. Zero
    // would divide by every unit, so it is left out and ends as 0 seconds.
    for (int unit = 0; unit < 4; ++unit) {
        if (seconds != 0 && seconds % kUnitSeconds[unit] == 0)
            return {int(seconds / kUnitSeconds[unit]), unit};
    }
    return {int(seconds), 3};
}

int64_t Seconds(int count, int unit)
{
    // A unit out of range is taken as the nearest valid one. Widening comes before the product:
    // 100000 days are 8640000000 seconds, too many for 32 bits.
    return int64_t(count) * kUnitSeconds[std::clamp(unit, 0, 3)];
}

CChoices TimeUnits()
{
    return {QCoreApplication::translate("Sampling", "Day"), QCoreApplication::translate("Sampling", "Hour"),
            QCoreApplication::translate("Sampling", "Minute"), QCoreApplication::translate("Sampling", "Second")};
}

CUnitActPulse& SecondsPulse(ring::CSampler& rings, UnitPtr permit)
{
    // A pulse that is already there is kept with its settings; anything else in the slot is
    // deleted before a new one is made.
    auto* pulse = dynamic_cast<CUnitActPulse*>(&rings.Pulse());
    if (!pulse) {
        CUnitAlterIf& decision = TakingDecision(rings);
        decision.DeleteContained(decision.current.link);
        auto made = std::make_unique<CUnitActPulse>(decision.GetOwner());
        auto clock = std::make_unique<CUnitActVarRead>(decision.GetOwner());
        clock->SetBitObject(kLocalLink);
        clock->address.value = kEverySecond;
        made->AttachContained(made->source.link, std::move(clock));
        pulse = decision.AttachContained(decision.current.link, std::move(made));
    }
    // Without a new permit, an existing one stays.
    if (permit) {
        pulse->DeleteContained(pulse->permit.link);
        pulse->AttachContained(pulse->permit.link, std::move(permit));
    }
    pulse->permit.value = 1;
    return *pulse;
}

void SampleOnRise(ring::CSampler& rings, const CUnitActVar& trigger)
{
    CUnitAlterIf& decision = TakingDecision(rings);
    decision.DeleteContained(decision.current.link);
    auto edge = std::make_unique<CUnitActEdge>(decision.GetOwner());
    edge->SetVariable(edge->operand.link, &trigger);
    decision.AttachContained(decision.current.link, std::move(edge));
}
