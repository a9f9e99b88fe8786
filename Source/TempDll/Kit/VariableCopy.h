#pragma once

#include <memory>

class CUnitActVar;

/// A copy of a variable, of its own class: the working copy that a page owns.
std::unique_ptr<CUnitActVar> CopyOf(const CUnitActVar& variable);
