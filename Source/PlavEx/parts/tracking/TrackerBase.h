#pragma once

#include "Platform/Rect.h"
#include "PlavEx/parts/tracking/HandleType.h"

class CFocusBase;
class QPainter;
class QPainterPath;

/// Sets the step in which every tracker follows the mouse: 2 to 50, and any other value gives 5.
void SetTrackerHandleSize(int step);

/// Where a tracked coordinate goes when the mouse is `delta` away from it.
int SnapStep(int coordinate, int delta);

/// One mouse gesture on a picture. The view starts it, feeds it the mouse in picture coordinates and paints its outline
/// for as long as IsTracking(); then, if HasResult(), it hands the tracker to the part. The tracker changes no part.
class CTrackerBase
{
public:
    virtual ~CTrackerBase() = default;

    /// The mouse and a moved shape stay inside; an empty rectangle limits nothing.
    void SetLimits(const Rect& limits) { m_limits = limits; }
    /// The first point of a drawn shape snaps to this spacing; 0 while the grid is off.
    void SetGrid(int spacing) { m_grid = spacing; }
    /// Makes a rectangle tracker carry its rectangle at its present size instead of drawing out a new one.
    void SetMoveMode(bool moveMode) { m_moveMode = moveMode; }

    /// Starts drawing a new shape: from `point` when active, else from where the button is next pressed.
    void TrackFrom(QPoint point, bool active);
    /// Starts dragging what was hit at `point`; `focus` need not outlive the call. False when it is locked.
    bool Track(QPoint point, const CFocusBase* focus, bool active);

    // The left button. These do nothing unless IsTracking().
    void MouseMove(QPoint point) { Feed(point, nullptr); }
    void MousePress(QPoint point) { Feed(point, &CTrackerBase::OnLButtonDown); }
    void MouseRelease(QPoint point) { Feed(point, &CTrackerBase::OnLButtonUp); }
    void MouseDoubleClick(QPoint point) { Feed(point, &CTrackerBase::OnLButtonDblClk); }
    /// The right button, Escape, or the view lost the mouse.
    void Cancel();

    bool IsTracking() const { return m_tracking; }
    /// The gesture was finished and changed the shape: not refused, not cancelled, not a plain click.
    bool HasResult() const { return !m_tracking && m_changed; }
    Qt::CursorShape GetCursor() const;

    /// Paints the dotted outline, when there is one to show, on a painter that is set to picture coordinates.
    void DrawFeedback(QPainter& painter) const;

    /// Not normalised: an edge may have been dragged past the opposite one.
    virtual Rect GetRect() const = 0;

protected:
    /// Makes the shape an empty one at the point.
    virtual void StartAt(QPoint point) = 0;
    /// Called when tracking begins, with the handle known.
    virtual void Begin() {}
    virtual void MoveBy(QPoint offset) = 0;
    virtual void Finish() {}
    virtual QPainterPath GetOutline() const = 0;

    // True finishes the gesture, if it is active.
    virtual bool OnLButtonDown(QPoint point);
    virtual bool OnLButtonUp(QPoint) { return true; }
    virtual bool OnLButtonDblClk(QPoint) { return true; }

    bool IsActive() const { return m_active; }
    void Activate() { m_active = true; }
    bool IsMoveMode() const { return m_moveMode; }
    /// HandleType::None while a new shape is drawn.
    HandleType GetHandle() const { return m_handle; }
    int GetPointIndex() const { return m_pointIndex; }

    /// Applies the offset to the edges that the handle stands for; returns whether the rectangle changed.
    bool ResizeByHandle(QPoint offset, Rect& rect) const;
    /// Shifts the rectangle into the limits and returns the shift.
    QPoint KeepInside(Rect& rect) const;

private:
    using ButtonHandler = bool (CTrackerBase::*)(QPoint);

    void Feed(QPoint point, ButtonHandler handler);
    QPoint Confined(QPoint point) const;
    QPoint SnapPointToGrid(QPoint point) const;

    Rect m_limits;
    int m_grid = 0;
    HandleType m_handle = HandleType::None;
    int m_pointIndex = -1;
    QPoint m_tracked;
    bool m_moveMode = false;
    bool m_active = false;
    bool m_tracking = false;
    bool m_changed = false;
};
