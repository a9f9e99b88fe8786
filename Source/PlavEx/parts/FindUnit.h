#pragma once

#include "PlavEx/parts/Unit.h"

#include <span>

/// The part that is reached from `root` by the steps: k takes child k, and -k contained unit k, both counted from 1.
/// Null if one is missing.
CUnit* FindUnit(CUnit* root, std::span<const int> steps);

/// Null also if the part that is reached isn't a `Unit`.
template <class Unit = CUnit>
Unit* FindUnit(CUnit* root, std::initializer_list<int> steps)
{
    return dynamic_cast<Unit*>(FindUnit(root, std::span<const int>(steps.begin(), steps.size())));
}
