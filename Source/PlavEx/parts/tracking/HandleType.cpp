/*
 * Chooses the mouse cursor for a handle type, for focus objects and trackers alike.
 */
#include "PlavEx/parts/tracking/HandleType.h"

Qt::CursorShape CursorOf(HandleType type)
{
    switch (type) {
    case HandleType::TopLeft:
    case HandleType::BottomRight: return Qt::SizeFDiagCursor;
    case HandleType::TopRight:
    case HandleType::BottomLeft: return Qt::SizeBDiagCursor;
    case HandleType::Top:
    case HandleType::Bottom: return Qt::SizeVerCursor;
    case HandleType::Left:
    case HandleType::Right: return Qt::SizeHorCursor;
    case HandleType::Body: return Qt::PointingHandCursor;
    case HandleType::FirstPoint:
    case HandleType::SecondPoint:
    case HandleType::Vertex: return Qt::CrossCursor;
    // CTrackerBase::GetCursor deals with None itself, so a tracker that draws a new shape doesn't
    // get this blank cursor.
    case HandleType::None: return Qt::BlankCursor;
    // Locked ends up here, as it has no drag to announce.
    default: return Qt::ArrowCursor;
    }
}
