// How the view answers the mouse and the keyboard.

#include "PlavEx/editing/ChildView.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/editing/Arranging.h"
#include "PlavEx/editing/PartEditing.h"
#include "PlavEx/parts/tracking/FocusBase.h"
#include "PlavEx/parts/tracking/TrackerRect.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QCursor>
#include <QMouseEvent>

namespace {

/// 0 while the grid is off.
int SnapSpacing()
{
    const CSourceOptionDat& options = CSourceOptionDat::Instance();
    return options.GetIsGrid() ? std::max(0, options.GetGridRadio()) : 0;
}

QPoint SnappedToGrid(QPoint point, QSize bound)
{
    const int spacing = SnapSpacing();
    const auto snap = [spacing](int value, int limit) {
        // Rounds to the nearest grid line: with spacing 10, 14 becomes 10 and 15 becomes 20. The
        // limit wins over the grid, so 798 in a width of 795 ends at 795.
        return std::clamp((value + spacing / 2) / spacing * spacing, 0, limit);
    };
    // With the grid off the spacing is 0, and the lambda would divide by it.
    return spacing ? QPoint(snap(point.x(), bound.width()), snap(point.y(), bound.height())) : point;
}

} // namespace

void CChildView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = ToLogical(event->pos());
    if (event->button() == Qt::RightButton) {
        m_skipContextMenu = IsTracking();
        // A right press outside the selection first selects what lies there, so the menu applies
        // to it; inside, a multiple selection stays whole.
        if (IsTracking())
            CancelGesture();
        else if (!m_tool.HitSelection(point))
            SelectAt(point, false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    // If no tracker comes of this, the press goes on below as an ordinary selection.
    if (m_tool.IsInsertTool() && !IsTracking())
        BeginInsert(point);
    if (IsTracking()) {
        Feed(&CTrackerBase::MousePress, point);
        return;
    }

    const bool toggle = event->modifiers().testFlag(Qt::ShiftModifier);
    // A press on the handles of the selection leaves it as it is, so that several parts can be
    // dragged together.
    m_pressedSelection = !toggle && m_tool.HitHandles(point);
    if (!m_pressedSelection)
        SelectAt(point, toggle);
    // Asked again because SelectAt may have changed the selection. The result belongs to the tool
    // and lasts only until the next HitHandles call.
    if (const CFocusBase* hit = m_tool.HitHandles(point))
        BeginDrag(point, *hit);
    else if (!toggle || !m_project.HitTestWithGlobal(point, *m_node))
        BeginRubberBand(point);
}

void CChildView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = ToLogical(event->pos());
    if (IsTracking()) {
        Feed(&CTrackerBase::MouseMove, point);
    } else if (m_tool.IsInsertTool()) {
        // Placing starts on hover, before any button is pressed.
        BeginInsert(point);
    } else {
        const CFocusBase* hit = m_tool.HitHandles(point);
        setCursor(hit ? hit->GetCursor() : Qt::ArrowCursor);
    }

    ShowPosition(point);
}

void CChildView::ShowPosition(QPoint pointer)
{
    const QPoint shown = m_tool.HasSelection() && !IsTracking() ? m_tool.GetFirstPosition() : pointer;
    emit CursorTextChanged(QStringLiteral("X : %1, Y : %2").arg(shown.x()).arg(shown.y()));
}

void CChildView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsTracking())
        Feed(&CTrackerBase::MouseRelease, ToLogical(event->pos()));
}

void CChildView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = ToLogical(event->pos());
    // Qt sends a double click in place of the second press, so one that meets neither a gesture
    // nor the selection is treated as a press; otherwise quick clicks would be lost.
    if (event->button() == Qt::LeftButton && IsTracking())
        Feed(&CTrackerBase::MouseDoubleClick, point);
    else if (event->button() == Qt::LeftButton && m_tool.HitSelection(point))
        EditProperties();
    else
        mousePressEvent(event);
}

void CChildView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is the frame's to show, unless the button was pressed to cancel a gesture.
    if (!std::exchange(m_skipContextMenu, false) && !IsTracking())
        emit customContextMenuRequested(event->pos());
}

void CChildView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        DropTool();
    // Nudging or deleting during a gesture would change parts beneath a tracker and a bitmap made
    // from their old state.
    if (IsTracking())
        return;

    switch (event->key()) {
    case Qt::Key_Left: Nudge(*this, Qt::LeftEdge); break;
    case Qt::Key_Right: Nudge(*this, Qt::RightEdge); break;
    case Qt::Key_Up: Nudge(*this, Qt::TopEdge); break;
    case Qt::Key_Down: Nudge(*this, Qt::BottomEdge); break;
    case Qt::Key_Delete: DeleteSelection(*this); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // A nudged part is shown where it went, though the mouse stays still.
    ShowPosition(ToLogical(mapFromGlobal(QCursor::pos())));
}

void CChildView::focusInEvent(QFocusEvent* event)
{
    // The focus that comes back with the window, after a dialog that the view opened has closed, arrives only after
    // the view has shown the dialog's outcome in the property pane; the view had the focus all along.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        emit Focused();
}

void CChildView::focusOutEvent(QFocusEvent*)
{
    CancelGesture();
}

void CChildView::SelectAt(QPoint point, bool toggle)
{
    CHstyUnit* node = m_project.HitTestWithGlobal(point, *m_node);
    if (node && toggle) {
        m_tool.ToggleSelect(*node);
        Select(m_tool.GetNodes());
    } else {
        // Over empty ground the node is null, which clears the selection, with Shift held too.
        Select({node});
    }
}

void CChildView::BeginInsert(QPoint point)
{
    // Must come before CreateUnit, which uses up the tool: a pointer still in the margin would
    // otherwise spend it.
    if (!m_node->GetBounds().Contains(point))
        return;
    m_inserted = m_tool.CreateUnit(m_project);
    std::unique_ptr<CTrackerBase> tracker = m_inserted ? m_inserted->GetPart()->CreateTracker() : nullptr;
    if (!tracker)
        return;
    tracker->SetLimits(m_node->GetBounds());
    tracker->SetGrid(SnapSpacing());
    if (m_inserted->GetPart()->HasKind())
        tracker->SetMoveMode(true);
    tracker->TrackFrom(SnappedToGrid(point, m_node->GetSize()), false);
    // Hovering alone gives no focus, and the view needs it for Escape to arrive and for a later
    // loss of focus to cancel the gesture.
    setFocus();
    Begin(Gesture::Insert, std::move(tracker));
}

void CChildView::BeginRubberBand(QPoint point)
{
    auto tracker = std::make_unique<CTrackerRect>();
    tracker->TrackFrom(point, true);
    Begin(Gesture::RubberBand, std::move(tracker));
}

void CChildView::BeginDrag(QPoint point, const CFocusBase& hit)
{
    std::unique_ptr<CTrackerBase> tracker = m_tool.CreateSelectionTracker();
    if (!tracker)
        return;
    // A single selected member is usually held within its part; other selections are held within
    // the picture.
    tracker->SetLimits(m_tool.GetSubPartBounds().value_or(m_node->GetBounds()));
    if (tracker->Track(point, &hit, true))
        Begin(Gesture::Drag, std::move(tracker));
}

void CChildView::Begin(Gesture gesture, std::unique_ptr<CTrackerBase> tracker)
{
    m_gesture = gesture;
    m_tracker = std::move(tracker);
    setCursor(m_tracker->GetCursor());
    update();
}

void CChildView::CancelGesture()
{
    // Nothing has reached the project yet, so dropping the tracker and the part being placed is
    // enough to undo the gesture.
    if (IsTracking()) {
        m_tracker.reset();
        m_inserted.Reset();
        unsetCursor();
        update();
    }
}

void CChildView::DropTool()
{
    // A tool still waiting and a part already created from it are separate states, so both are
    // cleared.
    m_tool.SetTool(nullptr);
    CancelGesture();
}

void CChildView::Feed(void (CTrackerBase::*handler)(QPoint), QPoint point)
{
    (*m_tracker.*handler)(point);
    update();
    if (m_tracker->IsTracking())
        return;

    // Taken out of the members before finishing: a sheet opened by FinishInsert takes the focus,
    // and CancelGesture would otherwise destroy the tracker and part in use. It also lets repaints
    // render the new state.
    const std::unique_ptr<CTrackerBase> tracker = std::move(m_tracker);
    const CHstyPtr<CHstyUnit> inserted = std::move(m_inserted);
    unsetCursor();
    // No result means a plain click. On a part that was selected before the press, it picks the
    // member under the pointer.
    if (!tracker->HasResult()) {
        if (m_gesture == Gesture::Drag && m_pressedSelection && m_tool.SelectSubPartAt(point))
            ShowSelectionProperties();
        return;
    }
    switch (m_gesture) {
    case Gesture::Insert: FinishInsert(*tracker, *inserted); break;
    case Gesture::RubberBand: FinishRubberBand(*tracker); break;
    case Gesture::Drag: FinishDrag(*tracker); break;
    }
    ShowPosition(point);
}

void CChildView::FinishInsert(const CTrackerBase& tracker, CHstyUnit& node)
{
    if (node.GetPart()->locked)
        return;
    // The part gets its final place before it joins the tree, so adding it is the only change to
    // record.
    node.SetPartRectFromTracker(tracker);
    ClampIntoPicture(node);

    // The scope stays open through EditPart, so inserting the part and filling in its sheet are
    // undone together.
    const CUndoScope scope(&m_project, tr("New Unit") + " : " + node.GetAutoName());
    m_node->AddChild(&node);
    Select({&node});
    if (node.GetPart()->HasKind())
        EditPart(node);
}

void CChildView::FinishRubberBand(const CTrackerBase& tracker)
{
    // A band drawn up or left has negative extents until normalized. An empty one keeps the
    // selection that the press left.
    if (const Rect band = tracker.GetRect().Normalized(); !band.IsEmpty())
        Select(m_project.CollectWithGlobal(band, *m_node));
}

void CChildView::FinishDrag(const CTrackerBase& tracker)
{
    // A selected part may have been removed from the project while the drag was running, which
    // deselects it.
    if (!m_tool.HasSelection())
        return;
    CUndoScope scope(&m_project);
    const QPoint from = m_tool.GetFirstPosition();
    m_tool.ApplyTracker(tracker);
    ClampSelection();
    // Read after clamping, so the undo text names where the part really ended, not where the mouse
    // let go.
    const QPoint to = m_tool.GetFirstPosition();
    scope.SetDescription(tr("Move Unit") + " : " + m_tool.GetFirstName()
                         + QString::asprintf("[%d, %d] -> [%d, %d]", from.x(), from.y(), to.x(), to.y()));
    // With a member selected the pane is left alone, since GetNodes would give it the whole part
    // instead.
    if (m_tool.IsTopLevel())
        ShowSelectedNodes();
}
