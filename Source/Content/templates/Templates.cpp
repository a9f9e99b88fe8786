/*
 * Builds a template for each part kind in a table and saves it to the catalogue. The table pairs a
 * kind with the function that builds its part; WriteTemplates goes through it from top to bottom,
 * makes a fresh part for each row, gives it the row's kind and saves it under the kind's number.
 * The three parts that an XY trend's sheet puts into the trend come last, and are stored by names
 * that the owner's panel turns into places. A further numbered template takes a builder declared
 * in Templates.h and one row here.
 */
#include "Content/templates/Templates.h"

#include "Content/kit/Output.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/UnitOwner.h"

namespace content {

namespace {

// Two rows may share a builder, but two rows with the same kind would be saved under the same
// number.
struct TemplateEntry
{
    /// Also the number of the template.
    PartKind kind;
    // A plain function pointer without parameters, so the table holds addresses only and no part
    // is built before the loop in WriteTemplates calls it. A builder with arguments, such as
    // TimeTrend or RetortFigure, doesn't fit.
    Part (*build)();
};

// The names on the two sides don't always agree: XyPolyMap is built by XyCurveTemplate, while
// XyCurve is built by XyTrendTemplate. The pairing decides what is saved under a number, so don't
// match rows by likeness of names.
constexpr TemplateEntry kTemplates[] = {
    {PartKind::LabelTextEx, TextTemplate},
    {PartKind::StateTextEx, ValueTextTemplate},
    {PartKind::DispPLCEx, NumberTemplate},
    {PartKind::AlarmShowEx, AlarmDisplayTemplate},
    {PartKind::DispAscEx, TextDisplayTemplate},
    {PartKind::Date, DateTemplate},
    {PartKind::Clock, ClockTemplate},
    {PartKind::Stick, BarTemplate},
    {PartKind::ScrollText, ScrollTextTemplate},
    {PartKind::DynaTextEx, DynamicTextTemplate},
    {PartKind::BitKeyEx2, BitButtonTemplate},
    {PartKind::ValueSetEx2, SetDataTemplate},
    {PartKind::UserEntryEx2, UserInputTemplate},
    {PartKind::ScreenHopEx3, ScreenJumpTemplate},
    {PartKind::WindowKeyEx2, WindowButtonTemplate},
    {PartKind::EventButton102, EventButtonTemplate},
    {PartKind::BulbEx2, LampTemplate},
    {PartKind::BulbKeyEx2, LampButtonTemplate},
    {PartKind::ValueEntryEx2, NumberInputTemplate},
    {PartKind::ValueEntryDDW, DoubleWordInputTemplate},
    {PartKind::TextEntryEx, TextInputTemplate},
    {PartKind::StandardKeyboard, StandardKeyboardTemplate},
    {PartKind::ChineseInputEx, ChineseInputTemplate},
    {PartKind::Beep, BuzzerTemplate},
    {PartKind::BackgroundLight, BacklightTemplate},
    {PartKind::CallWindow, CallWindowTemplate},
    {PartKind::FunctionDownloadRecipe, DownRecipeTemplate},
    {PartKind::FunctionUploadRecipe, UpRecipeTemplate},
    {PartKind::DownloadRecipe, DownloadRecipeTemplate},
    {PartKind::UploadRecipe, UploadRecipeTemplate},
    {PartKind::Enumerate, FileScanTemplate},
    {PartKind::NumberKeyboard, NumberKeyboardTemplate},
    {PartKind::NumberKeyboard26, TextKeyboardTemplate},
    {PartKind::WarnList, AlarmTriggerTemplate},
    {PartKind::PrintList, PrintTriggerTemplate},
    {PartKind::RealTrendPick, SamplerTemplate},
    {PartKind::TimeTrendPick, PermitTemplate},
    {PartKind::DynamicImage, DynamicPictureTemplate},
    {PartKind::RotateAnimal, RotateAnimationTemplate},
    {PartKind::FoldMap, FoldChartTemplate},
    {PartKind::ContinueFoldTrend, FoldChartTemplate},
    {PartKind::ProcessOrbit, ProcessOrbitTemplate},
    {PartKind::SluiceEx2, ValveTemplate},
    {PartKind::PipeEx2, PipeTemplate},
    {PartKind::ImpellerEx2, PumpTemplate},
    {PartKind::GustorEx2, FanTemplate},
    {PartKind::Retort, RetortTemplate},
    {PartKind::Instrument, InstrumentTemplate},
    {PartKind::Motor, MotorTemplate},
    {PartKind::Scale, ScaleTemplate},
    {PartKind::TimeTrend, TimeTrendTemplate},
    {PartKind::XyPolyMap, XyCurveTemplate},
    {PartKind::RealTrend, RealTrendTemplate},
    {PartKind::XyCurve, XyTrendTemplate},
    {PartKind::RealTrend55, RealTrendLineTemplate},
    {PartKind::SampleKeep, RealTrendSamplerTemplate},
    {PartKind::HistoryTrend, HistoryTrendTemplate},
    {PartKind::HistoryTrendPick, HistoryTrendLineTemplate},
    {PartKind::ExportSampleDataEx, SampleExportTemplate},
    {PartKind::ExportSampleData, SampleExportTemplate},
    {PartKind::FunctionKeyEx, FunctionKeyTemplate},
    {PartKind::FunctionField, FunctionFieldTemplate},
    {PartKind::SetCoil, SetCoilTemplate},
    {PartKind::ResetCoil, ResetCoilTemplate},
    {PartKind::InvertCoil, InvertCoilTemplate},
    {PartKind::CopyCoil, CopyCoilTemplate},
    {PartKind::CopyRegister, CopyRegisterTemplate},
    {PartKind::BlockTransfer, BlockTransferTemplate},
    {PartKind::JumpFunction, JumpFunctionTemplate},
    {PartKind::Arithmetic, ArithmeticTemplate},
    {PartKind::CodeFunction, CodeFunctionTemplate},
    {PartKind::HstyEventDump, EventExportFunctionTemplate},
    {PartKind::CallMacro, CallMacroFunctionTemplate},
    {PartKind::ExportCsvData, CsvExportTemplate},
    {PartKind::ImportCsvData, CsvImportTemplate},
    {PartKind::GridControl, GridTemplate},
    {PartKind::GridOnClick, GridInputStructureTemplate},
    {PartKind::GridInputWrite, GridInputTemplate},
    {PartKind::GridTextCall, GridDisplayTemplate},
    {PartKind::DataGrid, GridExTemplate},
    {PartKind::StoreWrite, StoreWriteTemplate},
    {PartKind::AlarmDataBase, AlarmDataBaseTemplate},
    {PartKind::DataBaseItem, DataBaseTableTemplate},
    {PartKind::RealEvent, LiveEventTemplate},
    {PartKind::RealEventItem, LiveEventRowTemplate},
    {PartKind::HistoryEventEx, HistoryEventTemplate},
    {PartKind::HistoryEventExPick, HistoryRecorderTemplate},
    {PartKind::HistoryEventItem, HistoryEventRowTemplate},
    {PartKind::DataLogger, AlarmListTemplate},
};

/// The parts that the XY trend's sheet takes, where the catalogue's section of the XY trend has them.
void WriteXyCurveParts()
{
    const CPanel& panel = Owner().GetPanel();
    // The fixed and the picked curve keep the kind that their builders leave them with; unlike the
    // rows of the table, they are given none here.
    SavePart(XyFixedCurveTemplate(), panel.GetXyCurveTemplate("XyCurve_SetTrend"));
    SavePart(XyPickedCurveTemplate(), panel.GetXyCurveTemplate("XyCurve_PickTrend"));
    // The builder returns a plain group around a switch of four sampling parts and sets no kind on
    // it, so the kind is set here before the part is saved.
    SavePart(XyCurveSamplerTemplate().Kind(PartKind::XyCurvePick), panel.GetXyCurveTemplate("XyCurve_SampleKeep"));
}

} // namespace

void WriteTemplates()
{
    // The kind is set after the build because a shared builder can't tell which row it runs for:
    // FoldChartTemplate is called twice, and its two parts are saved as FoldMap and as
    // ContinueFoldTrend.
    for (const auto& [kind, build] : kTemplates)
        SaveTemplate(int(kind), build().Kind(kind));
    // These can't be rows of the table, whose parts are saved by number.
    WriteXyCurveParts();
}

} // namespace content
