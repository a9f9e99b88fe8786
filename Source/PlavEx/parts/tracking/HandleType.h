#pragma once

#include <Qt>

/// What a drag that starts on a selection handle does.
enum class HandleType {
    TopLeft = 1,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    Body,
    FirstPoint,  ///< the start of a line or an arc
    SecondPoint, ///< the end of a line or an arc
    Vertex,
    Locked,
    None,
};

constexpr bool IsResizeHandle(HandleType type)
{
    return type >= HandleType::TopLeft && type <= HandleType::Left;
}

Qt::CursorShape CursorOf(HandleType type);
