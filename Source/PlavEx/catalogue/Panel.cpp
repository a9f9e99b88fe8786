/*
 * Answers questions about one panel model from ini files laid out by series and model under the
 * program's folder. The constructor reads the geometry and builds the colour table; later calls
 * for colours, coordinates and picture data work from those, while most other getters open the
 * file again. The series name decides much by itself: which file holds the model's values, which
 * features exist and in which order colour channels are written. Template getters turn a catalogue
 * value into a path, with the user's language put in where the value asks for it.
 */
#include "PlavEx/catalogue/Panel.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/ColorTable.h"

namespace {

constexpr QStringView kPcSeries = u"PC";
constexpr QStringView kPcSectionEnding = u"_generate";

bool IsSeriesAmong(const QString& series, std::initializer_list<QStringView> names)
{
    return std::ranges::any_of(names, [&](QStringView name) { return series.compare(name, Qt::CaseInsensitive) == 0; });
}

bool IsRotatingSeries(const QString& series)
{
    return IsSeriesAmong(series, {u"RA20", u"RC20", u"RB20", u"RP20", u"QRVW"});
}

// Each rotating series is a touch series too, so a name added there also changes compatibility and
// simulation here.
bool IsTouchSeries(const QString& series)
{
    return IsRotatingSeries(series) || IsSeriesAmong(series, {u"RH20", u"RQ20", u"RF20", u"RM20", kPcSeries});
}

QString SeriesIniPathOf(const QString& series)
{
    return IsPlainName(series) ? ProgramPath(QString("Panel/%1/%1.ini").arg(series)) : QString();
}

/// The file that a catalogue value such as "\Temp\Lamp" names.
QString CatalogueFile(const QString& value, const char* ending)
{
    return ProgramPath("./" + value + ending);
}

// An empty value has to stay empty: CatalogueFile would make "./.vot" of it, and a caller couldn't
// tell that the catalogue names nothing.
QString CatalogueFileIfNamed(const QString& value, const char* ending)
{
    return value.isEmpty() ? QString() : CatalogueFile(value, ending);
}

// Takes its argument by value because replace edits in place. An empty value comes back empty, so
// the check in CatalogueFileIfNamed still works after it.
QString InUserLanguage(QString value)
{
    return value.replace("Language", CEnvironment::Instance().GetLanguage());
}

// Keys are numbered from 1, as in NUM_KEY_BOARD_1. A missing number reads as -1 and is skipped, so
// the result can be shorter than the count and a position in it needn't match the key's number.
std::vector<int> ReadKeyboardNumbers(const QString& countKey, const QString& keyPrefix)
{
    const CProfile software(CPanel::GetSoftwareIniPath());
    std::vector<int> numbers;
    const int count = software.Count("KeyBoard", countKey, 1);
    for (int index = 1; index <= count; ++index)
        if (const int number = software.Int("KeyBoard", keyPrefix + QString::number(index), -1); number != -1)
            numbers.push_back(number);
    return numbers;
}

} // namespace

// The initializers rely on the order of the members in the class: the series and model names are
// declared before the colour table, whose file path is made from them.
CPanel::CPanel(const QString& series, const QString& model)
    : m_series(series), m_model(model), m_colorTable(CreateColorTable(GetModelIniPath())),
      m_redIsLow(IsSeriesRF20() || IsSeriesRQ20() || IsSeriesRL20())
{
    const CProfile file(GetModelIniPath());
    const auto size = [&](const QString& section, const char* width, const char* height, int fallback = 0) {
        return QSize(file.Int(section, width, fallback), file.Int(section, height, fallback));
    };
    // The PC models share one series file, so each has its screen size in a section of its own,
    // named after the model with "_generate" added. Other models have a file to themselves and
    // need no such prefix.
    m_lcdSize = size(IsPc() ? m_model + kPcSectionEnding.toString() : "generate", "Width", "Height");
    // The fallback stands for width and height separately: a file that gives just the width still
    // gets a height of 10000.
    m_physicalSize = size("generate", "PhysicsWidth", "PhysicsHeight", 10000);
    m_coordLength = file.Int("generate", "coordlength");
    m_windowSpace = size("generate", "WindowHorSpace", "WindowVerSpace");
    m_marginSpace = size("generate", "MarginHorSpace", "MarginVerSpace");
    m_pictureDataType = PictureDataType(file.Int("Generate", "Image_Picture_DataType"));
}

// Defined here, where ColorTable.h is included: the header only declares CColorTable, and
// unique_ptr needs the whole type to delete it.
CPanel::~CPanel() = default;

// Both names become parts of a path, so they are checked first, even for the PC series, whose
// single project depends on neither model nor orientation.
QString CPanel::GetTemplateProjectPath(const QString& series, const QString& model, bool vertical)
{
    if (!IsPlainName(series) || !IsPlainName(model))
        return {};
    const QString folder = CEnvironment::Instance().GetLanguage() + "/Panel/";
    if (IsSeriesAmong(series, {kPcSeries}))
        return ProgramPath(folder + QString("%1/%1.plx").arg(series));

    QString seriesName = series;
    QString modelName = model;
    // RC20 models start from the RA20 projects. The name is put in capitals and its first C
    // becomes an A: an upright "rc070" leads to "RA20/RA070/RA070_V.plx". Later Cs are kept, and
    // the orientation is still judged by the series that was passed in.
    if (IsSeriesAmong(series, {u"RC20"})) {
        seriesName = "RA20";
        modelName = model.toUpper();
        if (const qsizetype letter = modelName.indexOf('C'); letter >= 0)
            modelName[letter] = 'A';
    }
    const QString orientation = !IsRotatingSeries(series) ? "" : vertical ? "_V" : "_H";
    return ProgramPath(folder + QString("%1/%2/%2%3.plx").arg(seriesName, modelName, orientation));
}

QString CPanel::GetModelDisplayName() const
{
    return CProfile(GetCustomPath()).String("Panel_Model_Name", m_model);
}

bool CPanel::IsModel(const QString& series, const QString& model) const
{
    return IsSeries(series) && m_model.compare(model, Qt::CaseInsensitive) == 0;
}

// As with the screen size, a PC model's code comes from its own section of the shared series file.
int CPanel::GetModelCode() const
{
    return GetModelInt(IsPc() ? m_model + kPcSectionEnding.toString() : "panel", "PanelModelCode");
}

bool CPanel::IsSeriesRA20Group() const
{
    return IsRotatingSeries(m_series);
}

// The file is asked only when the series doesn't settle it, so a model of another series can join
// the family by its SupportMembKey value.
bool CPanel::IsFamilyB() const
{
    return IsSeriesRK20() || IsSeriesRL20() || GetModelInt("Panel", "SupportMembKey") != 0;
}

// Touch series convert freely among themselves. RK20, RL20 and RJ20 accept only their own series,
// and a panel of any other series accepts none, not even its own.
bool CPanel::IsCompatibleModel(const QString& series) const
{
    if (IsTouchSeries(m_series))
        return IsTouchSeries(series);
    return (IsSeriesRK20() || IsSeriesRL20() || IsSeriesRJ20()) && IsSeries(series);
}

bool CPanel::IsSeriesRemoved() const
{
    return CProfile(GetSeriesIniPath()).Int("Panel", "IsRemoved") != 0;
}

// RF20 is the one touch series that isn't taken for granted; like the series without touch, it
// depends on the model's SupportKestrum value.
bool CPanel::CanSimulate() const
{
    return (IsTouchSeries(m_series) && !IsSeriesRF20()) || GetModelInt("Panel", "SupportKestrum") != 0;
}

bool CPanel::ChecksDhcp() const
{
    return GetModelInt("Panel", "Check_DHCP") != 0;
}

bool CPanel::HasUsbDriverLink() const
{
    return IsSeriesRQ20() || IsSeriesRL20() || IsSeriesRA20Group() || IsSeriesRM20();
}

bool CPanel::SupportsCad() const
{
    return GetModelInt("Generate", "Support_CAD") != 0;
}

bool CPanel::SupportsCloseMachine() const
{
    return GetModelInt("Generate", "Support_Close_Machine") != 0;
}

bool CPanel::SupportsExpandCom() const
{
    return GetModelInt("Generate", "SupportExpandCom") != 0;
}

bool CPanel::SupportsExportProject() const
{
    return GetModelInt("Generate", "Support_Export_Project") != 0;
}

// Macros count as supported unless the file says 0, whereas the other Supports queries need a
// value that isn't 0.
bool CPanel::SupportsMacro() const
{
    return GetModelInt("Panel", "Support_Macro", 1) != 0;
}

bool CPanel::SupportsTcp() const
{
    return GetModelInt("Generate", "Support_Tcp") != 0;
}

int CPanel::GetDownLoadMode() const
{
    return GetModelInt("Panel", "DownLoadMode");
}

// The fallback of -1 keeps a missing length apart from a length of 0.
int CPanel::GetDriverCodeLength() const
{
    return GetModelInt("Info", "DriverCodeLength", -1);
}

int CPanel::GetObjectCount() const
{
    return GetModelInt("object", "objectnum");
}

// The values fill MemorySizes by position, so their order must follow its fields; all are
// integers, and the compiler wouldn't notice a swap. What the file leaves out is 1024, except for
// the cache, which is 1.
MemorySizes CPanel::GetMemorySizes() const
{
    const auto read = [this](const char* key, int fallback = 1024) { return GetModelInt("panel", key, fallback); };
    return {read("PFW_Number"), read("PSW_Visible"), read("PSW_Invisible"), read("CACHE_Number", 1), read("PSB_Size")};
}

MacroMemory CPanel::GetMacroMemory() const
{
    const auto read = [this](const char* key) { return GetModelInt("Macro", key, -1); };
    return {read("MACRO_CODE_BASE"), read("MACRO_CODE_MAX_SIZE"), read("MacroFunZiRamBase"), read("MacroFunZiRamSize"),
            read("MacroCalBackTableBase")};
}

// The port name is the start of each key, so "Com1" reads Com1_BaudRate, Com1_Parity and so on. A
// port without entries gets 9600 baud, even parity, 8 data bits and one stop bit. The narrowing
// casts keep only the low bits: a station number of 256 would become 0.
SerialPara CPanel::GetSerialDefaults(const QString& portName) const
{
    const auto read = [&](const char* key, int fallback) { return GetModelInt("Panel", portName + key, fallback); };
    return {.baudRate = uint32_t(read("_BaudRate", 9600)),
            .parity = Parity(read("_Parity", int(Parity::Even))),
            .stopBits = StopBits(read("_StopBits", int(StopBits::One))),
            .dataBits = uint8_t(read("_DataBits", 8)),
            .waitTime = uint16_t(read("_WaitTime", 0)),
            .stationNo = uint8_t(read("_StationNO", 1)),
            .isSend = read("_IsSend", 1) != 0,
            .bigIsHighWord = read("_ExchangeWord", 0) != 0,
            .retry = uint8_t(read("_RetryTime", 3))};
}

FontRecord CPanel::GetSystemFont() const
{
    const CProfile notes(GetNoteIniPath());
    QString section = m_model + "_SystemFont";
    // A height of 0 marks a model without a font section. The whole default section is then taken,
    // so fields of the two are never mixed; a negative height counts as given.
    if (notes.Int(section, "lfHeight") == 0)
        section = "Default_SystemFont";
    const auto byte = [&](const char* key) { return uint8_t(notes.Int(section, key)); };
    FontRecord font{.height = notes.Int(section, "lfHeight"),
                    .width = notes.Int(section, "lfWidth"),
                    .escapement = notes.Int(section, "lfEscapement"),
                    .orientation = notes.Int(section, "lfOrientation"),
                    .weight = notes.Int(section, "lfWeight"),
                    .italic = byte("lfItalic"),
                    .underline = byte("lfUnderline"),
                    .strikeOut = byte("lfStrikeOut"),
                    .charSet = byte("lfCharSet"),
                    .outPrecision = byte("lfOutPrecision"),
                    .clipPrecision = byte("lfClipPrecision"),
                    .quality = byte("lfQuality"),
                    .pitchAndFamily = byte("lfPitchAndFamily")};
    font.SetFaceName(notes.String(section, "lfFaceName"));
    return font;
}

// Lists the program's ordinary functions, then its advanced ones, then those of the series. Each
// list holds only numbers, and the texts come from the Note.ini of the user's language. A number
// that stands in two lists appears twice.
std::vector<PanelFunction> CPanel::GetFunctionList() const
{
    const CProfile notes(GetNoteIniPath());
    std::vector<PanelFunction> functions;
    const auto append = [&](const CProfile& file, int count, const char* section) {
        for (int index = 1; index <= count; ++index) {
            const int number = file.Int(section, QString("Function%1").arg(index), -1);
            const QString name = notes.String("Function_Name", QString("Function%1").arg(number));
            // A function without a text in the user's language is left out. This also drops
            // missing entries, whose number reads as -1, as long as nothing is named "Function-1".
            if (!name.isEmpty())
                functions.push_back({name, number});
        }
    };
    const CProfile software(GetSoftwareIniPath());
    append(software, software.Count("option", "Function_Count"), "Function_TempNO");
    append(software, software.Count("option", "Advance_func_count"), "Advance_func_TempNO");
    const CProfile series(GetSeriesIniPath());
    append(series, series.Count("Generate", "function_Count"), "Function_TempNO");
    return functions;
}

std::vector<int> CPanel::GetNumKeyboards() const
{
    return ReadKeyboardNumbers("NumKeyBoardCount", "NUM_KEY_BOARD_");
}

std::vector<int> CPanel::GetAscKeyboards() const
{
    return ReadKeyboardNumbers("AscKeyBoardCount", "ASC_KEY_BOARD_");
}

// The names are read at the first call and kept, so the returned reference holds as long as the
// panel does. A line such as "F1=Help" gives "F1". An empty result isn't remembered, and the
// section is read again next time.
const QStringList& CPanel::GetKeyCodeTable() const
{
    if (m_keyCodes.isEmpty())
        for (const QString& line : GetModelSection("KeyCode"))
            m_keyCodes.append(line.section('=', 0, 0).trimmed());
    return m_keyCodes;
}

// Cuts off what follows a semicolon and the blanks around the name. No line is dropped here, since
// that would shift the codes of all names after it.
QStringList CPanel::GetKeyCodes()
{
    QStringList names = CProfile(GetSoftwareIniPath()).Lines("Key_Code");
    for (QString& name : names)
        name = name.section(';', 0, 0).trimmed();
    return names;
}

// Ignores case. An unknown name gives the position past the end, which no real key has;
// FindKeyOfCode relies on this. The list is read from the file at each call.
int CPanel::GetCodeOfKey(const QString& name)
{
    const QStringList names = GetKeyCodes();
    return int(std::ranges::find(names, name.toLower(), [](const QString& known) { return known.toLower(); })
               - names.begin());
}

int CPanel::FindKeyOfCode(int code) const
{
    const QStringList& keys = GetKeyCodeTable();
    const auto found = std::ranges::find(keys, code, GetCodeOfKey);
    // Keys that the editor's list lacks all share its length as their code. With a list of 50
    // names, code 50 would match the first such key, hence the comparison with the size.
    return found == keys.end() || code >= GetKeyCodes().size() ? -1 : int(found - keys.begin());
}

QString CPanel::GetKeyCodeText(const QString& key) const
{
    return GetModelString("KeyCode", key);
}

ColorRef CPanel::ConvertColorRef(ColorRef color) const
{
    return m_colorTable->MapColor(color);
}

ColorRef CPanel::NearestColor(ColorRef color) const
{
    return m_colorTable->MapInvertedColor(color);
}

bool CPanel::ConvertBitmapColors(QImage& bitmap) const
{
    return m_colorTable->ConvertBitmap(bitmap);
}

int CPanel::GetColorBits() const
{
    return m_colorTable->GetColorLength();
}

int CPanel::GetColorCount() const
{
    return m_colorTable->GetColorCount();
}

const std::vector<ColorRef>& CPanel::GetColorSource() const
{
    return m_colorTable->GetColors();
}

void CPanel::WriteCoord(CTArchive& ar, int value) const
{
    // Rounds the bits up to whole bytes, so 12 bits take (12 + 7) / 8 = 2. A result other than 1,
    // 2 or 4 writes nothing.
    const int bytes = (m_coordLength + 7) / 8;
    if (bytes == 1)
        ar << uint8_t(value);
    else if (bytes == 2)
        ar << uint16_t(value);
    else if (bytes == 4)
        ar << int32_t(value);
}

// For two-byte coordinates the range is -28672 to 4095; for other widths it doesn't limit an int.
std::pair<int, int> CPanel::GetCoordRange() const
{
    // 0x9000 is the least that reads as negative all the way down, 0x0FFF the most that reads as positive. A byte
    // is cut to its low bits, as ever.
    if ((m_coordLength + 7) / 8 == 2)
        return {0x9000 - 0x10000, 0x0FFF};
    return {INT32_MIN, INT32_MAX};
}

// Uses the same channel order as WritePictureData, fixed by the series at construction, so that
// single colours and pictures agree within an image.
void CPanel::WriteColor(CTArchive& ar, ColorRef color) const
{
    m_colorTable->WriteColor(ar, color, m_redIsLow ? ChannelOrder::RedLow : ChannelOrder::BlueLow);
}

int CPanel::GetPictureByteSize(int width, int height) const
{
    return m_colorTable->ImageBytes(width, height);
}

void CPanel::WritePictureData(const QImage& bitmap, CTArchive& ar) const
{
    m_colorTable->WriteBitmap(bitmap, m_redIsLow ? ChannelOrder::RedLow : ChannelOrder::BlueLow, ar);
}

// The series file is asked before the model's, then the language is put in, and the ending comes
// last so that an empty value can still be recognized.
QString CPanel::GetUnitTemplate(const QString& key) const
{
    return CatalogueFileIfNamed(InUserLanguage(SeriesOrModelString("UnitTempPath", key)), ".vot");
}

QString CPanel::GetXyCurveTemplate(const QString& key) const
{
    return CatalogueFile(GetCommonString("XyCurve", key), ".vot");
}

QString CPanel::GetScreenTemplate() const
{
    return CatalogueFileIfNamed(GetModelString("EtcTempPath", "Screen"), ".stp");
}

QString CPanel::GetWndTemplate() const
{
    return CatalogueFileIfNamed(GetModelString("EtcTempPath", "Window"), ".stp");
}

QString CPanel::GetPrintWndTemplate() const
{
    return CatalogueFileIfNamed(GetModelString("EtcTempPath", "PrintWindowName"), ".stp");
}

QString CPanel::GetAlarmWindowTemplate() const
{
    return CatalogueFile(InUserLanguage(GetModelString("EtcTempPath", "AlarmWindowName")), ".stp");
}

QString CPanel::GetScreenPropertyDll() const
{
    return CatalogueFileIfNamed(SeriesOrModelString("TempDLL", "ScreenProperty"), ".dll");
}

QString CPanel::GetSystemTemplateDll() const
{
    return CatalogueFile(GetCommonString("TempDLL", "DLLSysTemp"), ".dll");
}

QString CPanel::GetSoftwareIniPath()
{
    return ProgramPath("software.ini");
}

QString CPanel::GetCommonIniPath()
{
    return ProgramPath("Panel/common.ini");
}

QString CPanel::GetCustomPath()
{
    return ProgramPath("custom.dat");
}

QString CPanel::GetNoteIniPath()
{
    return ProgramPath(CEnvironment::Instance().GetLanguage() + "/Note.ini");
}

QString CPanel::GetSeriesIniPath() const
{
    return SeriesIniPathOf(m_series);
}

// The PC series keeps all its models in the series file, so GetModelInt, GetModelString and
// GetModelSection read that file for them. Previews and system files still lie in the model's own
// folder.
QString CPanel::GetModelIniPath() const
{
    return IsPc() ? GetSeriesIniPath() : ModelFile(m_model + ".ini");
}

QString CPanel::GetPreviewPath(bool turned) const
{
    return ModelFile(turned ? "preview_turned.bmp" : "preview.bmp");
}

QString CPanel::GetSystemFilePath() const
{
    return ModelFile(m_model + ".sys");
}

QString CPanel::GetDriverFilePath(int number) const
{
    return ModelFile(m_model + QString("_Driver_%1.sys").arg(number));
}

// Opens the file at each call, so a changed value is seen at once; a caller that asks very often
// should keep the answer, as the constructor does with the picture layout.
int CPanel::GetModelInt(const QString& section, const QString& key, int fallback) const
{
    return CProfile(GetModelIniPath()).Int(section, key, fallback);
}

QString CPanel::GetModelString(const QString& section, const QString& key, const QString& fallback) const
{
    return CProfile(GetModelIniPath()).String(section, key, fallback);
}

QStringList CPanel::GetModelSection(const QString& section) const
{
    return CProfile(GetModelIniPath()).Lines(section);
}

int CPanel::GetCommonInt(const QString& section, const QString& key, int fallback)
{
    return CProfile(GetCommonIniPath()).Int(section, key, fallback);
}

QString CPanel::GetCommonString(const QString& section, const QString& key, const QString& fallback)
{
    return CProfile(GetCommonIniPath()).String(section, key, fallback);
}

// Only the series and the model are checked, not the file name, which callers build from
// constants, the model or a number. The three values are put in by one arg call, so a "%2" inside
// a name isn't replaced in turn.
QString CPanel::ModelFile(const QString& name) const
{
    if (!IsPlainName(m_series) || !IsPlainName(m_model))
        return {};
    return ProgramPath(QString("Panel/%1/%2/%3").arg(m_series, m_model, name));
}

// A series value wins over the model's. An empty one counts as missing, so a series can't blank
// out what its model names.
QString CPanel::SeriesOrModelString(const QString& section, const QString& key) const
{
    const QString value = CProfile(GetSeriesIniPath()).String(section, key);
    return value.isEmpty() ? GetModelString(section, key) : value;
}
