#pragma once

#include "Platform/Rect.h"
#include "PlavEx/project/HstyUnit.h"

#include <memory>
#include <vector>

class CFocusBase;
class CHstyProject;
class CTrackerBase;
struct InsertTool;

using UnitNodes = std::vector<CHstyUnit*>;

/// Moves the registers that a new part's template gives in the panel's own bits and words to the project's first
/// device, as the tools place it; rings, clock words and other system registers stay in the panel.
void StartOnTheFirstDevice(CUnit& part, const CHstyProject& project);

/// The editing state of one view: its active tool, and the selected parts in the order in which they were selected.
class CCmdTool
{
public:
    struct tagSelUnit
    {
        CHstyPtr<CHstyUnit> node;
        CUnit* sub = nullptr;

        /// Null once an edit or an undo has replaced the sub-part.
        CUnit* SubPart() const;
        CUnit& Part() const { return SubPart() ? *sub : *node->GetPart(); }
    };

    CCmdTool();
    ~CCmdTool();

    /// Null is the selection tool.
    void SetTool(const InsertTool* tool) { m_tool = tool; }
    bool IsTool(const InsertTool* tool) const { return m_tool == tool; }
    bool IsInsertTool() const { return m_tool != nullptr; }
    /// A node with the active tool's part, or none after a message. Either way the selection tool is active afterwards.
    CHstyPtr<CHstyUnit> CreateUnit(CHstyProject& project);

    const std::vector<tagSelUnit>& GetSelection() const { return m_selection; }
    bool HasSelection() const { return !m_selection.empty(); }
    int GetSelCount() const { return int(m_selection.size()); }
    /// Whether no sub-part is selected.
    bool IsTopLevel() const;
    UnitNodes GetNodes() const;
    /// Null unless the selection is top-level.
    CHstyUnit* GetFirstNode() const;
    QString GetFirstName() const;
    QPoint GetFirstPosition() const;
    Rect GetSelectionRect() const;
    /// The rectangle that a selected sub-part must stay in.
    std::optional<Rect> GetSubPartBounds() const;

    void ClearSelection() { m_selection.clear(); }
    void SelectList(const UnitNodes& nodes);
    void ToggleSelect(CHstyUnit& node);
    void Deselect(const CHsty& node);
    /// Narrows the selection to the member of a selected part that lies under the point, if there is one.
    bool SelectSubPartAt(QPoint point);
    /// Where each selected member stands, as the indices of the children down from its part.
    using SubPartPlaces = std::vector<std::vector<size_t>>;
    SubPartPlaces GetSubPartPlaces() const;
    /// Lets go of every selected member that no longer stands where it stood: a member built anew elsewhere in the
    /// part can take the memory of an old one, and would pass for it.
    void ForgetMovedSubParts(const SubPartPlaces& places);

    bool HitSelection(QPoint point) const;
    /// A handle or a body; with several parts selected always a body. It lives until the next call.
    const CFocusBase* HitHandles(QPoint point);
    void DrawHandles(QPainter& painter) const;

    std::unique_ptr<CTrackerBase> CreateSelectionTracker() const;
    void ApplyTracker(const CTrackerBase& tracker);

private:
    const InsertTool* m_tool = nullptr;
    std::vector<tagSelUnit> m_selection;
    std::unique_ptr<CFocusBase> m_hitHandles;
};
