#pragma once

class QImage;
class QPaintDevice;

namespace kestrum {

/// Draws a picture near the top left corner of a sheet, of which 762 by 1077 of its pixels would fill an A4 one.
void DrawOnSheet(QPaintDevice& sheet, const QImage& picture);

/// One page on the PC's first printer; nothing happens when there is none.
void PrintPicture(const QImage& picture);

} // namespace kestrum
