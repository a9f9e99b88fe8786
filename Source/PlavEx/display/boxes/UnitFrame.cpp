/*
 * Stores, downloads and previews a rectangle with a raised border and an optional filling. OnDraw
 * builds the border from three nested rings in the frame colour and two polylines in a second
 * colour that the panel derives from it.
 */
#include "PlavEx/display/boxes/UnitFrame.h"

#include "Platform/Figures.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <QPolygon>

void CUnitFrame::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.Raw().Fields(frameColor.value, fillFlag.value, fillColor.value);
    ar.Link(frameColor.link);
    ar.Link(fillFlag.link);
    ar.Link(fillColor.link);
}

void CUnitFrame::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Frame);
    out.Geometry();
    out.Color(frameColor);
    out.U8(fillFlag);
    out.Color(fillColor);
}

void CUnitFrame::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("left Upper X"), tr("left Upper Y"), tr("Height"), tr("Width")});
    table.Add(tr("Fore Color"), PROPERTYTYPE::Color, frameColor);
    table.Add(tr("Transparent"), PROPERTYTYPE::Bool, fillFlag);
    table.Add(tr("Background Color"), PROPERTYTYPE::Color, fillColor);
}

void CUnitFrame::OnDraw(QPainter& painter) const
{
    // Normalized first, so that the insets below point inwards.
    const auto [l, t, r, b] = GetRect().Normalized();

    const QPen border = LinePen(frameColor.Get());
    for (const Rect& ring : {Rect{l, t, r, b}, Rect{l + 2, t + 2, r - 1, b - 1}, Rect{l + 3, t + 3, r - 3, b - 3}})
        DrawRectangle(painter, {ring.left, ring.top, ring.right + 1, ring.bottom + 1}, border);

    // These lines run in the one-pixel gaps that the rings leave: at l + 1 and t + 1 on the upper
    // left, and at r - 2 and b - 2 on the lower right. Changing a ring's inset means moving them
    // too.
    const QPen light = LinePen(GetPanel().NearestColor(frameColor.Get()));
    DrawPolyline(painter, QPolygon({{l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1}}), light);
    DrawPolyline(painter, QPolygon({{l + 3, b - 2}, {r - 2, b - 2}, {r - 2, t + 4}}), light);

    if (fillFlag.Get())
        FillRect(painter, {l + 4, t + 4, r - 3, b - 3}, fillColor.Get());
}
