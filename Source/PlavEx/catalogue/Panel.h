#pragma once

#include "Platform/Color.h"
#include "Platform/FontRecord.h"
#include "PlavEx/catalogue/PortParameters.h"

#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

class CColorTable;
class CTArchive;
class QImage;

/// The sizes of a panel's register areas.
struct MemorySizes
{
    int32_t pfwNumber = 0;
    int32_t pswVisible = 0;
    int32_t pswInvisible = 0;
    int32_t cacheNumber = 0;
    int32_t psbSize = 0;

    bool operator==(const MemorySizes&) const = default;
};

/// Where a panel keeps its macro library; -1 for what the model doesn't say.
struct MacroMemory
{
    int codeBase;
    int codeMaxSize;
    int ramBase;
    int ramSize;
    int callbackTableBase;
};

/// A function that a function key or a function field can be given.
struct PanelFunction
{
    QString name;
    /// The number of its template, as in "TempName<number>".
    int number;
};

/// The layouts of one-bit pictures.
enum class PictureDataType { Rows = 0, Columns = 1 };

/// One panel model, as the catalogue beside the program describes it. The geometry and the colours are read once;
/// every other answer comes from the files as they are when it is asked for.
class CPanel
{
public:
    CPanel(const QString& series, const QString& model);
    ~CPanel();
    Q_DISABLE_COPY_MOVE(CPanel)

    /// The project from which a new project of the model starts.
    static QString GetTemplateProjectPath(const QString& series, const QString& model, bool vertical);

    const QString& GetSeriesName() const { return m_series; }
    const QString& GetModelName() const { return m_model; }
    QString GetModelDisplayName() const;
    bool IsModel(const QString& series, const QString& model) const;
    int GetModelCode() const;

    QSize GetLcdSize() const { return m_lcdSize; }
    QSize GetPhysicalSize() const { return m_physicalSize; }
    QSize GetWindowSpace() const { return m_windowSpace; }
    QSize GetMarginSpace() const { return m_marginSpace; }

    // Series.
    bool IsPc() const { return IsSeries(u"PC"); }
    bool IsSeriesRB20() const { return IsSeries(u"RB20"); }
    bool IsSeriesRC20() const { return IsSeries(u"RC20"); }
    bool IsSeriesRF20() const { return IsSeries(u"RF20"); }
    bool IsSeriesRH20() const { return IsSeries(u"RH20"); }
    bool IsSeriesRJ20() const { return IsSeries(u"RJ20"); }
    bool IsSeriesRK20() const { return IsSeries(u"RK20"); }
    bool IsSeriesRL20() const { return IsSeries(u"RL20"); }
    bool IsSeriesRM20() const { return IsSeries(u"RM20"); }
    bool IsSeriesRQ20() const { return IsSeries(u"RQ20"); }
    /// The series whose display can be rotated.
    bool IsSeriesRA20Group() const;
    bool IsFamilyA() const { return IsSeriesRJ20(); }
    /// The panels with membrane keys.
    bool IsFamilyB() const;
    bool IsStandardFamily() const { return !IsFamilyA() && !IsFamilyB(); }
    /// Whether a project of the other series can be converted to this panel.
    bool IsCompatibleModel(const QString& series) const;
    bool IsSeriesRemoved() const;

    // Features.
    bool CanSimulate() const;
    bool ChecksDhcp() const;
    bool HasUsbDriverLink() const;
    bool SupportsCad() const;
    bool SupportsCloseMachine() const;
    bool SupportsExpandCom() const;
    bool SupportsExportProject() const;
    bool SupportsMacro() const;
    bool SupportsTcp() const;
    int GetDownLoadMode() const;
    int GetDriverCodeLength() const;
    int GetObjectCount() const;
    MemorySizes GetMemorySizes() const;
    MacroMemory GetMacroMemory() const;
    /// For a port name such as "Com1".
    SerialPara GetSerialDefaults(const QString& portName) const;
    FontRecord GetSystemFont() const;
    std::vector<PanelFunction> GetFunctionList() const;
    /// The window numbers of the keyboards.
    std::vector<int> GetNumKeyboards() const;
    std::vector<int> GetAscKeyboards() const;
    /// The names of the physical keys.
    const QStringList& GetKeyCodeTable() const;
    /// The editor's list of all key names; a key code is a position in it.
    static QStringList GetKeyCodes();
    /// The length of that list for a name that it lacks.
    static int GetCodeOfKey(const QString& name);
    /// Where the key stands among this panel's; -1 if the panel hasn't got it.
    int FindKeyOfCode(int code) const;
    QString GetKeyCodeText(const QString& key) const;

    // Colours.
    /// The nearest colour that the panel can show.
    [[nodiscard]] ColorRef ConvertColorRef(ColorRef color) const;
    /// The panel's nearest colour to the complement.
    [[nodiscard]] ColorRef NearestColor(ColorRef color) const;
    /// Brings a picture to the panel's colours; false for an empty one.
    bool ConvertBitmapColors(QImage& bitmap) const;
    int GetColorBits() const;
    int GetColorCount() const;
    /// The palette.
    const std::vector<ColorRef>& GetColorSource() const;

    // The image.
    void WriteCoord(CTArchive& ar, int value) const;
    /// The coordinates that the panel reads back as they were written, which hold every page and window: a panel of
    /// 16-bit coordinates takes any of bits 12 to 14 for a sign.
    std::pair<int, int> GetCoordRange() const;
    void WriteColor(CTArchive& ar, ColorRef color) const;
    int GetPictureByteSize(int width, int height) const;
    void WritePictureData(const QImage& bitmap, CTArchive& ar) const;
    PictureDataType GetImagePictureDataType() const { return m_pictureDataType; }

    // Templates and plug-ins.
    /// For a key such as "TempName30"; empty when the catalogue has none.
    QString GetUnitTemplate(const QString& key) const;
    QString GetXyCurveTemplate(const QString& key) const;
    QString GetScreenTemplate() const;
    QString GetWndTemplate() const;
    QString GetPrintWndTemplate() const;
    QString GetAlarmWindowTemplate() const;
    QString GetScreenPropertyDll() const;
    QString GetSystemTemplateDll() const;

    // The files. A series or model name that would lead out of the catalogue gives an empty path.
    static QString GetSoftwareIniPath();
    static QString GetCommonIniPath();
    static QString GetCustomPath();
    static QString GetNoteIniPath();
    QString GetSeriesIniPath() const;
    QString GetModelIniPath() const;
    /// The picture of the panel that the new-project wizard shows, standing upright when it is turned.
    QString GetPreviewPath(bool turned = false) const;
    QString GetSystemFilePath() const;
    QString GetDriverFilePath(int number) const;

    int GetModelInt(const QString& section, const QString& key, int fallback = 0) const;
    QString GetModelString(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// The section's lines as they are written.
    QStringList GetModelSection(const QString& section) const;
    static int GetCommonInt(const QString& section, const QString& key, int fallback = 0);
    static QString GetCommonString(const QString& section, const QString& key, const QString& fallback = {});

private:
    bool IsSeries(QStringView series) const { return m_series.compare(series, Qt::CaseInsensitive) == 0; }
    QString ModelFile(const QString& name) const;
    QString SeriesOrModelString(const QString& section, const QString& key) const;

    QString m_series;
    QString m_model;
    QSize m_lcdSize;
    QSize m_physicalSize;
    int m_coordLength = 0;
    QSize m_windowSpace;
    QSize m_marginSpace;
    mutable QStringList m_keyCodes;
    std::unique_ptr<CColorTable> m_colorTable;
    bool m_redIsLow = false;
    /// Kept, since it is asked for every glyph of a font.
    PictureDataType m_pictureDataType = PictureDataType::Rows;
};
