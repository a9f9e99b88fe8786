/*
 * Saves, downloads and outlines a print area, and tells the download as a whole that it contains
 * one.
 */
#include "PlavEx/display/special/UnitPrint.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DownContext.h"

void CUnitPrint::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    // An old archive has one byte here, which is a setting of the owner; `cut` and
    // `paperDirection` then keep the values they had.
    if (ar.IsOld())
        GetOwner().SetPrinterPoints(ar.Raw().Read<uint8_t>());
    else
        ar.I32(cut, paperDirection);
}

void CUnitPrint::WriteDownload(CRecordWriter& out) const
{
    out.Context().hasPrintPart = true;
    out.Begin(PanelCode::Print);
    out.Geometry();
    out.U8(cut, paperDirection);
}

void CUnitPrint::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table,
                     {tr("left Upper X"), tr("left Upper Y"), tr("Right Buttom Coord_X"), tr("Right Buttom Coord_Y")});
}

void CUnitPrint::OnDraw(QPainter& painter) const
{
    DrawPlaceholder(painter, PenStyle::Dash);
}
