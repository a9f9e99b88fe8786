/*
 * Finds where the parts of a project's pages keep their rings, and moves the rings of joining
 * parts out of the way. CRingIndex rescans just the pages whose kept result can't be relied on.
 * CPlacedRings copies that index once and adds the rings of the parts it has handled, so one
 * object should serve a whole batch of joining parts.
 */
#include "PlavEx/project/PlacedRings.h"

#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PicList.h"

#include <algorithm>

const std::vector<RingExtent>& CRingIndex::Rings()
{
    std::unordered_map<const CHstyPic*, PageRings> pages;
    pages.reserve(m_pages.size());
    m_rings.clear();
    for (const CPicList* list : m_project.GetPicLists()) {
        for (const CHstyPic* page : list->GetPages()) {
            // Taken out, so that a page met twice is scanned twice rather than found empty.
            auto kept = m_pages.extract(page);
            // A kept result is reused only if it was settled when scanned and the page's change
            // count is still the same.
            PageRings rings =
                !kept.empty() && kept.mapped().settled && kept.mapped().changedAt == page->GetChangeCount()
                    ? std::move(kept.mapped())
                    : Scan(*page);
            m_rings.insert(m_rings.end(), rings.rings.begin(), rings.rings.end());
            pages.insert_or_assign(page, std::move(rings));
        }
    }
    // The pages that left the project go, and with them any page that might later be made at their address.
    m_pages = std::move(pages);
    return m_rings;
}

CRingIndex::PageRings CRingIndex::Scan(const CHstyPic& page) const
{
    const std::optional<uint64_t> beforeScope = m_project.GetChangeBeforeOpenScope();
    // With a count of 40 before the open scope, a page at 40 is settled, while one at 43 changed
    // inside the scope and is scanned again next time.
    PageRings found{page.GetChangeCount(), !beforeScope || page.GetChangeCount() <= *beforeScope, {}};
    for (int index = 0; index < page.GetChildCount(); ++index) {
        const auto* node = static_cast<const CHstyUnit*>(page.GetChildAt(index));
        if (CUnit* placed = node ? node->GetPart() : nullptr) {
            for (const FixedRing& ring : FixedRings(*placed))
                found.rings.push_back({ring.area, ring.from, ring.to});
        }
    }
    return found;
}

CPlacedRings::CPlacedRings(CHstyProject& project) : CPlacedRings(project, project.GetRingIndex()) {}

void CPlacedRings::MakeRoomFor(CUnit& part)
{
    // A list read from a template has its ring in PSW until it is put back where its start-up bit says.
    ForWholeTree(part, [](CUnit& unit) {
        if (history::FixedRing(unit))
            history::SettleRing(unit, *unit.GetFirstAttachedPart());
    });
    std::vector<FixedRing> rings = FixedRings(part);
    // The flag is set on the first part that has a ring, so the index is asked once at most. Parts
    // without rings cost no scan.
    if (!rings.empty() && !std::exchange(m_scanned, true))
        m_rings = m_index.Rings();
    for (FixedRing& own : rings) {
        const auto inArea = [&](const RingExtent& other) { return other.area == own.area; };
        const auto overlaps = [&](const RingExtent& other) {
            // `to` is the word after the last, so rings 100 to 200 and 200 to 300 touch without
            // overlapping.
            return inArea(other) && other.from < own.to && own.from < other.to;
        };
        if (std::ranges::any_of(m_rings, overlaps)) {
            int64_t free = 0;
            for (const RingExtent& other : m_rings) {
                if (inArea(other))
                    free = std::max(free, other.to);
            }
            CUnitActVarRead area(m_project);
            area.SetWordObject(kLocalLink);
            area.objectType = own.area;
            // If area holds 100 to 200 and 400 to 450, a ring of 150 to 180 moves to 450 to 480.
            // One that doesn't fit there stays where it was.
            if (ring::FitsItsArea(area.GetObjectDef(), free, own.to - own.from)) {
                own.moveTo(free);
                // `to` has to be shifted first, as the distance is taken from the old `from`.
                own.to += free - own.from;
                own.from = free;
            }
        }
        // Recorded whether moved or not, so that the next rings, even of the same part, are
        // checked against it.
        m_rings.push_back({own.area, own.from, own.to});
    }
}

void MakeRoomForRings(CUnit& part, CHstyProject& project)
{
    CPlacedRings(project).MakeRoomFor(part);
}
