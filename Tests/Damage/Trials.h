#pragma once

#include "Damage/Mutator.h"

#include <functional>

/// Runs `trial` with one seed after another. It damages a sample, feeds it to the code under test and answers whether
/// that took it. A crash, an input that takes many seconds of processor time and an allocation that no panel's project
/// could need end the program with the seed.
///
/// PLAVENOR_DAMAGE=<count>[,<first seed>] takes the place of `count`, for a long run or to repeat one input.
void RunTrials(int count, const std::function<bool(CMutator&)>& trial);
