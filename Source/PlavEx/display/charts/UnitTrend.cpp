/*
 * Stores, downloads, lists and previews a chart of consecutive values. Serialize and WriteDownload
 * pass over the same members in two separate fixed orders: the file holds the values first and
 * then their links, while the panel's record has an order of its own. OnDraw reads no registers;
 * it places six sample percentages by direction and alignment and paints them in the chosen style.
 */
#include "PlavEx/display/charts/UnitTrend.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

// The order and width of these calls are the file format, and the links at the end follow in the
// order of their list, so a member can't move in either without changing how files are read.
void CUnitTrend::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(alignment.value);
    ar.U32(color.value);
    ar.U8(value.value, dataBlock.value, dataType.value, direction.value, distance.value, referencePoint, order.value,
          style.value, realCount.value);
    // The data type passes as a bare byte, so its range is checked here; WriteDownload later uses
    // it as a shift count.
    ar.Raw().Require(dataType.value <= TrendDataType::DWord);
    ar.I32(totalCount.value);
    for (EXPROPERTY* link :
         {&alignment.link, &color.link, &value.link, &dataBlock.link, &dataType.link, &direction.link, &distance.link,
          &order.link, &style.link, &realCount.link, &totalCount.link})
        ar.Link(*link);
}

void CUnitTrend::WriteDownload(CRecordWriter& out) const
{
    if (dataType.value > TrendDataType::DWord)
        out.Refuse(tr("The data type is not a byte, a word or a double word."));
    // Byte, Word and DWord give 0, 1 and 2. That counts the sample size up from SampleSize::Byte
    // and ends the record with 1, 2 or 4 zero bytes.
    const int sizeExponent = int(dataType.value);

    out.Begin(PanelCode::Trend);
    out.Geometry();
    out.U16(totalCount.value, realCount);
    out.U8(style.value);
    out.Color(color);
    out.U8(direction.value, order.value, alignment.value);
    out.Coord(distance);
    out.U8(referencePoint, dataBlock, int(SampleSize::Byte) + sizeExponent);
    out.Raw().WriteZeros(1 << sizeExponent);
}

void CUnitTrend::DescribeProperties(CPropertyTable& table)
{
    using enum PROPERTYTYPE;
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")}, Int);
    table.Add(tr("Alignment"), Enum, alignment);
    table.Add(tr("Color"), Color, color);
    table.Add(tr("Value"), Int, value).Types(ValueType::U32, ValueType::NoValue);
    table.Add(tr("Data Block"), Int, dataBlock).Delivers(ValueType::NoValue);
    table.Add(tr("Data Type"), Enum, dataType);
    table.Add(tr("Direction"), Enum, direction);
    table.Add(tr("Distance"), Int, distance);
    table.Add(tr("Order"), Enum, order);
    table.Add(tr("Design mode"), Enum, style);
    table.Add(tr("Number of real data"), Int, realCount).Delivers(ValueType::NoValue);
    table.Add(tr("The total number of data"), Int, totalCount);
}

void CUnitTrend::OnDraw(QPainter& painter) const
{
    // The six points take six of ten places, at the head, in the middle or at the tail.
    constexpr int kLastPlace = 9;
    // With a width of 94, 90 pixels remain for nine steps, so the places lie 10 pixels apart and
    // the last stays 4 pixels short of the full width.
    constexpr int kMargin = 4;
    const Rect area = GetRect();
    const int roomX = area.Width() - kMargin;
    const int roomY = area.Height() - kMargin;
    const bool horizontal = direction.value == TrendDirection::Horizontal;

    QPolygon points;
    // Head starts at place 0, Middle at 2 and Tail at 4, so the six points end at 5, 7 or 9, the
    // last being kLastPlace.
    int place = 2 * int(alignment.value);
    for (const int percent : m_preview) {
        if (horizontal)
            points << QPoint(area.left + Scaled(roomX, place, kLastPlace), area.bottom - Scaled(roomY, percent, 100));
        else
            points << QPoint(area.left + Scaled(roomX, percent, 100), area.top + Scaled(roomY, place, kLastPlace));
        ++place;
    }

    // Columns run from the point to the bottom edge, or to the left edge in a vertical trend, and
    // leave out the first point, so five are drawn. A style outside the enum draws nothing.
    switch (style.value) {
    case TrendStyle::Fold: DrawPolyline(painter, points, LinePen(color.value)); break;
    case TrendStyle::Dot: DrawSquareMarks(painter, points, color.value); break;
    case TrendStyle::Column:
        for (const QPoint tip : points.mid(1)) {
            FillRect(painter,
                     horizontal ? Rect{tip.x() - 1, tip.y(), tip.x() + 1, area.bottom}
                                : Rect{area.left, tip.y() - 1, tip.x(), tip.y() + 1},
                     color.value);
        }
        break;
    }
}
