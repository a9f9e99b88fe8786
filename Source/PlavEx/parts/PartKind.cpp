/*
 * Gives the display name of a kind of part, through one switch over the enum. Several kinds may
 * share a name, so a name can't be turned back into its kind. Names in tr() are looked up in the
 * translations at each call, while the others are returned as they stand.
 */
#include "PlavEx/parts/PartKind.h"

#include <QCoreApplication>

namespace {

// Exists to give tr() a context, which a free function lacks. Translations are filed under this
// class name together with the source text, so renaming the class or editing a text in tr() loses
// the translation until the translation files follow.
class CPartKindNames
{
    // The macro ends with a private section, so the `public:` after it is needed for PartKindName
    // to reach Of.
    Q_DECLARE_TR_FUNCTIONS(CPartKindNames)

public:
    static QString Of(PartKind kind);
};

// The names outside tr() are the same in every language.
QString CPartKindNames::Of(PartKind kind)
{
    using enum PartKind;
    // The default below also takes kinds without a case, so a new kind compiles without a name and
    // shows an empty one until it is added here.
    switch (kind) {
    case TextString:
    case LabelTextEx: return tr("Text string");
    // A kind apart from DynaTextEx further down, which has a longer name that is translated.
    case DynamicText: return "Dynamic Text";
    case Lamp:
    case Lamp82:
    case BulbEx2: return tr("Lamp");
    case Button:
    case Button20:
    case Button83:
    case Button96:
    case BitKeyEx2: return tr("Button");
    case LampButton:
    case LampButton84:
    case BulbKeyEx2: return tr("LampButton");
    // Reads like the name of ScreenJump14 and its group below, but stays in English where theirs
    // is translated. Merging the cases would change what is shown in other languages.
    case ScreenJump: return "Screen Jump";
    case DisplayData:
    case DispPLCEx: return tr("Display Data");
    case WarnDisplay: return "Warn Display";
    case DisplayAsc:
    case DispAscEx: return tr("Display ASC");
    case DataInput:
    case DataInput17:
    case DataInput19:
    // The ValueEntry kinds take the name of the DataInput kinds; the 64-bit ValueEntryDDW has its
    // own at the end.
    case ValueEntryEx:
    case ValueEntryExRJ20:
    case DataInput142:
    case ValueEntryEx2: return tr("Data Input");
    case NumberKeyboard:
    case NumberKeyboard26:
    case NumberKeyboard27:
    case DecKeyBoardEx: return tr("Number Keyboard");
    case UserInput:
    case InputFunction:
    case UserInput91:
    case UserEntryEx2: return tr("User Input");
    case CallWindow: return tr("Call Window");
    case DynamicImage: return tr("Dynamic Image");
    case ScreenJump14:
    case ScreenJump21:
    case JumpFunction:
    case ScreenJump90:
    case ScreenJump101:
    case ScreenHopEx2:
    case ScreenHopEx3:
    case ScreenJump141: return tr("Screen Jump");
    case VerStick:
    // Stick has no direction in its enumerator, but is named as the vertical one.
    case Stick: return tr("Ver Stick");
    case HorStick: return tr("Hor Stick");
    case WarnList: return "Warn List";
    case WindowButton:
    case WindowButton33:
    case WindowButton92:
    case WindowButton99:
    case WindowKeyEx2: return tr("Window button");
    case PrintList: return "Print List";
    case AscInput:
    case TextEntryEx: return tr("ASC Input");
    case SettingData:
    case SettingData34:
    case SettingData89:
    case SettingData100:
    case ValueSetEx2: return tr("Setting data");
    case DownRecipe:
    case DownRecipe36: return tr("Down Recipe");
    case RecipeUp:
    case RecipeUp35: return tr("Recipe Up");
    // Three pick kinds share the name of SampleKeep, while HistoryTrendPick has a name of its own
    // below.
    case RealTrendPick:
    case SampleKeep:
    case HistoryEventPick:
    case HistoryEventExPick: return tr("Sample Keep Data");
    case RealTrend:
    case RealTrend55: return tr("Real Trend");
    case FunctionButton:
    case FunctionButton56:
    case FunctionKeyEx: return tr("Function Button");
    case FoldMap: return tr("Fold Map");
    case Date: return tr("Date");
    // The name differs from the enumerator: a Clock is shown as "RTC".
    case Clock: return tr("RTC");
    case SetCoil: return tr("Function - Set coil");
    case ResetCoil: return tr("Function - Reset coil");
    case InvertCoil: return tr("Function - Inverted coil");
    case CopyCoil: return tr("Function - copy coil");
    case SetDataFunction: return tr("Function - Set data");
    case CopyRegister: return tr("Function - register copy");
    // Unlike the function kinds around them, the two window kinds have neither the "Function"
    // prefix nor a translation.
    case OpenWindow: return "Open Window";
    case CloseWindow: return "Close Window";
    // Not the same names as those of DownRecipe and RecipeUp above, which go without the prefix;
    // the two sets have separate translations.
    case DownloadRecipe:
    case FunctionDownloadRecipe: return tr("Function - Download Recipe");
    case UploadRecipe:
    case FunctionUploadRecipe: return tr("Function - Upload Recipe");
    case BlockTransfer: return tr("Function - Data block transfer");
    case Arithmetic: return tr("Function-Arithmetic");
    case ContinueFoldTrend: return tr("Continue Fold Trend");
    case IndirectAddress: return "Indirect Address";
    case FunctionField: return tr("Function Field");
    case Beep: return tr("Beep");
    case BackgroundLight: return tr("Background light");
    case ChineseInput:
    case ChineseInputEx: return tr("Chinese Input");
    case Valve:
    case Valve67:
    case Valve94:
    case Valve95:
    case SluiceEx2:
    case SluiceEx2RJ20: return tr("Valve");
    case Pipe:
    case PipeEx2: return tr("Pipe");
    case Pump:
    case Pump87:
    case ImpellerEx2: return tr("Pump");
    case Gustor:
    case Gustor88:
    case GustorEx2: return tr("Gustor");
    case HistoryEvent:
    case HistoryEventEx: return tr("Histroy Event");
    case RealEvent: return tr("Real Event");
    case EventButton:
    case EventButton102: return tr("Event Button");
    case NextItem: return "Next Item";
    case LastItem: return "Last Item";
    case NextPage: return "Next Page";
    case EmptyRecord: return "Empty Record";
    // The two item kinds repeat the source texts of HistoryEvent and RealEvent, but without tr(),
    // so the names agree in English and part once a translation is loaded.
    case HistoryEventItem: return "Histroy Event";
    case RealEventItem: return "Real Event";
    case ResizeDynamicText: return "Resize Dynamic Text";
    case HistoryTrend: return tr("Histroy Trend");
    case HistoryTrendPick: return "Histroy Trend Unit";
    case Retort: return tr("Retort");
    case Motor: return tr("Motor");
    case StandardKeyboard: return tr("Standard keyboard");
    case Instrument: return tr("Instrument");
    case DynaTextEx: return tr("Dynamic text string");
    case StateTextEx: return tr("Variable string");
    case AlarmShowEx: return tr("Alarm display");
    case Scale: return tr("Scale");
    case ScrollText: return tr("Scroll Text");
    // These two names have no space, unlike "Scroll Text" above, and are the same in every
    // language.
    case HorseText: return "HorseText";
    case HorseData: return "HorseData";
    case GridControl: return tr("Grid Control");
    case XyCurve: return tr("XyCurve");
    case DataLogger: return tr("Data Logger");
    case TimeTrend: return tr("Time Trend");
    case ExportSampleData:
    case ExportSampleDataEx: return tr("Export sample data");
    case ImportCsvData: return tr("Import CSV data");
    case ExportCsvData: return tr("Export CSV Data");
    case XyPolyMap: return tr("XY Poly Map");
    case DataGrid: return tr("Data Grid");
    case AlarmDataBase: return tr("Alarm DataBase");
    // The suffix keeps the 64-bit kinds apart from their namesakes: DisplayData gives "Display
    // Data", and DisplayDataDDW "Display Data (64-bit)".
    case DisplayDataDDW: return tr("Display Data (64-bit)");
    case TextDDW: return tr("Base Text (64-bit)");
    case ValueEntryDDW: return tr("Data Input (64-bit)");
    // A null QString, for which isEmpty() is true; a caller that needs a visible name has to test
    // for it.
    default: return {};
    }
}

} // namespace

// The name is in the language that is installed at the time of the call, so a caller that keeps it
// has to ask again after a change of language.
QString PartKindName(PartKind kind)
{
    return CPartKindNames::Of(kind);
}
