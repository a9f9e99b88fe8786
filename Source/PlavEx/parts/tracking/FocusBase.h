#pragma once

#include "Platform/Color.h"
#include "Platform/Rect.h"
#include "PlavEx/parts/tracking/HandleType.h"

#include <memory>
#include <vector>

class QPainter;

/// What the mouse can grab of a selected part: its body, which owns the handles, or one of those handles. It holds a
/// copy of the part's geometry, so it is built anew whenever the part changes.
class CFocusBase
{
public:
    virtual ~CFocusBase() = default;

    /// Draws the handles, in the coordinates of the part.
    virtual void Draw(QPainter& painter) const;

    /// The first handle under the point, else this when the point is on the body, else null.
    const CFocusBase* HitTest(QPoint point) const;
    /// The same for a rectangle, which hits what it contains and what contains it.
    const CFocusBase* HitTestRect(const Rect& rect) const;

    Qt::CursorShape GetCursor() const { return CursorOf(m_type); }
    HandleType GetType() const { return m_type; }
    bool IsLocked() const { return m_type == HandleType::Locked; }
    bool IsResizeHandle() const { return ::IsResizeHandle(m_type); }
    bool IsBody() const { return m_type == HandleType::Body; }
    /// The number of the point that a point handle stands for; -1 for anything else.
    virtual int GetPointIndex() const { return -1; }

protected:
    CFocusBase(const Rect& area, HandleType type) : m_area(area), m_type(type) {}

    static constexpr HandleType BodyType(bool locked) { return locked ? HandleType::Locked : HandleType::Body; }

    const Rect& GetArea() const { return m_area; }
    virtual bool IsOnBody(QPoint point) const { return m_area.Contains(point); }

    // Handles are hit in the order in which they were added. Those of a locked body are locked.
    void AddPointHandle(QPoint point, HandleType type, int index, ColorRef color);
    void AddRectHandles(const Rect& rect);
    /// A red handle on the start and a green one on the end.
    void AddEndHandles(QPoint start, QPoint end);

private:
    Rect m_area;
    HandleType m_type;
    std::vector<std::unique_ptr<CFocusBase>> m_handles;
};

/// Whether a click at `point` is meant for the line from `a` to `b`.
bool PtNearSegment(QPoint a, QPoint b, QPoint point);
