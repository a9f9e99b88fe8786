/*
 * Saves, downloads and draws a coloured rectangle that carries a number. The archive holds the
 * background colour in every case, the download only for an opaque area.
 */
#include "PlavEx/display/special/UnitMarcoDCMap.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitMarcoDCMap::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.U32(id);
    ar.I32(transparent);
    ar.U32(backColor);
}

void CUnitMarcoDCMap::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::MacroDCMap);
    out.Position();
    out.Coord(width.value);
    out.Coord(height.value);
    out.U32(id);
    out.U8(transparent);
    // The record is shorter for a transparent area, so its reader has to look at the flag just
    // before.
    if (!transparent)
        out.Color(backColor);
}

void CUnitMarcoDCMap::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Hor Coord"), PROPERTYTYPE::Coord, x);
    table.Add(tr("Ver Coord"), PROPERTYTYPE::Coord, y);
}

void CUnitMarcoDCMap::OnDraw(QPainter& painter) const
{
    FillRect(painter, GetRect().Normalized(), backColor);
    DrawPlaceholder(painter, PenStyle::Dot);
}
