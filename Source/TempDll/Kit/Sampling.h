#pragma once

#include "Forms/Choices.h"
#include "Forms/FormPage.h"
#include "Forms/Refusal.h"
#include "PlavEx/parts/PartStorage.h"

#include <stdexcept>
#include <utility>

class CUnitActPulse;
class CUnitActVar;
namespace ring {
class CSampler;
}

// What the sheets of the parts that sample into a ring share.

/// The pulse that takes the ring's records on the panel's seconds bit, made in place of whatever took them before;
/// `permit`, when given, becomes its permit block. Its period and start are the caller's to set.
CUnitActPulse& SecondsPulse(ring::CSampler& rings, UnitPtr permit);
/// Lets each rise of `trigger` take a record, in place of whatever took them before.
void SampleOnRise(ring::CSampler& rings, const CUnitActVar& trigger);

/// Seconds as a count of the largest unit that divides them: day (0), hour (1), minute (2) or second (3). So a period
/// that is shown comes back whole from an untouched page.
std::pair<int, int> InUnits(uint32_t seconds);
int64_t Seconds(int count, int unit);
/// "Day", "Hour", "Minute", "Second".
CChoices TimeUnits();

/// A template that has to be built as `Shape` takes it; none, once the page has said why.
template <class Shape>
UnitPtr LoadShaped(CFormPage& page, int number, CUnitOwner& owner, const QString& missing, const QString& misshapen)
{
    UnitPtr unit = LoadUnitTemplate(number, owner);
    if (!unit) {
        RefuseAsError(page, missing);
        return nullptr;
    }
    try {
        Shape check(*unit);
    } catch (const std::out_of_range&) {
        RefuseAsError(page, misshapen);
        return nullptr;
    }
    return unit;
}
