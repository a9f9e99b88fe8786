#pragma once

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/Unit.h"

#include <unordered_map>

// How links are written, in the stored form and in panel records alike: a link names its source by the position of
// that unit's record in the tree.

enum class LinkRecordKind : uint8_t { None = 0, Contained = 1, Linked = 2 };

/// The number of a unit that isn't in the tree.
inline constexpr uint16_t kNoUnitNumber = 0xFFFF;

inline LinkRecordKind LinkRecordKindOf(const EXPROPERTY& link)
{
    return link.IsContain() ? LinkRecordKind::Contained : link.IsLink() ? LinkRecordKind::Linked : LinkRecordKind::None;
}

inline const CUnit* LinkSourceOf(const EXPROPERTY& link)
{
    return link.IsContain() ? link.GetContainUnit() : link.GetLinkUnit();
}

/// Fills in each reference's `slot` with the position of its `unit` among `units`. A slot of 32 bits, as the stored
/// form has, takes any number; a unit that isn't in the tree is 0xFFFF there as ever, unless the tree has a unit of
/// that number, and then it is 0xFFFFFFFF.
void PatchUnitNumbers(CTArchive& ar, const auto& units, const auto& references)
{
    if (references.empty())
        return;
    std::unordered_map<const CUnit*, size_t> numbers;
    for (size_t number = 0; number < units.size(); ++number)
        numbers.emplace(units[number], number);
    const size_t none = units.size() <= kNoUnitNumber ? kNoUnitNumber : UINT32_MAX;
    for (const auto& reference : references) {
        const auto found = numbers.find(reference.unit);
        ar.Patch(reference.slot, found == numbers.end() ? none : found->second);
    }
}
