/*
 * Keeps the polyline that an animation follows and a time for each of its segments. The path
 * determines the rest: there is one time fewer than there are points, the stored rectangle is the
 * path's bounds, and the current position is its first point. SetPath renews all three; moving and
 * loading end with GoToStart, resizing and scaling with FitToPath.
 */
#include "PlavEx/display/containers/UnitMoveAnimal.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"
#include "PlavEx/display/shapes/tracking/RelativePoints.h"
#include "PlavEx/display/shapes/tracking/ShapeFocus.h"
#include "PlavEx/display/shapes/tracking/TrackerPolyline.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

size_t SegmentCountOf(const QPolygon& path)
{
    // Four points make three segments and a single point none. Without the test, an empty path
    // would give -1, which becomes a huge unsigned count.
    return path.isEmpty() ? 0 : path.size() - 1;
}

} // namespace

void CUnitMoveAnimal::SetPath(const QPolygon& path, std::vector<uint32_t> segmentTimes)
{
    m_path = path;
    m_segmentTimes = std::move(segmentTimes);
    // A segment without a time gets its length as the default, so one from (0, 0) to (30, 40) gets
    // 50. With no times given, the speed is therefore about the same along the whole path. Surplus
    // times are cut off below.
    for (size_t i = m_segmentTimes.size(); i < SegmentCountOf(path); ++i)
        m_segmentTimes.push_back(SaturatingRound<uint32_t>(QLineF(path[i], path[i + 1]).length()));
    m_segmentTimes.resize(SegmentCountOf(path));
    GoToStart();
    FitToPath();
}

void CUnitMoveAnimal::FitToPath()
{
    const QRect bounds = m_path.boundingRect();
    // Takes the corners rather than the size, because QRect counts both edges: a path from x 10 to
    // x 50 has a QRect width of 41.
    SetStoredRect(m_path.isEmpty() ? Rect{} : Rect::FromPoints(bounds.topLeft(), bounds.bottomRight()));
}

void CUnitMoveAnimal::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    // Class version 0 holds the segment times in 16 bits, other versions in 32.
    const bool shortTimes = ar.OldClassVersion() == 0;
    ar.U8(permit.value, repeat, reset.value);
    m_path.resize(ar.Count(m_path.size(), sizeof(QPoint)));
    for (QPoint& point : m_path)
        ar.Raw().Fields(point);
    // The times have no count of their own in the archive. It follows from the points, so those
    // must come first.
    m_segmentTimes.resize(SegmentCountOf(m_path));
    for (uint32_t& time : m_segmentTimes)
        shortTimes ? ar.U16(time) : ar.U32(time);
    ar.Link(permit.link);
    ar.Link(reset.link);
    // The current position isn't stored and can be set only once the path is there.
    if (ar.IsLoading())
        GoToStart();
}

void CUnitMoveAnimal::WriteDownload(CRecordWriter& out) const
{
    // The record always has a first point.
    const QPolygon path = m_path.isEmpty() ? QPolygon({GetPosition()}) : m_path;
    out.Begin(PanelCode::MoveAnimal);
    out.U16(path.first().x(), path.first().y());
    out.U8(permit, reset, repeat);
    out.U16(m_currentStep.value);
    out.Count16(path.size());
    out.Coord(path.first().x());
    out.Coord(path.first().y());
    // Each further point goes out as its distance from the one before: (10, 10) to (40, 30) gives
    // 30 and 20. Running over the times keeps i + 1 within the path, and the one-point substitute
    // for an empty path has no times to write.
    for (size_t i = 0; i < m_segmentTimes.size(); ++i) {
        const Rect segment = Rect::FromPoints(path[i], path[i + 1]);
        out.Coord(segment.Width());
        out.Coord(segment.Height());
        out.U32(m_segmentTimes[i]);
    }
}

bool CUnitMoveAnimal::MoveBy(int dx, int dy, bool force)
{
    // If the base class refuses the move, the path must stay where it is too, or it would part
    // from the rectangle.
    if (!CUnit::MoveBy(dx, dy, force))
        return false;
    for (QPoint& point : m_path)
        point = {Rect::Sum(point.x(), dx), Rect::Sum(point.y(), dy)};
    GoToStart();
    return true;
}

bool CUnitMoveAnimal::SetRect(const Rect& rect)
{
    const bool changed = CUnit::SetRect(rect);
    // The path has the last word: its bounds replace the rectangle just set. Only a part without a
    // path keeps the given one.
    if (!m_path.isEmpty())
        FitToPath();
    return changed;
}

bool CUnitMoveAnimal::Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free)
{
    if (!CUnit::Scale(origin, reference, growX, growY, free))
        return false;
    FitToPath();
    return true;
}

std::unique_ptr<CTrackerBase> CUnitMoveAnimal::CreateTracker() const
{
    // The tracker works with points relative to the rectangle; SetRectFromTracker turns them back.
    return std::make_unique<CTrackerPolyline>(GetRect(), ToRelativePoints(m_path, GetRect()), false);
}

std::unique_ptr<CFocusBase> CUnitMoveAnimal::CreateFocusRect() const
{
    return std::make_unique<CFocusPolyline>(GetRect(), m_path, locked);
}

bool CUnitMoveAnimal::SetRectFromTracker(const CTrackerBase& tracker)
{
    const auto* polyline = dynamic_cast<const CTrackerPolyline*>(&tracker);
    if (!polyline || locked)
        return CUnit::SetRectFromTracker(tracker);

    // Uses the tracker's own rectangle, as the drag may have changed it, not the one stored in the
    // part.
    const QPolygon path = ToAbsolutePoints(polyline->GetPoints(), polyline->GetRect());
    // Dragging the whole path leaves every segment as it is, so the times that the user set stay.
    const bool onlyMoved = !path.isEmpty() && path == m_path.translated(path.first() - m_path.value(0));
    // After any other change no times are passed, so SetPath derives all of them from the lengths
    // again, even for segments that were not touched.
    SetPath(path, onlyMoved ? m_segmentTimes : std::vector<uint32_t>());
    return true;
}

void CUnitMoveAnimal::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Current X"), PROPERTYTYPE::Coord, m_currentX).Delivers(ValueType::NoValue);
    table.Add(tr("Current Y"), PROPERTYTYPE::Coord, m_currentY).Delivers(ValueType::NoValue);
    table.Add(tr("Permit signal"), PROPERTYTYPE::Bool, permit);
    table.Add(tr("Reset signal"), PROPERTYTYPE::Bool, reset);
    table.Add(tr("Current Step"), PROPERTYTYPE::Int, m_currentStep).Delivers(ValueType::NoValue);
}

void CUnitMoveAnimal::OnDraw(QPainter& painter) const
{
    DrawPolyline(painter, m_path, LinePen(kBlack, 1, PenStyle::Dot));
}

void CUnitMoveAnimal::GoToStart()
{
    // For an empty path, value(0) gives the default point (0, 0), so no test is needed.
    m_currentX.value = m_path.value(0).x();
    m_currentY.value = m_path.value(0).y();
}
