/*
 * Walks down a part tree one step at a time, ending with null at the first step that leads
 * nowhere.
 */
#include "PlavEx/parts/FindUnit.h"

CUnit* FindUnit(CUnit* root, std::span<const int> steps)
{
    CUnit* unit = root;
    // Held in 64 bits so that std::abs is defined for INT_MIN too; step 0 gives null.
    for (const int64_t step : steps) {
        if (!unit)
            break;
        const UnitList& units = step < 0 ? unit->contained : unit->children;
        const int64_t number = std::abs(step);
        unit = number >= 1 && number <= std::ssize(units) ? units[number - 1].get() : nullptr;
    }
    return unit;
}
