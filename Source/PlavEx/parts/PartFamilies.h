#pragma once

class CUnitFactory;

// Each family of part classes fills the factory in a file of its own, beside the classes.

void AddVariableParts(CUnitFactory& factory);
void AddActionParts(CUnitFactory& factory);

inline void AddAllParts(CUnitFactory& factory)
{
    AddVariableParts(factory);
    AddActionParts(factory);
}
