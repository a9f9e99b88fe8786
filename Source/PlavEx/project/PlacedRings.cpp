#include "PlavEx/project/PlacedRings.h"

#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PicList.h"

#include <algorithm>

CPlacedRings::CPlacedRings(CHstyProject& project) : m_project(project) {}

void CPlacedRings::Scan()
{
    m_scanned = true;
    for (const CPicList* list : m_project.GetPicLists()) {
        for (const CHstyPic* page : list->GetPages()) {
            for (int index = 0; index < page->GetChildCount(); ++index) {
                const auto* node = static_cast<const CHstyUnit*>(page->GetChildAt(index));
                if (CUnit* placed = node ? node->GetPart() : nullptr) {
                    for (FixedRing& ring : FixedRings(*placed))
                        m_rings.push_back(std::move(ring));
                }
            }
        }
    }
}

void CPlacedRings::MakeRoomFor(CUnit& part)
{
    // A list read from a template has its ring in PSW until it is put back where its start-up bit says.
    ForWholeTree(part, [](CUnit& unit) {
        if (history::FixedRing(unit))
            history::SettleRing(unit, *unit.GetFirstAttachedPart());
    });
    std::vector<FixedRing> rings = FixedRings(part);
    if (!rings.empty() && !m_scanned)
        Scan();
    for (FixedRing& own : rings) {
        const auto inArea = [&](const FixedRing& other) { return other.area == own.area; };
        const auto overlaps = [&](const FixedRing& other) {
            return inArea(other) && other.from < own.to && own.from < other.to;
        };
        if (std::ranges::any_of(m_rings, overlaps)) {
            int64_t free = 0;
            for (const FixedRing& other : m_rings) {
                if (inArea(other))
                    free = std::max(free, other.to);
            }
            CUnitActVarRead area(m_project);
            area.SetWordObject(kLocalLink);
            area.objectType = own.area;
            if (ring::FitsItsArea(area.GetObjectDef(), free, own.to - own.from)) {
                own.moveTo(free);
                own.to += free - own.from;
                own.from = free;
            }
        }
        m_rings.push_back(std::move(own));
    }
}

void MakeRoomForRings(CUnit& part, CHstyProject& project)
{
    CPlacedRings(project).MakeRoomFor(part);
}
