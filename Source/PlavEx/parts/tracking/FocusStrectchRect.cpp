/*
 * Paints a handle as a black square with a smaller one on top, which leaves a black border.
 */
#include "PlavEx/parts/tracking/FocusStrectchRect.h"

#include <QPainter>

void CFocusStrectchRect::Draw(QPainter& painter) const
{
    painter.fillRect(GetArea().ToQRect(), Qt::black);
    painter.fillRect(GetArea().Inflated(-1, -1).ToQRect(), ToQColor(IsLocked() ? kWhite : m_color));
}
