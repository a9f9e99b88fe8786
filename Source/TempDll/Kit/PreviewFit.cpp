/*
 * Fits pictures into boxes and carries rectangles from one frame over to another. StretchIntoBox
 * also enlarges, while ShrinkIntoBox leaves a picture that fits at its own size. Both centre the
 * result and return an empty rectangle if a side of the picture is not positive.
 */
#include "TempDll/Kit/PreviewFit.h"

#include <cmath>

QRect StretchIntoBox(QSize picture, const QRect& box)
{
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    // Compared as products: the quotient of the two sides in whole numbers lets a picture of 3 by 2 overflow a box
    // of 8 by 5.
    if (w * box.height() > h * box.width()) {
        const int height = int(h * box.width() / w);
        return {box.left(), box.top() + (box.height() - height) / 2, box.width(), height};
    }
    // For 3 by 2 in a box of 8 by 5, 15 is not above 16, so the height is filled and the width
    // becomes 15 / 2 = 7.
    const int width = int(w * box.height() / h);
    return {box.left() + (box.width() - width) / 2, box.top(), width, box.height()};
}

QRect ShrinkIntoBox(QSize picture, const QRect& box)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    if (box.width() >= w && box.height() >= h)
        return {box.left() + ((box.width() - w + 1) >> 1), box.top() + ((box.height() - h + 1) >> 1), w, h};
    const double scale = std::min(double(box.width()) / w, double(box.height()) / h);
    const double width = w * scale;
    const double height = h * scale;
    const double left = box.left() + (box.width() - width) / 2;
    const double top = box.top() + (box.height() - height) / 2;
    const int x = int(std::lround(left));
    const int y = int(std::lround(top));
    // The edges are rounded, not the size: 3 by 2 in a box of 2 by 2 at 0 spans 0.33 to 1.67
    // vertically, which gives a height of 2.
    return {x, y, int(std::lround(left + width)) - x, int(std::lround(top + height)) - y};
}

Rect MapRect(const Rect& rect, const Rect& from, const Rect& to)
{
    const auto map = [](int value, int fromStart, int fromSize, int toStart, int toSize) {
        // A source without extent is only shifted, which avoids a division by zero. The product is
        // formed in 64 bits because it can exceed an int.
        return fromSize == 0 ? toStart + value - fromStart
                             : toStart + int(qint64(value - fromStart) * toSize / fromSize);
    };
    return {map(rect.left, from.left, from.Width(), to.left, to.Width()),
            map(rect.top, from.top, from.Height(), to.top, to.Height()),
            map(rect.right, from.left, from.Width(), to.left, to.Width()),
            map(rect.bottom, from.top, from.Height(), to.top, to.Height())};
}
