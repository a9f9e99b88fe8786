#pragma once

namespace kestrum {

class CUnitFactory;

/// The factory with every family in it.
const CUnitFactory& AllParts();

// One function for each family, in the file of the same name.
void AddContainerParts(CUnitFactory& factory);
void AddMessageParts(CUnitFactory& factory);
void AddPictureParts(CUnitFactory& factory);
void AddShapeParts(CUnitFactory& factory);
void AddTextParts(CUnitFactory& factory);

void AddInputParts(CUnitFactory& factory);
void AddTouchParts(CUnitFactory& factory);

void AddArithmeticParts(CUnitFactory& factory);
void AddPanelOnlyParts(CUnitFactory& factory);
void AddPanelParts(CUnitFactory& factory);
void AddPulseParts(CUnitFactory& factory);
void AddRegisterParts(CUnitFactory& factory);
void AddScreenParts(CUnitFactory& factory);
void AddValueParts(CUnitFactory& factory);

void AddArrayParts(CUnitFactory& factory);
void AddCsvParts(CUnitFactory& factory);
void AddDataBaseParts(CUnitFactory& factory);
void AddEventExportParts(CUnitFactory& factory);
void AddQueueParts(CUnitFactory& factory);

void AddAnimationParts(CUnitFactory& factory);
void AddBlockParts(CUnitFactory& factory);
void AddChartParts(CUnitFactory& factory);
void AddMediaParts(CUnitFactory& factory);

} // namespace kestrum
