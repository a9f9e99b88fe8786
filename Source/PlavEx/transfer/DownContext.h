#pragma once

#include "PlavEx/transfer/ComSettings.h"
#include "PlavEx/tree/ResRef.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class CCodeBuilder;
class CComInfo;
class CComList;
class CFrameList;
class CHsty;
class CHstyDownRes;
class CPanel;
class CTArchive;
class CXDataManager;

/// What an image is for.
enum class DownKind { Panel = 1, OfflineSimulation = 2, OnlineSimulation = 3 };

/// The fonts or the pictures of an image, in the order in which its parts first asked for them.
class CDownResources
{
public:
    /// The resource's index, which it gets now if it is new; -1 for a reference that leads nowhere.
    int IndexOf(const CResRef& reference);
    const std::vector<CHstyDownRes*>& Items() const { return m_items; }
    int GetCount() const { return int(m_items.size()); }

private:
    std::vector<CHstyDownRes*> m_items;
    /// They keep the resources alive, since a part may write with a reference that it doesn't hold on to.
    std::vector<CResRef> m_references;
    QHash<const CHstyDownRes*, int> m_indexes;
};

/// One value of a part's record as it was written, and where it lies. Tests compare them with what the runtime reads.
struct WrittenField
{
    enum class Kind : uint8_t { Number, Coordinate, Color, Link, Text };

    qsizetype begin = 0;
    qsizetype end = 0;
    Kind kind = Kind::Number;
    int64_t value = 0;           ///< A number as it was stored, a colour as a ColorRef, a text's length in bytes.
    const void* field = nullptr; ///< The member that it came from, when it came from one.
};

/// Travels through the writing of one image: says what the image is for, and collects what its parts use. The project
/// must not change while the context lives, since the node lists don't own their nodes.
class CDownContext
{
public:
    explicit CDownContext(DownKind kind);
    ~CDownContext();
    Q_DISABLE_COPY_MOVE(CDownContext)

    DownKind GetKind() const { return m_kind; }
    bool IsSimulatorBuild() const { return m_kind != DownKind::Panel; }
    bool IsOnlineSimulation() const { return m_kind == DownKind::OnlineSimulation; }
    bool NeedsCommFrames() const { return m_kind != DownKind::OfflineSimulation; }

    // Set by whoever asks for the image.
    /// A panel image is to carry the project's source, which the password may protect.
    bool carriesSource = false;
    std::optional<uint32_t> uploadPassword;
    /// When set, every field that a part's record holds is noted here.
    std::vector<WrittenField>* writtenFields = nullptr;
    void SetPanelCapacity(int bytes) { m_capacity = bytes; }
    int GetPanelCapacity() const { return m_capacity; }
    /// The base offset is added to every position that goes into an offset table.
    void SetPanelParam(uint32_t baseOffset) { m_baseOffset = baseOffset; }
    uint32_t GetBaseOffset() const { return m_baseOffset; }
    /// What an offset table holds for the next byte that is written.
    uint32_t OffsetOfEnd(const CTArchive& ar) const;

    // Set by the image writer.
    const CPanel* panel = nullptr;
    qsizetype pfwWordsPosition = 0;
    /// The first PSW and PFW words not yet handed out to sampling parts: they start as PSW_Visible and PFW_Number.
    int pswUsed = -1;
    int pfwUsed = -1;
    /// A history ring that the download placed: from where to where. Event exports that name it follow it.
    struct MovedRing
    {
        uint8_t objectType;
        int64_t from;
        int64_t to;
    };
    std::vector<MovedRing> movedHistories;

    // Set by the parts.
    /// What the image leaves out of the project without refusing it, one line each for the user.
    QStringList notices;
    bool hasPrintPart = false;
    bool hasFileDownload = false;
    /// The targets of jumps and window calls; system pages go into the image only when they are among them.
    std::set<int> requiredScreens;
    std::set<int> requiredWindows;

    int GetMapIndex(const CResRef& downMap) { return m_pictures.IndexOf(downMap); }
    int GetFontIndex(const CResRef& font) { return m_fonts.IndexOf(font); }
    const CDownResources& GetPictures() const { return m_pictures; }
    const CDownResources& GetFonts() const { return m_fonts; }
    /// A section: each resource's table entry and offset, then the bodies.
    void WriteObjectsWithOffsets(CTArchive& ar, const CDownResources& resources);

    /// Part nodes that the common screen runs on behalf of other pages.
    std::vector<CHsty*>& GetAttachedNodeList() { return m_attachedNodes; }
    std::vector<CHsty*>& GetSystemScreenPartList() { return m_systemScreenParts; }

    /// The data bases that the parts log into; made on first use.
    CXDataManager& GetXDataManager();

    /// Holds the compiled code parts; made on first use.
    CCodeBuilder& GetCodeBuilder();
    bool HasCodeParts() const { return m_codeBuilder != nullptr; }

    /// Starts the frame list of the page that is about to be written.
    CFrameList& CreateFrameList(const CComList& ports);
    /// Null outside a page.
    CFrameList* GetFrameList() const { return m_frameList.get(); }
    void DeleteFrameList();

    // Set by the port list.
    MultiPanelRole multiPanelRole = MultiPanelRole::Single;
    QString multiPanelStations;
    /// Null stands for an empty entry of the port list.
    void AddPort(CComInfo* port) { m_ports.push_back(port); }
    int GetPortCount() const { return int(m_ports.size()); }
    /// The communication section.
    void WritePortsWithOffsets(CTArchive& ar);

private:
    DownKind m_kind;
    int m_capacity = -1;
    uint32_t m_baseOffset = 0;
    CDownResources m_pictures;
    CDownResources m_fonts;
    std::vector<CHsty*> m_attachedNodes;
    std::vector<CHsty*> m_systemScreenParts;
    std::unique_ptr<CXDataManager> m_dataManager;
    std::unique_ptr<CCodeBuilder> m_codeBuilder;
    std::unique_ptr<CFrameList> m_frameList;
    std::vector<CComInfo*> m_ports;
};
