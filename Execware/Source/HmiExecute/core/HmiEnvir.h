#pragma once

#include "HmiExecute/core/Communication.h"
#include "HmiExecute/core/HmiFont.h"
#include "HmiExecute/core/PanelFormat.h"
#include "HmiExecute/core/Register.h"

#include <map>

namespace kestrum {

class CBlockExports;
class CDataBases;
class CHmiPic;
class CRetentiveFile;
class CRunData;
class CUnitFactory;

/// Where the runtime finds things.
struct Folders
{
    QString data;    ///< The user's: RunData.vom, PFW.dat, Operate.log.
    QString runtime; ///< The program's: panel descriptions, drivers, and the project of a package.
};

/// The loaded project: its registers, fonts, pictures, pages and ports.
class CHmiEnvir
{
public:
    /// Throws CLoadError.
    CHmiEnvir(const Folders& folders, const CUnitFactory& factory, const CommunicationFactory& makePorts,
              COperateLog& log, std::function<void(const QString&)> showError);
    ~CHmiEnvir();

    const Folders& GetFolders() const { return m_folders; }
    bool IsOnline() const;
    const CPanelFormat& Panel() const { return *m_panel; }

    /// As the project sees it, which may be rotated.
    QSize LcdSize() const { return m_lcdSize; }

    Registers& Regs() { return m_registers; }
    CRetentiveFile& Retentive() const { return *m_retentive; }
    ICommunication& Ports() const { return *m_ports; }
    CDataBases& DataBases() const { return *m_dataBases; }
    CBlockExports& Exports() const { return *m_exports; }
    COperateLog& Log() const { return m_log; }

    /// Null for an index that names none.
    const CHmiFont* GetFont(int index) const;

    /// In Format_RGB32; a null image for a number that names none. Decoded when first asked for.
    const QImage& GetImage(int number);

    /// Which of a part's entries, one for each text language, is to be shown; `count` is at least 1.
    size_t LanguageEntry(size_t count) const;

    CHmiPic* FindScreen(int number) const;
    CHmiPic* FindWindowPic(int number) const;

    /// The screen named by PFW1, else the first that can be shown.
    CHmiPic& StartScreen() const;

private:
    struct Picture
    {
        uint32_t position = 0;
        std::optional<QImage> decoded;
    };
    using Pages = std::map<int, std::unique_ptr<CHmiPic>>;

    void LoadImage(const CUnitFactory& factory);
    void LoadPages(CByteReader table, int count, const CUnitFactory& factory, Pages& pages);
    void SetUpRegisters(size_t pfwWords);

    const Folders m_folders;
    COperateLog& m_log;
    std::unique_ptr<CRunData> m_data;
    std::optional<CPanelFormat> m_panel;
    QSize m_lcdSize;
    std::unique_ptr<CRetentiveFile> m_retentive;
    Registers m_registers;
    std::unique_ptr<ICommunication> m_ports;
    std::unique_ptr<CDataBases> m_dataBases;
    std::unique_ptr<CBlockExports> m_exports;
    std::vector<CHmiFont> m_fonts;
    std::vector<Picture> m_pictures;
    Pages m_screens;
    Pages m_windows;
};

} // namespace kestrum
