#pragma once

#include "Content/figures/ProcessFigures.h"
#include "Content/kit/Part.h"

namespace content {

// Property sheets reach into these trees by position, so the order of every list of members is fixed.

// Displays.
Part TextTemplate();
/// One text for each value of a register.
Part ValueTextTemplate();
Part NumberTemplate();
Part AlarmDisplayTemplate();
Part TextDisplayTemplate();
Part DateTemplate();
Part ClockTemplate();
Part BarTemplate();
Part ScrollTextTemplate();
Part DynamicTextTemplate();

// Buttons and lamps.
Part BitButtonTemplate();
Part SetDataTemplate();
Part UserInputTemplate();
Part ScreenJumpTemplate();
Part WindowButtonTemplate();
Part EventButtonTemplate();
Part LampTemplate();
Part LampButtonTemplate();

// Inputs, and the keyboards that stand on a screen.
Part NumberInputTemplate();
Part DoubleWordInputTemplate();
Part TextInputTemplate();
/// A field that takes a text from the computer's keyboard.
Part StandardKeyboardTemplate();
/// The same field, on the models that aren't PCs.
Part ChineseInputTemplate();
Part NumberKeyboardTemplate();
Part TextKeyboardTemplate();

// Sampling, and the trends that show what it keeps.
Part SamplerTemplate();
/// What lets the pulse of a sampling part fire: a control bit, and whether the ring goes round or stops when full.
Part PermitTemplate();
/// The sampling part that writes its ring to a CSV file on the rising edge of a bit.
Part SampleExportTemplate();
/// The continuous chart is built alike: its sheet makes the members follow the first.
Part FoldChartTemplate();
Part TimeTrendTemplate();
Part XyCurveTemplate();
Part RealTrendTemplate();
Part RealTrendLineTemplate();
Part RealTrendSamplerTemplate();
/// The XY trend, and the three parts that its sheet puts into it.
Part XyTrendTemplate();
Part XyFixedCurveTemplate();
Part XyPickedCurveTemplate();
Part XyCurveSamplerTemplate();
/// A history trend, and one of its lines.
Part HistoryTrendTemplate();
Part HistoryTrendLineTemplate();
/// A time trend of one register over `seconds`, sampled every second.
Part TimeTrend(const Rect& plot, const RegisterAddress& source, int seconds);

// The data grid, and what its sheet adds to a grid that the operator types into: what a touch runs, and for each
// column its input and what shows the input.
Part GridTemplate();
Part GridInputStructureTemplate();
Part GridInputTemplate();
Part GridDisplayTemplate();
/// The extended grid, which shows records that it copies out of a ring, one by one.
Part GridExTemplate();

// The event lists.
/// The messages of the events whose bits are on.
Part LiveEventTemplate();
/// One row of it, and the line under it, as its sheet adds them.
Part LiveEventRowTemplate();
Part LiveEventRow(const Rect& row);
/// The history of the events' edges, the newest first; the recorder is its attached part.
Part HistoryEventTemplate();
Part HistoryEventRowTemplate();
Part HistoryEventRow(const Rect& row);
Part HistoryRecorderTemplate();
/// The runtime's alarm grid, with three alarms.
Part AlarmListTemplate();
/// A bit and what is said while it is on, for the lists of the examples.
struct ListedEvent
{
    RegisterAddress bit;
    QString message;
};
/// The history of the rising edges of the bits, with its recorder, its top left corner at `corner`.
Part HistoryEvents(QPoint corner, const std::vector<ListedEvent>& events);
Part AlarmList(const Rect& rect, const std::vector<ListedEvent>& events);

// What opens an alarm window and a print window.
Part AlarmTriggerTemplate();
Part PrintTriggerTemplate();

// Process graphics.
Part DynamicPictureTemplate();
Part RotateAnimationTemplate();
Part ProcessOrbitTemplate();
Part ValveTemplate();
Part PipeTemplate();
Part PumpTemplate();
Part FanTemplate();
Part RetortTemplate();
Part InstrumentTemplate();
/// A whole pointer instrument, as the template and the gallery have it.
Part InstrumentFigure(InstrumentStyle style);
// Without a sheet of their own.
Part MotorTemplate();
Part ScaleTemplate();
/// A whole tank, as the template and the gallery have it.
Part RetortFigure(RetortStyle style);

// The function key and its sub-functions.
Part FunctionKeyTemplate();
Part FunctionFieldTemplate();
Part SetCoilTemplate();
Part ResetCoilTemplate();
Part InvertCoilTemplate();
Part CopyCoilTemplate();
Part CopyRegisterTemplate();
Part BlockTransferTemplate();
Part JumpFunctionTemplate();
Part ArithmeticTemplate();
Part CodeFunctionTemplate();
Part EventExportFunctionTemplate();
Part CallMacroFunctionTemplate();

// What works the panel itself.
Part BuzzerTemplate();
Part BacklightTemplate();
Part CallWindowTemplate();

// The recipe keys.
Part DownRecipeTemplate();
Part UpRecipeTemplate();
/// The same copies as sub-functions.
Part DownloadRecipeTemplate();
Part UploadRecipeTemplate();
/// The enumeration of a folder's files, as a sub-function.
Part FileScanTemplate();
/// The sub-functions that write a block of registers to a CSV file, and read it back.
Part CsvExportTemplate();
Part CsvImportTemplate();
/// The sub-function that writes a row into a table of a data base.
Part StoreWriteTemplate();
/// The alarm data base, a group of tables, each of which writes a row when its bit changes as it says.
Part AlarmDataBaseTemplate();
Part DataBaseTableTemplate();

/// Writes each of the above, with its kind, to where the catalogue has it.
void WriteTemplates();

} // namespace content
