#pragma once

#include "Platform/Rect.h"

#include <QRect>

// Where the preview of a part goes in the box that a page keeps for it.

/// As wide as the box if the picture is wider in proportion, else as high; centred the other way. Edges are
/// truncated.
QRect StretchIntoBox(QSize picture, const QRect& box);

/// At its own size and centred if it fits; otherwise scaled to the box's width or height, whichever is reached
/// first, centred, with edges rounded to the nearest pixel.
QRect ShrinkIntoBox(QSize picture, const QRect& box);

/// Where a rectangle within `from` stands once `from` has been moved and sized to `to`.
Rect MapRect(const Rect& rect, const Rect& from, const Rect& to);
