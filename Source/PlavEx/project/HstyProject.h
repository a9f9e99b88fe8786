#pragma once

#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/project/PicList.h"
#include "PlavEx/project/ProjectSettings.h"
#include "PlavEx/tree/HstyRoot.h"

class CComInfo;
class CComList;
class CHstyPFW;
class CHstyProject;
class CHstyScreen;
class CHstyWindow;
class CMacroFuncList;
class CRingIndex;

/// What the project settings plug-in exports as OnPanelProperty; non-zero when the user confirmed.
using PanelPropertyExport = int(CHstyProject* project, void* unused, void* unusedToo, QWidget* parent);

/// How parts are sized when the panel model changes.
enum class ScaleMode {
    PositionOnly = 0,
    SameSize = 1, ///< nothing moves
    SameRatio = 2,
    SmallRatio = 3, ///< by the smaller of the two factors
    BigRatio = 4,
};

/// An encrypted project can be opened and run, but not edited.
enum class SaveMode { Plain, Encrypted };

/// What the status bar says of a project.
struct ProjectStatus
{
    QString model;
    QString plcPort;
    QString downloadPort;
    QString expandPort;
};

/// The root of a project: the panel model, the settings, and the eighteen fixed lists that hold everything else.
/// CreateProject() in NewProject.h makes one that is ready for use. Every setter records the state when its value
/// changes.
class CHstyProject : public CHstyRoot, public CUnitOwner
{
    Q_DECLARE_TR_FUNCTIONS(CHstyProject)

public:
    enum PropertyId { kName = 1, kAuthor, kRemarks };

    CHstyProject();
    ~CHstyProject() override;

    /// Makes the fixed children, unless they exist.
    void InitChildren();

    // The file.

    /// Fills a new project from its file, after asking for a backup of an old one. False when it failed or the user
    /// declined; the project is then to be discarded. Only a file that is no project at all fails without a message.
    bool Open(const QString& path);
    /// Open() without the questions, and without bringing an old project's system pages up to date.
    bool LoadFromFile(const QString& path);
    bool ImportFromFile(const QString& path) override { return LoadFromFile(path); }
    /// After a failure, of which the user is told, the file is as it was and the project still modified.
    bool Save(const QString& path, SaveMode mode = SaveMode::Plain);
    /// The panel's firmware, the image and the retentive registers in one file. A failure is shown, and leaves no file.
    bool ExportProject(const QString& path);
    bool ExportXml(const QString& path);

    // The panel model.

    const CPanel& GetPanel() const override;
    /// Also takes the model's font and memory sizes. Unless forced, nothing happens when the project has that model.
    void SetPanelModel(const QString& series, const QString& model, bool force);
    /// Converts the project: scales the screens, and takes the system pages of the new model or rotation.
    void ChangePanelModel(const QString& series, const QString& model, bool rotated, ScaleMode mode);
    /// Replaces the system screens, and perhaps windows, by those of the model's template project, if that loads.
    bool LoadSystemTemplate(bool withWindows);
    /// Adds the system pages that the device on the PLC port brings with it.
    void LoadDeviceScreens();
    bool IsRotated() const { return m_settings.rotated && GetPanel().IsSeriesRA20Group(); }
    void SetRotated(bool rotated);
    QSize GetLcdSize() const override { return AsMounted(GetPanel().GetLcdSize()); }
    /// The outer size.
    QSize GetPanelSize() const { return AsMounted(GetPanel().GetPhysicalSize()); }
    const std::vector<ColorRef>& GetColorSource() const { return GetPanel().GetColorSource(); }
    int GetColorCount() const { return GetPanel().GetColorCount(); }
    ProjectStatus GetStatus() const;

    // The settings.

    int GetStartScreen() const override { return m_settings.startScreen; }
    void SetStartScreen(int number) { Change(m_settings.startScreen, number); }
    const UserPasswords& GetUserPasswords() const { return m_settings.passwords; }
    void SetUserPasswords(const UserPasswords& passwords) { Change(m_settings.passwords, passwords); }
    bool GetOptimize() const { return m_settings.optimize; }
    void SetOptimize(bool optimize) { Change(m_settings.optimize, optimize); }
    uint16_t GetScreenSaverLatency() const { return m_settings.screenSaverLatency; }
    void SetScreenSaverLatency(uint16_t minutes) { Change(m_settings.screenSaverLatency, minutes); }
    uint16_t GetScreenSaverValue2() const { return m_settings.screenSaverValue2; }
    void SetScreenSaverValue2(uint16_t minutes) { Change(m_settings.screenSaverValue2, minutes); }
    uint16_t GetScreenSaverScreen() const { return m_settings.screenSaverScreen; }
    void SetScreenSaverScreen(uint16_t number) { Change(m_settings.screenSaverScreen, number); }
    const QString& GetAuthor() const { return m_settings.author; }
    void SetAuthor(const QString& author) { Change(m_settings.author, author); }
    const QString& GetRemarks() const { return m_settings.remarks; }
    void SetRemarks(const QString& remarks) { Change(m_settings.remarks, remarks); }
    const MemorySizes& GetMemorySizes() const override { return m_settings.memory; }
    void SetMemorySizes(const MemorySizes& sizes);
    FontRecord GetDefaultFont() const override { return m_settings.defaultFont; }
    void SetDefaultFont(const FontRecord& font);
    int GetStationTimeout() const { return m_settings.stationTimeout; }
    void SetStationTimeout(int milliseconds) { Change(m_settings.stationTimeout, milliseconds); }
    int GetPrinterPoints() const { return m_settings.printerPoints; }
    void SetPrinterPoints(int points) override { Change(m_settings.printerPoints, points); }
    int GetPrinterVertical() const { return m_settings.printerVertical; }
    void SetPrinterVertical(int direction) { Change(m_settings.printerVertical, direction); }
    int GetPrinterHorizontal() const { return m_settings.printerHorizontal; }
    void SetPrinterHorizontal(int direction) { Change(m_settings.printerHorizontal, direction); }

    // The fixed children, once they exist.

    CPicList& GetUserScreens() const { return GetPicList(ResourceType::UserScreens); }
    CPicList& GetSysScreens() const { return GetPicList(ResourceType::SysScreens); }
    CPicList& GetUserWindows() const { return GetPicList(ResourceType::UserWindows); }
    CPicList& GetSysWindows() const { return GetPicList(ResourceType::SysWindows); }
    CPicList& GetPrintWindows() const { return GetPicList(ResourceType::PrintWindows); }
    CPicList& GetAlarmWindows() const { return GetPicList(ResourceType::AlarmWindows); }
    /// Those six, in that order.
    std::vector<CPicList*> GetPicLists() const;
    /// The rings of records that the parts of the pages keep where their sheets put them.
    CRingIndex& GetRingIndex();
    CComList& GetComList() const;
    CHstyPFW& GetPfw() const;
    CMacroFuncList& GetMacros() const;

    // Pages.

    /// Null when there is none, but the global and the common screen are made when they are first asked for.
    CHstyScreen* GetScreen(int number);
    CHstyWindow* FindWindowByNumber(int number) const;
    std::optional<QSize> GetWindowSize(int number) const override;
    /// The numbers of the model's numeric or text keyboards that the project has.
    std::vector<int> GetKeyboardWindows(bool numeric) const;
    /// A bitmap of every user screen and of every user, print and alarm window.
    bool ExportBitmaps(const QString& folder) const;

    // The global screen, whose parts lie beneath those of every user screen.

    bool IsInGlobalScreen(const CHsty& node) const;
    /// Moves a part node from a user screen to the global screen, or back; false when it is there already.
    bool MoveBetweenLists(CHstyPic& page, CHstyUnit& node, bool toGlobal);
    void DrawPageWithGlobal(const CHstyPic& page, QPainter& painter) const;
    CHstyUnit* HitTestWithGlobal(QPoint point, const CHstyPic& page) const;
    std::vector<CHstyUnit*> CollectWithGlobal(const Rect& area, const CHstyPic& page) const;

    // Ports. GetComList() has the rest.

    CComInfo* GetPort(int index) const;
    CDeviceInfo* GetDevice(int linkIndex) const override;
    int GetFirstDeviceLink() const override;
    /// Gives a port new settings. If it has another device then, the variables and the system pages follow.
    void ApplyPortDeviceChange(int index, const CComInfo& port);
    /// The same for the whole list, where null stands for an unused port.
    void SetPorts(const std::vector<CHstyPtr<CComInfo>>& ports);
    void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr);
    bool CanRunOnline() const;

    // The panel image.

    /// The image fills, with the system block that follows it, whole sectors. Raises CArchiveException for what an
    /// image can't hold.
    QByteArray BuildImage(CDownContext& context, int sectorSize);
    /// The image between its checksum and its padding.
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;
    void FillSystemBlock(SystemBlock& block) const override;

    CHsty& GetRootNode() override { return *this; }
    CHstyPtr<CPartNode> CreatePartNode() override { return MakeNode<CHstyUnit>(this); }
    void ConvertToPanelColors(QImage& picture) const override { GetPanel().ConvertBitmapColors(picture); }
    CHstyPtr<> CreateNew(CHstyRoot* /*owner*/) const override { return MakeNode<CHstyProject>(); }
    std::vector<CHstyNode*> GetTreeChildren() const override;
    void FillPropertyGrid(PropertyGrid& grid) override;
    void OnPropertyChanged(int id, const QVariant& value) override;
    /// The dialog of the settings plug-in.
    bool ShowPropertyDialog() override;
    /// The tree makes the double click one undoable step, and names it.
    bool Activate() override { return ShowPropertyDialog(); }
    void Assign(const CHsty& source) override;
    bool Serialize(CTArchive& ar) override;

protected:
    void OnStateChanged(const CHsty& previous, StateChange change) override;

private:
    friend class COldProjectReader;

    static bool CheckFileBeforeOpen(const QString& path);
    void AfterLoad();
    void WriteExportFile(CTArchive& ar);

    template <class T>
    bool Change(T& field, const T& value)
    {
        if (field == value)
            return false;
        RecordState();
        field = value;
        return true;
    }

    CPicList& GetPicList(ResourceType type) const { return static_cast<CPicList&>(*GetFixedChild(type)); }
    /// The global screen if it exists and lies beneath `page`.
    const CHstyPic* FindGlobalScreenUnder(const CHstyPic& page) const;
    QSize AsMounted(QSize size) const { return IsRotated() ? size.transposed() : size; }
    void ReplacePanel(std::shared_ptr<const CPanel> panel);
    void LimitPanelRegisters();
    void UpdateDefaultFont();
    /// Forgets everything that was rendered for the panel.
    void InvalidateDownload();
    void FollowDevices(const std::vector<int>& changedLinks);

    /// Shared with the undo states.
    std::shared_ptr<const CPanel> m_panel;
    ProjectSettings m_settings;
    uint32_t m_fileVersion = kSchemaVersion;
    std::unique_ptr<CRingIndex> m_ringIndex;
};

/// The project of a page, a page list or a part node.
inline CHstyProject& ProjectOf(const CHsty& node)
{
    return static_cast<CHstyProject&>(*node.GetOwner());
}

/// The project of a part.
inline CHstyProject& ProjectOf(const CUnit& part)
{
    return dynamic_cast<CHstyProject&>(part.GetOwner());
}

/// The project that is open in the editor, for pages and plug-ins that have no part to ask; null when there is none.
CHstyProject* GetActiveProject();
/// A project that is destroyed ceases to be the active one by itself.
void SetActiveProject(CHstyProject* project);
