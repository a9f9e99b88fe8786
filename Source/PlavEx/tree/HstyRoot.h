#pragma once

#include "PlavEx/tree/HstyNode.h"
#include "PlavEx/tree/HstyObserver.h"
#include "PlavEx/tree/ResRef.h"

#include <QSize>

#include <algorithm>
#include <array>
#include <map>

class CResList;
class QImage;

/// PFW0 to PFW255, in which the panel keeps its settings.
using SystemBlock = std::array<uint16_t, 256>;

/// What every node needs of its project: the history, the observers and the resource lists. It is its own owner.
///
/// Keep a project on the stack or in a std::unique_ptr, not in a CHstyPtr: its own history holds shares of it.
class CHstyRoot : public CHstyNode
{
public:
    CHstyRoot();
    ~CHstyRoot() override;

    /// The count of the latest change of any node of the project (CHsty::NoteChange).
    uint64_t GetLastChange() const { return m_lastChange; }
    /// The count of the latest change before the outermost open undo scope began; none while no scope is open. What
    /// changed since may still be changing.
    std::optional<uint64_t> GetChangeBeforeOpenScope() const;

    void CreateUndoManager();
    /// Drops the undo manager, and with it every undo state.
    void ClearAuxObject();

    void AddObserver(CHstyObserver& observer) { m_observers.push_back(&observer); }
    void RemoveObserver(CHstyObserver& observer) { std::erase(m_observers, &observer); }
    template <class Event, class... Arguments>
    void Notify(Event event, Arguments&... arguments)
    {
        // Observers come and go while they are told, as the view of a deleted page does.
        for (CHstyObserver* observer : std::vector(m_observers)) {
            if (std::ranges::count(m_observers, observer))
                (observer->*event)(arguments...);
        }
    }
    void SetNodeEditor(CNodeEditor* editor) { m_editor = editor; }
    CNodeEditor* GetNodeEditor() const { return m_editor; }

    /// Whether the project came from an encrypted file, which locks it against editing.
    bool WasEncrypted() const { return m_wasEncrypted; }
    void SetWasEncrypted(bool encrypted) { m_wasEncrypted = encrypted; }

    CHsty* GetFixedChild(ResourceType type) const { return GetChildAt(int(type)); }
    /// None when the fixed child is no resource list.
    CResList* GetResList(ResourceType type) const;
    /// Forgets which resources were marked as used.
    void ResetResourceUsage();

    /// Adds the resource to the list of the type, unless that holds an equal one. The reference is invalid when the
    /// list holds resources of another class.
    CResRef RefResource(ResourceType type, CHstyPtr<CHstyRes> resource);
    /// The same for a picture, in one of the four lists of source pictures.
    CResRef RefPicture(ResourceType type, const QImage& picture);
    /// A view of a source picture: turned by `rotation` degrees, then stretched to `size` or tiled over it.
    CResRef RefViewMap(const CResRef& source, QSize size, bool stretched, int rotation);

    /// Reduces a picture to the colours that the panel can show.
    virtual void ConvertToPanelColors(QImage& /*picture*/) const {}
    virtual void FillSystemBlock(SystemBlock& /*block*/) const {}

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override;
    CHstyPtr<> CreateChild(CHstyRoot* /*owner*/) const override { return nullptr; }
    QString GetTypeName() const override { return QStringLiteral("Project"); }
    TreeImage GetImageIndex() const override { return TreeImage::Project; }
    std::vector<TreeCommand> GetTreeMenuCommands() const override { return {TreeCommand::Property}; }
    /// Loads the project's own record, and then the fixed children, which must exist, by position.
    bool LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell) override;

private:
    friend class CHsty;
    friend class CRefCount;

    std::unique_ptr<CUndoManager> m_undoManager;
    std::vector<CHstyObserver*> m_observers;
    CNodeEditor* m_editor = nullptr;
    std::map<std::pair<ResourceType, int>, CRefCount*> m_refCounts;
    bool m_wasEncrypted = false;
    uint64_t m_lastChange = 0;
};
