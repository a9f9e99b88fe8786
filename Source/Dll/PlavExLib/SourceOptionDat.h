#pragma once

#include <QString>

#include <cstdint>

/// The editor's settings for this user, in option.dat of the user's data folder. Every call goes to the file; the
/// setters answer whether it could be written.
class CSourceOptionDat
{
public:
    struct PanelChoice
    {
        QString series;
        QString model;
    };

    struct DeviceChoice
    {
        QString device;
        QString downItem;
    };

    static CSourceOptionDat& Instance();
    Q_DISABLE_COPY_MOVE(CSourceOptionDat)

    static QString GetPlavenorDataPath();
    QString GetOptionPath() const { return m_path; }

    /// Creates a folder and those above it.
    static bool CreateDir(const QString& path);

    /// 0 for the plain editor; higher levels offer more commands.
    int GetUserMode() const { return ReadInt("software", "usermode", 0); }
    bool SetUserMode(int value) { return WriteInt("software", "usermode", value); }

    /// The last count and screen choice of the replace-variables dialog.
    int GetReplaceVarCount() const { return ReadInt("software", "ReplaceObjNum", 1); }
    bool SetReplaceVarCount(int value) { return WriteInt("software", "ReplaceObjNum", value); }
    int GetReplacePic() const { return ReadInt("software", "ReplaceObjScreen", 0); }
    bool SetReplacePic(int value) { return WriteInt("software", "ReplaceObjScreen", value); }

    /// Whether closing the macro editor builds the macros.
    bool GetMarcoExitBuild() const { return ReadInt("software", "MacroExitBuild", 0) != 0; }
    bool SetMarcoExitBuild(bool on) { return WriteInt("software", "MacroExitBuild", on); }

    /// The spacing that parts snap to, and that of the drawn grid.
    int GetGridRadio() const { return ReadInt("option", "GridRadio", 10); }
    bool SetGridRadio(int value) { return WriteInt("option", "GridRadio", value); }
    int GetDrawRadio() const { return ReadInt("option", "DrawGridRadio", 10); }
    bool SetDrawRadio(int value) { return WriteInt("option", "DrawGridRadio", value); }

    /// The zoom of a newly opened screen, in percent.
    int GetDefaultViewRatio() const { return ReadInt("option", "ViewRatio", 100); }
    bool SetDefaultViewRatio(int value) { return WriteInt("option", "ViewRatio", value); }

    bool GetIsGrid() const { return ReadInt("Option", "Grid", 1) != 0; }
    bool SetIsGrid(bool on) { return WriteInt("Option", "Grid", on); }

    /// The period of the timed save; below 1 is off.
    int GetSavePeriod() const { return ReadInt("UserMode", "savePeriod", 0); }
    bool SetSavePeriod(int value) { return WriteInt("UserMode", "savePeriod", value); }

    bool GetIncreDown() const { return ReadInt("Option", "IncreDown", 0) == 1; }
    bool SetIncreDown(bool on) { return WriteInt("Option", "IncreDown", on); }
    bool GetFullDown() const { return ReadInt("Option", "FullDown", 0) != 0; }
    bool SetFullDown(bool on) { return WriteInt("Option", "FullDown", on); }

    bool GetShowRegisterInfo() const { return ReadInt("Option", "ShowRegister", 1) == 1; }
    bool SetShowRegisterInfo(bool on) { return WriteInt("Option", "ShowRegister", on); }

    /// The spacing of batch copies.
    int GetDefaultUnitRowSpace() const { return ReadInt("Option", "UnitRowSpace", 5); }
    bool SetDefaultUnitRowSpace(int value) { return WriteInt("Option", "UnitRowSpace", value); }
    int GetDefaultUnitColSpace() const { return ReadInt("Option", "UnitColSpace", 5); }
    bool SetDefaultUnitColSpace(int value) { return WriteInt("Option", "UnitColSpace", value); }

    /// Whether project files are protected, and by which number. The number is not kept in the clear.
    bool GetPlwNeedPassword() const { return ReadInt("Option", "PlwNeedPassword", 0) != 0; }
    bool SetPlwNeedPassword(bool on) { return WriteInt("Option", "PlwNeedPassword", on); }
    std::uint32_t GetPlwPassword() const;
    bool SetPlwPassword(std::uint32_t password);

    /// The serial port for transfers.
    QString GetDefaultCom() const { return ReadString("Option", "DefaultCom"); }
    bool SetDefaultCom(const QString& port) { return WriteString("Option", "DefaultCom", port); }

    /// What was last chosen in the new-project wizard.
    PanelChoice GetPanel() const;
    bool SetPanel(const QString& series, const QString& model);
    DeviceChoice GetDevice() const;
    bool SetDevice(const QString& device, const QString& downItem);

    /// For keys that others keep in the same file.
    int ReadInt(const QString& section, const QString& key, int fallback = 0) const;
    bool WriteInt(const QString& section, const QString& key, int value);
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool WriteString(const QString& section, const QString& key, const QString& text);

private:
    CSourceOptionDat();

    QString m_path;
};
