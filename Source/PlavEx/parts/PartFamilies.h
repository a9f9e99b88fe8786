#pragma once

class CUnitFactory;

// Each family of part classes fills the factory in a file of its own, beside the classes.

void AddVariableParts(CUnitFactory& factory);
void AddActionParts(CUnitFactory& factory);
void AddShapeParts(CUnitFactory& factory);
void AddBoxParts(CUnitFactory& factory);
void AddChartParts(CUnitFactory& factory);
void AddTextParts(CUnitFactory& factory);
void AddPictureParts(CUnitFactory& factory);
void AddContainerParts(CUnitFactory& factory);
void AddSpecialParts(CUnitFactory& factory);

inline void AddAllParts(CUnitFactory& factory)
{
    AddVariableParts(factory);
    AddActionParts(factory);
    AddShapeParts(factory);
    AddBoxParts(factory);
    AddChartParts(factory);
    AddTextParts(factory);
    AddPictureParts(factory);
    AddContainerParts(factory);
    AddSpecialParts(factory);
}
