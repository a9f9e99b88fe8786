/*
 * Stores, downloads, scales and previews a grid of records and fields. LayOutCells turns the
 * record counts, column widths and heights into framed children, column by column, and OnDraw
 * paints those children, or a sample grid while the table has neither fields nor records. Child 0
 * is no cell: layout keeps it and drawing passes over it, so cells start at index 1.
 */
#include "PlavEx/display/boxes/UnitTable.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <algorithm>

void CUnitTable::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.I32(allRecords);
    // The vector gets its size here, before the loop further down goes through the widths, because
    // other fields lie between the count and the widths.
    columnWidths.resize(ar.Count(columnWidths.size(), sizeof(int32_t)));
    ar.I32(pageRecords);
    ar.U8(titleRow, staticField, autoAddField, alternateXY);
    ar.I32(titleHeight.value, cellHeight.value, staticFieldWidth, autoAddFieldWidth);
    for (int32_t& columnWidth : columnWidths)
        ar.I32(columnWidth);
    // Each later version appended a field, so data of version 0 ends with the column widths, and
    // the members that it lacks keep their values.
    if (version > 0)
        ar.I32(validRecord);
    if (version > 1)
        ar.I32(hitCellTextLength.value);
    if (version > 2)
        ar.U8(hitEnabled);
}

void CUnitTable::PrepareDownload()
{
    CUnit::PrepareDownload();
    // Each download starts with a full page of valid records, whatever value was stored before.
    validRecord.value = pageRecords;
}

void CUnitTable::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Table);
    out.Position();
    out.Coord(height.value);
    out.Coord(width.value);
    // The record counts go out as 16-bit numbers although the members have 32 bits.
    out.U16(allRecords, pageRecords);
    out.U8(titleRow);
    out.Coord(titleHeight.value);
    out.U8(autoAddField);
    out.Coord(autoAddFieldWidth);
    out.U8(staticField);
    out.Coord(staticFieldWidth);
    out.U8(alternateXY);
    out.Coord(cellHeight.value);
    // The count precedes the widths, since their number varies from table to table.
    out.Count16(GetFieldCount());
    for (const int32_t columnWidth : columnWidths)
        out.U16(columnWidth);
    out.U16(validRecord, hitCellTextLength.value);
    out.U8(hitEnabled);
}

void CUnitTable::LayOutCells()
{
    // One child after the first that is no frame is enough to leave the whole table alone, as
    // rebuilding would throw away its contents.
    const auto isFrame = [](const UnitPtr& cell) { return dynamic_cast<const CUnitPaintRect*>(cell.get()) != nullptr; };
    if (children.size() > 1 && !std::all_of(children.begin() + 1, children.end(), isFrame))
        return;
    // More frames than that are no picture of a grid but a burden on the editor.
    constexpr qint64 kMostCells = 4096;
    const qint64 titled = titleRow ? 1 : 0;
    const qint64 columns = qint64(autoAddField) + qint64(staticField) + GetFieldCount();
    // Each column has its title and one page of rows, and the static column has a row for each
    // record instead. With a title, 10 of 50 records on a page, a static column and 3 fields, that
    // is 4 × 11 + 40 = 84 cells. The sum is taken in 64 bits so that large counts reach the limit
    // check without overflowing.
    const qint64 cells = columns * (titled + pageRecords) + (staticField ? qint64(allRecords) - pageRecords : 0);
    // A table that has nothing to lay out is left as it is.
    if (cells > kMostCells || (cells <= 0 && children.size() <= 1))
        return;
    if (children.empty())
        AddChild(std::make_unique<CUnitNop>(GetOwner()));
    // The old frames go and the grid is built anew, so a second call doesn't add a second set of
    // cells.
    children.resize(1);
    // The row places below are taken modulo the page size, which therefore must not be zero.
    if (pageRecords <= 0)
        return;

    const Rect area = GetRect().Normalized();
    const int rowsTop = area.top + (titleRow ? titleHeight.value : 0);
    int left = area.left;
    const auto addCell = [this](const Rect& place, bool shown) {
        auto& cell = AddChild(std::make_unique<CUnitPaintRect>(GetOwner()));
        cell.SetStoredRect(place);
        cell.visible = shown;
    };
    // The static column has a cell for every record; the panel shows those of the page it is on.
    const auto addColumn = [&](int width, int rows) {
        if (titleRow)
            addCell(Rect::FromSize(left, area.top, width, titleHeight.value), true);
        // Rows beyond the first page lie on top of it and are hidden. With 10 records on a page,
        // row 23 takes the place of row 3.
        for (int row = 0; row < rows; ++row)
            addCell(Rect::FromSize(left, rowsTop + row % pageRecords * cellHeight.value, width, cellHeight.value),
                    row < pageRecords);
        left += width;
    };
    // The order of these calls sets both the order of the children and the places from left to
    // right, because each column moves the left edge on by its width.
    if (autoAddField)
        addColumn(autoAddFieldWidth, pageRecords);
    if (staticField)
        addColumn(staticFieldWidth, allRecords);
    for (const int32_t width : columnWidths)
        addColumn(width, pageRecords);
}

bool CUnitTable::Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free)
{
    // When the base class refuses to scale, the inner measures must stay as they are too, or the
    // cells would no longer match the area.
    if (!CUnit::Scale(origin, reference, growX, growY, free))
        return false;

    // Growth is a share to add, while the relative factor multiplies: a growth of 0.5 and a factor
    // of 1.5 both make 60 of 40. Widths follow the horizontal growth and heights the vertical one.
    const bool byGrowth = freeScaling || free;
    const auto scale = [byGrowth](int32_t& measure, double growth, double factor) {
        measure = SaturatingRound(byGrowth ? measure + measure * growth : measure * factor);
    };
    scale(staticFieldWidth, growX, Relative().width);
    scale(autoAddFieldWidth, growX, Relative().width);
    for (int32_t& columnWidth : columnWidths)
        scale(columnWidth, growX, Relative().width);
    scale(titleHeight.value, growY, Relative().height);
    scale(cellHeight.value, growY, Relative().height);
    return true;
}

void CUnitTable::DescribeProperties(CPropertyTable& table)
{
    using enum PROPERTYTYPE;
    const auto addLive = [&table](const QString& name, PROPERTYTYPE kind, Linked<int32_t>& property) {
        table.Add(name, kind, property).Types(ValueType::Int, ValueType::NoValue);
    };
    DescribeGeometry(table, {tr("left Upper X"), tr("left Upper Y"), tr("Height"), tr("Width")});
    addLive(tr("Start View Record"), Int, startViewRecord);
    addLive(tr("Current Execute Record"), Int, currentRecord);
    addLive(tr("Current Execute Field"), Int, currentField);
    table.Add(tr("Title Height"), Coord, titleHeight).Types(ValueType::Int);
    table.Add(tr("Cell Height"), Coord, cellHeight).Types(ValueType::Int);
    addLive(tr("Hitting Record"), Int, hittingRecord);
    addLive(tr("Hitting Field"), Int, hittingField);
    addLive(tr("Current Cell Pos X"), Coord, currentCellX);
    addLive(tr("Current Cell Pos Y"), Coord, currentCellY);
    addLive(tr("Current Cell Width"), Coord, currentCellWidth);
    addLive(tr("Current Cell Height"), Coord, currentCellHeight);
    addLive(tr("Valid Record"), Int, validRecord);
    addLive("HitCellText", Int, hitCellTextLength);
}

void CUnitTable::OnDraw(QPainter& painter) const
{
    if (GetFieldCount() > 0 || allRecords > 0) {
        for (size_t i = 1; i < children.size(); ++i)
            children[i]->Draw(painter);
        return;
    }

    // An area 200 pixels wide gets vertical lines at 50, 100, 150 and 200 from its left edge.
    constexpr QSize kSampleCell(50, 16);
    const Rect area = GetRect();
    const QPen pen = LinePen(kBlack);
    DrawRectangle(painter, area, pen, Qt::white);
    for (int i = 1; i <= area.Width() / kSampleCell.width(); ++i) {
        const int left = area.left + i * kSampleCell.width();
        DrawLine(painter, {left, area.top}, {left, area.bottom}, pen);
    }
    for (int i = 1; i <= area.Height() / kSampleCell.height(); ++i) {
        const int top = area.top + i * kSampleCell.height();
        DrawLine(painter, {area.left, top}, {area.right, top}, pen);
    }
}
