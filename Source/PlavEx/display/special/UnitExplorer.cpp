/*
 * Stores and downloads the page address after the common part data, and draws the area as a plain
 * black frame without loading the page.
 */
#include "PlavEx/display/special/UnitExplorer.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitExplorer::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    // Old archives put the length in a single byte before the text, so an address there has at
    // most 255 characters.
    if (ar.IsOld())
        ar.Raw().ReadOldStringA(ar.Raw().Read<uint8_t>(), address);
    else
        ar.Text(address);
}

void CUnitExplorer::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Explorer);
    out.Geometry();
    out.Text8(address);
}

void CUnitExplorer::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("left Upper X"), tr("left Upper Y"), tr("Height"), tr("Width")});
}

void CUnitExplorer::OnDraw(QPainter& painter) const
{
    DrawRectangle(painter, GetRect().Normalized(), LinePen(kBlack));
}
