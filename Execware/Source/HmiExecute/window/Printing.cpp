/*
 * Scales a picture to whatever sheet it gets, and hands a printer's page to the same drawing code.
 */
#include "HmiExecute/window/Printing.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kestrum {

void DrawOnSheet(QPaintDevice& sheet, const QImage& picture)
{
    constexpr QSizeF kSheet(762, 1077);
    constexpr QPoint kMargin(12, 12);
    QPainter painter;
    if (!painter.begin(&sheet))
        return;
    // The smaller ratio keeps the sheet's shape from stretching the picture: 1524 by 3000 pixels
    // give min(2, 2.79) = 2, and the margin becomes 24 pixels.
    const double scale = std::min(sheet.width() / kSheet.width(), sheet.height() / kSheet.height());
    painter.scale(scale, scale);
    painter.drawImage(kMargin, picture);
}

void PrintPicture(const QImage& picture)
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty())
        return;
    QPrinter printer(QPrinterInfo::printerInfo(printers.first()), QPrinter::HighResolution);
    printer.setDocName("Kestrum");
    DrawOnSheet(printer, picture);
}

} // namespace kestrum
