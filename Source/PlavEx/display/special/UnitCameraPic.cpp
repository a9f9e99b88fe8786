/*
 * Stores, downloads, lists and draws a camera area. Serialize and WriteDownload each define a
 * layout of their own, in which the order and width of the calls are the format, so a change to
 * one doesn't carry over to the other. The drawing shows only the background and the name of the
 * part.
 */
#include "PlavEx/display/special/UnitCameraPic.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitActVar.h"

#include <QPainter>

CUnitActVar& CUnitCameraPic::GetSaveImageVariable()
{
    // A register that is already there is returned as it is; only the one obtained below is turned
    // into a word, so an old bit stays a bit.
    if (auto* present = saveImage.link.GetContainUnit<CUnitActVar>())
        return *present;
    CUnitActVar& variable = GetBitVariable(saveImage.link);
    variable.SetWordObject(kPlcLink);
    return variable;
}

void CUnitCameraPic::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U32(ipAddress);
    ar.I32(port);
    ar.U8(offlineLook);
    ar.U32(backColor);
    ar.I32(imageSize.rwidth(), imageSize.rheight(), gray);
    // Fields added later stand at the end behind a version test. An archive without them leaves
    // colorMode and saveImage at their defaults.
    if (ar.Since(103))
        ar.I32(colorMode);
    if (ar.Since(117))
        ar.I32(saveImage);
}

void CUnitCameraPic::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::CameraPic);
    out.Position();
    out.Coord(width);
    out.Coord(height);
    out.U32(ipAddress);
    // The port is held in 32 bits but goes out in 16, so only 0 to 65535 fits. The gray levels, at
    // most 255, fit their single byte.
    out.U16(port);
    out.U8(offlineLook);
    out.Color(backColor);
    out.Coord(imageSize.width());
    out.Coord(imageSize.height());
    out.U8(gray, colorMode);
    out.Link(saveImage.link);
}

void CUnitCameraPic::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Area Height"), tr("Area Width")}, PROPERTYTYPE::Int);
    table.Add(tr("IP"), PROPERTYTYPE::Int, ipAddress);
    table.Add(tr("Port"), PROPERTYTYPE::Int, port);
    table.Add(tr("Save Image"), PROPERTYTYPE::Int, saveImage);
}

void CUnitCameraPic::OnDraw(QPainter& painter) const
{
    const Rect area = GetRect().Normalized();
    FillRect(painter, area, backColor);
    painter.setPen(Qt::black);
    painter.drawText(area.ToQRect(), Qt::AlignCenter, GetKindName());
}
