#pragma once

namespace kestrum {

class CUnitFactory;

/// The factory with every family in it.
const CUnitFactory& AllParts();

// One function for each family, in the file of the same name.
void AddContainerParts(CUnitFactory& factory);
void AddPictureParts(CUnitFactory& factory);
void AddShapeParts(CUnitFactory& factory);
void AddTextParts(CUnitFactory& factory);

void AddInputParts(CUnitFactory& factory);
void AddTouchParts(CUnitFactory& factory);

void AddArithmeticParts(CUnitFactory& factory);
void AddPanelParts(CUnitFactory& factory);
void AddRegisterParts(CUnitFactory& factory);
void AddScreenParts(CUnitFactory& factory);
void AddValueParts(CUnitFactory& factory);

} // namespace kestrum
