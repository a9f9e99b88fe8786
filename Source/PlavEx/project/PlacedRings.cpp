#include "PlavEx/project/PlacedRings.h"

#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PicList.h"

void MakeRoomForRings(CUnit& part, const CHstyProject& project)
{
    std::vector<history::RingPlace> rings;
    const auto collect = [&rings](CUnit& unit) {
        if (const std::optional<history::RingPlace> ring = history::FixedRing(unit))
            rings.push_back(*ring);
    };
    for (const CPicList* list : project.GetPicLists()) {
        for (const CHstyPic* page : list->GetPages()) {
            for (const CHstyUnit* node : page->GetPartNodes()) {
                if (CUnit* placed = node->GetPart())
                    ForWholeTree(*placed, collect);
            }
        }
    }
    // Two lists that join together get a ring each.
    ForWholeTree(part, [&](CUnit& unit) {
        history::MakeRoom(unit, rings);
        collect(unit);
    });
}
