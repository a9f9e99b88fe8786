/*
 * Stores a machining path control, writes its record for the panel and previews it in the editor.
 * The preview doesn't read the path file: it draws a fixed Z in the unprocessed colour. The
 * archive and the download record each have their own field order, so a new field has to be placed
 * in both.
 */
#include "PlavEx/display/charts/UnitPathProgress.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <QPolygon>

QString CUnitPathProgress::GetUnitName(LengthUnit unit)
{
    // The order must follow LengthUnit, whose number is the index; value() returns an empty string
    // for a number outside the list.
    return QStringList{tr("m"), tr("dm"), tr("cm"), tr("mm"), tr("sm"), tr("cmm"), tr("um")}.value(int(unit));
}

void CUnitPathProgress::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U32(unprocessedColor, backColor, frameColor, processedColor);
    ar.I32(unit);
    // An old archive ends here, so the path, its links and the second pair of colours keep their
    // defaults.
    if (ar.IsOld())
        return;
    ar.I32(pathSet);
    ar.Text(filePath.value, fileName.value);
    ar.U32(secondUnprocessedColor, secondProcessedColor);
    ar.Link(filePath.link);
    ar.Link(fileName.link);
}

void CUnitPathProgress::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::PathProgress);
    out.Position();
    out.Coord(width.value);
    out.Coord(height.value);
    out.U8(pathSet);
    for (const Linked<QString>* text : {&filePath, &fileName}) {
        out.Text8(text->value);
        out.Link(text->link);
    }
    for (const ColorRef color :
         {backColor, frameColor, unprocessedColor, processedColor, secondUnprocessedColor, secondProcessedColor})
        out.Color(color);
    out.U8(unit);
}

void CUnitPathProgress::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Hor Coord"), PROPERTYTYPE::Coord, x);
    table.Add(tr("Ver Coord"), PROPERTYTYPE::Coord, y);
    table.Add(tr("File Path"), PROPERTYTYPE::Text, filePath);
    table.Add(tr("File Name"), PROPERTYTYPE::Text, fileName);
}

void CUnitPathProgress::OnDraw(QPainter& painter) const
{
    const Rect area = GetRect();
    // Gives a point in quarters of the area: in one 200 wide and 100 high, quarters(1, 3) is 50
    // across and 75 down.
    const auto quarters = [&area](int across, int down) {
        return area.TopLeft() + QPoint(Scaled(area.Width(), across, 4), Scaled(area.Height(), down, 4));
    };
    DrawRectangle(painter, area, LinePen(frameColor), ToQColor(backColor));
    DrawPolyline(painter, QPolygon({quarters(1, 1), quarters(3, 1), quarters(1, 3), quarters(3, 3)}),
                 LinePen(unprocessedColor));
}
