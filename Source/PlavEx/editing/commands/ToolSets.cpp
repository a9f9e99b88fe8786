/*
 * Holds the tables of insert tools behind the editor's toolbars and menus. Each builder in
 * ToolTables makes the groups of one set, and ToolSet::All gathers them once into a constant list.
 * A row names a template kind, a factory command or both. InsertTool later turns that into a
 * template path and an availability for the project at hand, so nothing here depends on a project.
 */
#include "PlavEx/editing/commands/InsertTools.h"

namespace {

using Needs = InsertTool::Needs;
using ToolGroups = std::vector<std::vector<InsertTool>>;

// Makes a tool without a template. TemplatePath is empty for it, so IsAvailable rests on the
// command and on what the tool needs of the panel.
InsertTool FromFactory(const QString& name, const QString& icon, InsertCommand command, Needs needs = Needs::Nothing)
{
    // Filled by position, in the order name, icon, templateKind, command, needs; attachedKind
    // keeps its default of None. Reordering the members of InsertTool would upset this line and
    // the rows written out in the tables.
    return {name, icon, PartKind::None, command, needs};
}

// Groups the builders in a type so that tr() is at hand in them. They are called from the
// initialiser of ToolSet::All and nowhere else.
struct ToolTables
{
    static ToolGroups Part();
    static ToolGroups Draw();
    static ToolGroups Panel();
    static ToolGroups AdvanceDraw();
    static ToolGroups AdvanceDraw2();
    static ToolGroups MoveUnit();
    static ToolGroups MenuOnly();

    // Named for ToolSet, not ToolTables, so that the tool captions here and the set captions in
    // All are translated in one context. It comes last because the macro ends in a private
    // section.
    Q_DECLARE_TR_FUNCTIONS(ToolSet)
};

// Each row stops after templateKind, so its command stays empty and the tool is available just
// where the panel's catalogue has a template for it.
ToolGroups ToolTables::Part()
{
    // Each inner pair of braces around rows is a group. The literal in tr() is also the key to its
    // translation, so a change of spelling needs the same change in the translation files.
    return {
        {
            {tr("Text"), "text", PartKind::LabelTextEx},
            {tr("Dynamic Text"), "dynamic-text", PartKind::DynaTextEx},
            {tr("Variational Text"), "variational-text", PartKind::StateTextEx},
        },
        {
            {tr("Lamp"), "lamp", PartKind::BulbEx2},
            {tr("Button"), "button", PartKind::BitKeyEx2},
            {tr("Lamp Button"), "lamp-button", PartKind::BulbKeyEx2},
            {tr("Screen Jump"), "screen-jump", PartKind::ScreenHopEx3},
        },
        {
            {tr("Digital Display"), "digital-display", PartKind::DispPLCEx},
            {tr("Alarm Display"), "alarm-display", PartKind::AlarmShowEx},
            {tr("Text Display"), "text-display", PartKind::DispAscEx},
        },
        {
            {tr("Digital Input"), "digital-input", PartKind::ValueEntryEx2},
            {tr("Text Input"), "text-input", PartKind::TextEntryEx},
            {tr("Set Data"), "set-data", PartKind::ValueSetEx2},
        },
        {
            {tr("Digital Keyboard"), "digital-keyboard", PartKind::NumberKeyboard},
            {tr("ASCII Keyboard"), "ascii-keyboard", PartKind::NumberKeyboard26},
            {tr("User Input"), "user-input", PartKind::UserEntryEx2},
        },
        {
            {tr("Bar"), "bar", PartKind::Stick},
        },
        {
            {tr("Dynamic Map"), "dynamic-map", PartKind::DynamicImage},
        },
        {
            {tr("Call Window"), "call-window", PartKind::CallWindow},
            {tr("Window Button"), "window-button", PartKind::WindowKeyEx2},
        },
        {
            {tr("Down Recipe"), "down-recipe", PartKind::FunctionDownloadRecipe},
            {tr("Up Recipe"), "up-recipe", PartKind::FunctionUploadRecipe},
        },
        {
            {tr("Function Button"), "function-button", PartKind::FunctionKeyEx},
            {tr("Function Field"), "function-field", PartKind::FunctionField},
        },
        {
            {tr("Discrete Column Map"), "discrete-column", PartKind::FoldMap},
            {tr("Continue Column Map"), "continue-column", PartKind::ContinueFoldTrend},
        },
    };
}

// These tools have factory commands, so they don't depend on the catalogue: apart from explorer,
// which needs a PC panel, the set is available on every panel.
ToolGroups ToolTables::Draw()
{
    // Rotate Animal is written out because it has both a template and a command, which FromFactory
    // can't express. TemplatePath gives its template where the catalogue has one, and without it
    // the command keeps the tool available.
    return {
        {
            FromFactory(tr("Line"), "line", InsertCommand::PaintLine),
            FromFactory(tr("Arc"), "arc", InsertCommand::PaintArc),
            FromFactory(tr("Rectangle"), "rectangle", InsertCommand::PaintRect),
            FromFactory(tr("Round rectangle"), "round-rectangle", InsertCommand::PaintRectRound),
            FromFactory(tr("Ellipse"), "ellipse", InsertCommand::PaintEllipse),
            FromFactory(tr("Fold\\Polygon"), "polygon", InsertCommand::PaintFold),
            FromFactory(tr("polygon block"), "polygon-block", InsertCommand::PaintFoldEx),
            FromFactory(tr("Frame"), "frame", InsertCommand::Frame),
            FromFactory(tr("Map"), "map", InsertCommand::Map),
            FromFactory(tr("Macro Map"), "macro-map", InsertCommand::MarcoDCMap),
            FromFactory(tr("qrcode"), "qrcode", InsertCommand::QRCode),
        },
        {
            FromFactory(tr("Move Animal"), "move-animation", InsertCommand::MoveAnimal),
            {tr("Rotate Animal"), "rotate-animation", PartKind::RotateAnimal, InsertCommand::ActAnimalRotateEx},
            FromFactory(tr("explorer"), "explorer", InsertCommand::Explorer, Needs::Pc),
        },
    };
}

// Made from templates like Part, so what is available varies with the panel's catalogue. Two rows
// ask for more than their template: Process Orbit needs CAD support and Alarm DataBase a PC panel.
ToolGroups ToolTables::Panel()
{
    // Longer rows write {} for the command and Needs::Nothing just to reach attachedKind, the last
    // member, which TemplatePath and IsAvailable don't look at. The inverter row has a number that
    // is no part's kind: TemplatePath tries a text template for the device on the PLC port, then
    // falls back to that of StateTextEx, the one behind Variational Text in Part.
    return {
        {
            {tr("Date"), "date", PartKind::Date},
            {tr("Clock"), "clock", PartKind::Clock},
            {tr("Buzzer"), "buzzer", PartKind::Beep},
            {tr("LCD Light Control"), "backlight", PartKind::BackgroundLight},
        },
        {
            {tr("Scale"), "scale", PartKind::Scale},
            {tr("Instrument"), "instrument", PartKind::Instrument},
        },
        {
            {tr("Valve"), "valve", PartKind::SluiceEx2},
            {tr("Pipe"), "pipe", PartKind::PipeEx2},
            {tr("Pump"), "pump", PartKind::ImpellerEx2},
            {tr("Gustor"), "fan", PartKind::GustorEx2},
            {tr("Motor"), "motor", PartKind::Motor},
        },
        {
            {tr("Retort"), "retort", PartKind::Retort},
        },
        {
            {tr("Inverter Alarm Information"), "inverter-alarm", kInverterAlarmTemplate},
        },
        {
            {tr("Scroll Text"), "scroll-text", PartKind::ScrollText},
        },
        {
            {tr("Real Trend Map"), "real-trend", PartKind::RealTrend, {}, Needs::Nothing, PartKind::SampleKeep},
            {tr("Histroy Data Map"), "history-trend", PartKind::HistoryTrend},
            {tr("XY Curve"), "xy-curve", PartKind::XyCurve},
            {tr("XY Curve Ex"), "xy-curve-ex", PartKind::XyPolyMap},
            {tr("Time Trend Control"), "time-trend", PartKind::TimeTrend},
            {tr("Process Orbit"), "process-orbit", PartKind::ProcessOrbit, {}, Needs::Cad},
            {tr("Event Button"), "event-button", PartKind::EventButton102},
        },
        {
            {tr("Alarm List"), "alarm-list", PartKind::DataLogger},
            {tr("Display Real Time Event"), "real-time-event", PartKind::RealEvent},
            {tr("Display Histroy Event"),
             "history-event",
             PartKind::HistoryEventEx,
             {},
             Needs::Nothing,
             PartKind::HistoryEventExPick},
            {tr("Common Grid Control"), "common-grid", PartKind::GridControl},
            {tr("Grid"), "grid", PartKind::DataGrid},
        },
        {
            {tr("Sample Save"), "sample-save", PartKind::RealTrendPick},
            {tr("Sample Export"), "sample-export", PartKind::ExportSampleDataEx},
            {tr("Alarm DataBase"), "alarm-database", PartKind::AlarmDataBase, {}, Needs::Pc},
        },
    };
}

// NeedsUserMode holds for this set. Its rows come from the factory and ask nothing of the panel,
// so IsAvailable is true for each of them in any project.
ToolGroups ToolTables::AdvanceDraw()
{
    // A caption doesn't identify a tool: User Input stands here twice, for ActInput and for Key,
    // and once more in Part for a template. Code that must tell tools apart has to go by the
    // command or the template kind.
    return {
        {
            FromFactory(tr("Switch"), "switch", InsertCommand::AlterSwitch),
            FromFactory(tr("If"), "if", InsertCommand::AlterIf),
        },
        {
            FromFactory(tr("Base text unit"), "base-text", InsertCommand::Text),
        },
        {
            FromFactory(tr("User Input"), "input", InsertCommand::ActInput),
            FromFactory(tr("char Input"), "input-char", InsertCommand::ActInputchar),
            FromFactory(tr("Input Data"), "input-data", InsertCommand::ActInputdata),
        },
        {
            FromFactory(tr("Screen Jump"), "jump", InsertCommand::ActJump),
            FromFactory(tr("Password"), "password", InsertCommand::ActPassword),
            FromFactory(tr("Open Password"), "open-password", InsertCommand::ActOpenpassword),
        },
        {
            FromFactory(tr("+,-,*,/"), "arithmetic", InsertCommand::ActOpteGeneral),
            FromFactory(tr("Call"), "call", InsertCommand::ActCall),
            FromFactory(tr("Nop"), "nop", InsertCommand::Nop),
            FromFactory(tr("Not"), "negate", InsertCommand::ActNot),
            FromFactory(tr("And,Or,Not"), "logic", InsertCommand::ActOpteLogic),
            FromFactory(tr("Compare(>,<,=...)"), "compare", InsertCommand::ActOpteCompare),
            FromFactory(tr("Edge"), "edge", InsertCommand::ActEdge),
            FromFactory(tr("windows"), "window-action", InsertCommand::ActWindow),
            FromFactory(tr("Window Position"), "window-position", InsertCommand::Window),
            FromFactory(tr("Data"), "data", InsertCommand::ActDataValue),
            FromFactory(tr("Convert"), "convert", InsertCommand::ActConvert),
            FromFactory(tr("ConvertEx"), "convert-ex", InsertCommand::ActConvertEx),
        },
        {
            FromFactory(tr("Range"), "range", InsertCommand::ActRange),
            FromFactory(tr("Array"), "array", InsertCommand::ActArray),
        },
        {
            FromFactory(tr("Sim Array"), "sim-array", InsertCommand::SimArray),
            FromFactory(tr("User Input"), "key", InsertCommand::Key),
            FromFactory(tr("rtc"), "rtc", InsertCommand::ActRtc),
            FromFactory(tr("Special Function"), "special", InsertCommand::ActSpecial),
            FromFactory(tr("Read"), "read", InsertCommand::ActVarRead),
            FromFactory(tr("Write"), "write", InsertCommand::ActVarWrite),
            FromFactory(tr("Block"), "block", InsertCommand::Block),
            FromFactory(tr("Count"), "count", InsertCommand::ActCounter),
            FromFactory(tr("Pulse"), "pulse", InsertCommand::ActPulse),
            FromFactory(tr("LED Light"), "led", InsertCommand::ActLight),
            FromFactory(tr("Print"), "print", InsertCommand::Print),
            FromFactory(tr("Assign"), "assign", InsertCommand::ActDataAssign),
            FromFactory(tr("Locate Input"), "locate-input", InsertCommand::ActDatalocationInput),
            FromFactory(tr("Log"), "log", InsertCommand::Log),
            FromFactory(tr("Code"), "code-action", InsertCommand::ActCode),
        },
    };
}

// Under the same user mode rule as AdvanceDraw. DataBase is the one row that depends on the panel
// and is unavailable where that isn't a PC; unlike Alarm DataBase in Panel, it needs no template.
ToolGroups ToolTables::AdvanceDraw2()
{
    return {
        {
            FromFactory(tr("Record"), "record", InsertCommand::ActQueueRecord),
            FromFactory(tr("Pick"), "pick", InsertCommand::ActQueuePick),
            FromFactory(tr("Location"), "location", InsertCommand::ActQueueLocate),
            FromFactory(tr("horse lamp"), "marquee", InsertCommand::Horselamp),
            FromFactory(tr("Search"), "search", InsertCommand::ActQueueSearch),
            FromFactory(tr("Table"), "table", InsertCommand::Table),
            FromFactory(tr("Alarm element"), "alarm", InsertCommand::Alarm),
            FromFactory(tr("Benchmark"), "benchmark", InsertCommand::ActBenchmark),
        },
        {
            FromFactory(tr("XY Trend"), "xy-trend", InsertCommand::XyCurve),
            FromFactory(tr("XY Poly Map"), "xy-poly", InsertCommand::XyCurveEx),
            FromFactory(tr("Trend Map"), "trend", InsertCommand::Trend),
            FromFactory(tr("Struct"), "structure", InsertCommand::ActStruct),
            FromFactory(tr("Spell"), "spell", InsertCommand::ActSpell),
        },
        {
            FromFactory(tr("Trigonometric"), "trig", InsertCommand::ActTriangle),
            FromFactory(tr("Antitrigonometric"), "antitrig", InsertCommand::ActATriangle),
            FromFactory(tr("Pow Function"), "power", InsertCommand::ActExponentPow),
            FromFactory(tr("Sqrt"), "sqrt", InsertCommand::ActExponentSqrt),
        },
        {
            FromFactory(tr("Beep"), "beep", InsertCommand::ActBeep),
            FromFactory(tr("LCD"), "lcd", InsertCommand::ActLcd),
            FromFactory(tr("Com Send"), "com-send", InsertCommand::ActComsend),
            FromFactory(tr("For"), "loop", InsertCommand::ActFor),
            FromFactory(tr("Export"), "export", InsertCommand::ActIOExport),
            FromFactory(tr("Import"), "import", InsertCommand::ActIOImport),
            FromFactory(tr("Call Macro"), "call-macro", InsertCommand::ActInvokeMacroFunc),
            FromFactory(tr("DataBase"), "database", InsertCommand::ActDataBase, Needs::Pc),
            FromFactory(tr("Camera"), "camera", InsertCommand::CameraPic),
            FromFactory(tr("Data Format"), "format", InsertCommand::ActFormat),
            FromFactory(tr("Event Export"), "event-export", InsertCommand::HstyEventDump),
        },
    };
}

// Every row asks for CAD support, so on a panel without it the whole set is unavailable. The set
// needs user mode as well.
ToolGroups ToolTables::MoveUnit()
{
    // Needs::Cad has to be spelled out in a new row, since FromFactory assumes Needs::Nothing.
    // Process Orbit shares its caption with a tool in Panel, but that one is made from a template
    // and this one from a factory command.
    return {
        {
            FromFactory(tr("Enum File"), "enum-file", InsertCommand::ActEnumerate, Needs::Cad),
            FromFactory(tr("Copy File"), "copy-file", InsertCommand::ActCopyFile, Needs::Cad),
            FromFactory(tr("Delete File"), "delete-file", InsertCommand::ActDelFile, Needs::Cad),
            FromFactory(tr("Down File"), "down-file", InsertCommand::ActDownFile, Needs::Cad),
            FromFactory(tr("Process Orbit"), "path-progress", InsertCommand::PathProgress, Needs::Cad),
        },
    };
}

ToolGroups ToolTables::MenuOnly()
{
    // Chinese Input is the row here whose template depends on the kind of panel: on a PC,
    // TemplatePath looks up StandardKeyboard instead, so there the tool is available if the
    // keyboard's template exists.
    return {
        {
            {tr("Double-word Input"), "dword-input", PartKind::ValueEntryDDW},
            {tr("Chinese Input"), "chinese-input", PartKind::ChineseInputEx},
            {tr("Double-word Display"), "dword-display", PartKind::DisplayDataDDW},
        },
    };
}

} // namespace

// Gives the same list on each call, so references to its tools stay valid until the program ends.
const std::vector<ToolSet>& ToolSet::All()
{
    // Built at the first call, which also fixes the language: a translator installed later doesn't
    // change these captions. Each Id appears once, in the order of the enum. Keep id and table
    // paired, as NeedsUserMode goes by the id alone and doesn't look at the tools.
    static const std::vector<ToolSet> sets{
        {Id::Part, tr("Part"), ToolTables::Part()},
        {Id::Draw, tr("Draw"), ToolTables::Draw()},
        {Id::Panel, tr("Panel"), ToolTables::Panel()},
        {Id::AdvanceDraw, tr("Advance Draw"), ToolTables::AdvanceDraw()},
        {Id::AdvanceDraw2, tr("Advance Draw2"), ToolTables::AdvanceDraw2()},
        {Id::MoveUnit, tr("Move Unit"), ToolTables::MoveUnit()},
        {Id::MenuOnly, tr("More"), ToolTables::MenuOnly()},
    };
    return sets;
}
