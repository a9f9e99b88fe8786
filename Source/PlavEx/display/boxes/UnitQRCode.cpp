/*
 * Stores and downloads the text of a QR code and previews the symbol in the editor. The preview
 * encodes the fixed text with libqrencode, while the download carries either that text or a zeroed
 * buffer, followed by the link.
 */
#include "PlavEx/display/boxes/UnitQRCode.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitActVar.h"

#include <qrencode.h>

void CUnitQRCode::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.Text(text);
}

void CUnitQRCode::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::QRCode);
    out.Position();
    out.Coord(width.value);
    out.Coord(height.value);
    if (text.link.IsContain()) {
        // An empty buffer for the panel to read the register into.
        const auto* variable = text.link.GetContainUnit<CUnitActVar>();
        // The buffer has one byte for each eight bits of the variable, so 160 bits give 20 zeros.
        // A negative width counts as 0, and a link to something other than a variable gets one
        // byte.
        const int length = variable ? std::max(variable->GetBitWidth() / 8, 0) : 1;
        out.I32(length);
        out.Raw().WriteZeros(length);
    } else {
        out.Text(text.value);
    }
    out.Link(text.link);
}

void CUnitQRCode::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Hor Coord"), PROPERTYTYPE::Coord, x);
    table.Add(tr("Ver Coord"), PROPERTYTYPE::Coord, y);
    table.Add(tr("QRCode"), PROPERTYTYPE::Text, text);
}

void CUnitQRCode::OnDraw(QPainter& painter) const
{
    const Rect area = GetRect();
    FillRect(painter, area, kWhite);
    if (text.value.isEmpty() || area.IsEmpty())
        return;

    constexpr int kSmallestVersion = 0;
    // Version 0 lets the library choose the smallest symbol that holds the text. The pointer frees
    // the symbol on each way out; it is null when encoding fails, for instance on too long a text,
    // and the area then stays white.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        QRcode_encodeString(text.value.toUtf8().constData(), kSmallestVersion, QR_ECLEVEL_L, QR_MODE_8, true),
        QRcode_free);
    if (!symbol)
        return;

    const int modules = symbol->width;
    const int side = std::min(area.Width(), area.Height());
    const QPoint corner = area.TopLeft() + QPoint((area.Width() - side) / 2, (area.Height() - side) / 2);
    // Rounds up, so that neighbouring cells share their edges without gaps. With 21 modules on 100
    // pixels, modules 0, 1 and 2 start at 0, 5 and 10, and the end of the last one falls on 100.
    const auto firstPixelOf = [&](int module) { return int((qint64{module} * side + modules - 1) / modules); };
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            const Rect cell{firstPixelOf(column), firstPixelOf(row), firstPixelOf(column + 1), firstPixelOf(row + 1)};
            // The lowest bit of a module's byte says whether it is black; the other bits describe
            // its role in the symbol.
            if (symbol->data[row * modules + column] & 1)
                FillRect(painter, cell.Translated(corner), kBlack);
        }
    }
}
