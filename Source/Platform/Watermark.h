#pragma once

class QPainter;
class QRect;

/// Lays the word "HMI" in faint, staggered rows over `area`, as library pictures show it outside a real panel.
void DrawWatermark(QPainter& painter, const QRect& area);
