#pragma once

class CUnitFactory;

// Each family of part classes fills the factory in a file of its own, beside the classes.

void AddVariableParts(CUnitFactory& factory);
void AddActionParts(CUnitFactory& factory);
void AddShapeParts(CUnitFactory& factory);
void AddBoxParts(CUnitFactory& factory);
void AddChartParts(CUnitFactory& factory);

inline void AddAllParts(CUnitFactory& factory)
{
    AddVariableParts(factory);
    AddActionParts(factory);
    AddShapeParts(factory);
    AddBoxParts(factory);
    AddChartParts(factory);
}
