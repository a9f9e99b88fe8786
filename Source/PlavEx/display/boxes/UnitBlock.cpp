/*
 * Stores, downloads and previews a filled rectangle placed inside the area of its part. OnDraw
 * reads size, alignment and colour through Get, has PlaceBlock place each axis on its own, and
 * cuts the result to the area. Serialize and WriteDownload each keep a field order of their own.
 */
#include "PlavEx/display/boxes/UnitBlock.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

/// Where a block of `size` starts and ends between `start` and `end`. An unknown alignment counts as Start.
std::pair<int, int> PlaceBlock(BlockAlign align, int start, int end, int size)
{
    const int room = Rect::Difference(end, start);
    switch (align) {
    // Half the spare room goes before the block. From 10 to 110 with size 40 the room is 100, so
    // the block runs from 10 + 30 to 10 + 70, that is 40 to 80.
    case BlockAlign::Middle:
        return {Rect::Sum(start, Rect::Difference(room, size) / 2), Rect::Sum(start, Rect::Sum(room, size) / 2)};
    case BlockAlign::End: return {Rect::Difference(end, size), end};
    default: return {start, Rect::Sum(start, size)};
    }
}

} // namespace

void CUnitBlock::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.Raw().Fields(alignHor.value, alignVer.value, blockHeight.value, blockWidth.value, color.value);
    // The links follow the run of values in the same order as the values.
    for (EXPROPERTY* link : {&alignHor.link, &alignVer.link, &blockHeight.link, &blockWidth.link, &color.link})
        ar.Link(*link);
}

void CUnitBlock::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Block);
    out.Geometry();
    out.U8(alignHor, alignVer);
    out.Color(color);
    out.Coord(blockHeight);
    out.Coord(blockWidth);
}

bool CUnitBlock::SetRectFromTracker(const CTrackerBase& tracker)
{
    if (locked)
        return false;
    CUnit::SetRectFromTracker(tracker);
    // Halves drop the remainder: a width of 101 gives a block of 50. A locked part has returned
    // before this with nothing changed.
    blockWidth.value = width.value / 2;
    blockHeight.value = height.value / 2;
    return true;
}

void CUnitBlock::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Area Height"), tr("Area Width")}, PROPERTYTYPE::Int);
    table.Add(tr("Hor Align"), PROPERTYTYPE::Enum, alignHor);
    table.Add(tr("Ver Align"), PROPERTYTYPE::Enum, alignVer);
    table.Add(tr("Block Color"), PROPERTYTYPE::Color, color);
    table.Add(tr("Block Height"), PROPERTYTYPE::Int, blockHeight);
    table.Add(tr("Block Width"), PROPERTYTYPE::Int, blockWidth);
}

void CUnitBlock::OnDraw(QPainter& painter) const
{
    const Rect area = GetRect();
    const auto [left, right] = PlaceBlock(alignHor.Get(), area.left, area.right, blockWidth.Get());
    const auto [top, bottom] = PlaceBlock(alignVer.Get(), area.top, area.bottom, blockHeight.Get());
    // A block larger than the area would stick out of it, so the intersection limits the fill.
    FillRect(painter, area.Normalized().Intersected({left, top, right, bottom}), color.Get());
}
