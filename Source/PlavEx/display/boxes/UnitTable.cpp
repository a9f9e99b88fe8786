#include "PlavEx/display/boxes/UnitTable.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitTable::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.I32(allRecords);
    columnWidths.resize(ar.Count(columnWidths.size(), sizeof(int32_t)));
    ar.I32(pageRecords);
    ar.U8(titleRow, staticField, autoAddField, alternateXY);
    ar.I32(titleHeight.value, cellHeight.value, staticFieldWidth, autoAddFieldWidth);
    for (int32_t& columnWidth : columnWidths)
        ar.I32(columnWidth);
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
    validRecord.value = pageRecords;
}

void CUnitTable::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Table);
    out.Position();
    out.Coord(height.value);
    out.Coord(width.value);
    out.U16(allRecords, pageRecords);
    out.U8(titleRow);
    out.Coord(titleHeight.value);
    out.U8(autoAddField);
    out.Coord(autoAddFieldWidth);
    out.U8(staticField);
    out.Coord(staticFieldWidth);
    out.U8(alternateXY);
    out.Coord(cellHeight.value);
    out.Count16(GetFieldCount());
    for (const int32_t columnWidth : columnWidths)
        out.U16(columnWidth);
    out.U16(validRecord, hitCellTextLength.value);
    out.U8(hitEnabled);
}

bool CUnitTable::Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free)
{
    if (!CUnit::Scale(origin, reference, growX, growY, free))
        return false;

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
