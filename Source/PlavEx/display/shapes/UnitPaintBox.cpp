/*
 * Stores, sends and lists what the box shapes have in common. Loading runs from the base class to
 * the derived shape's own fields and then to the fill of old files, and that order is the file's
 * layout. Sending uses WriteShape of the derived class unless the fill is a picture.
 */
#include "PlavEx/display/shapes/UnitPaintBox.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitPaintBox::Serialize(CPartArchive& ar)
{
    constexpr int kFirstVersionWithoutFill = 3;

    CUnitPaint::Serialize(ar);
    const int version = ar.OldClassVersion();
    SerializeShape(ar, version);
    if (version < kFirstVersionWithoutFill)
        LoadOldFill(ar, version);
}

void CUnitPaintBox::LoadOldFill(CPartArchive& ar, int version)
{
    constexpr int kVersionWithKind = 2;

    ar.U8(fillFlag);
    // Version 2 alone holds a kind and its parameter; for the others the fill keeps the kind it
    // has.
    if (version == kVersionWithKind) {
        UseOldFillKind(ar.Raw().Read<FillKind>());
        SetOldFillParameter(ar.Raw().Read<uint8_t>());
    }
    if (HasPlainFill()) {
        ar.Color(SolidFillColor());
    } else {
        // The colour and the link are present here too, and are stepped over so that the next read
        // starts in the right place.
        ar.Raw().Skip(sizeof(ColorRef));
        ar.SkipLink();
    }
}

void CUnitPaintBox::WriteDownload(CRecordWriter& out) const
{
    if (!IsPictureFill()) {
        WriteShape(out);
        return;
    }
    // A frame 5 wide moves the picture (5 - 1) >> 1 = 2 pixels left and up.
    const int overhang = (frameWidth.value - 1) >> 1;
    WriteAsPicture(out, {Rect::Difference(x.value, overhang), Rect::Difference(y.value, overhang)});
}

void CUnitPaintBox::WriteFrameAndFill(CRecordWriter& out) const
{
    out.U8(frameStyle);
    out.Coord(frameWidth);
    WriteFrameColor(out);
    out.U8(fillFlag);
    WriteFillColor(out);
}

void CUnitPaintBox::DescribeProperties(CPropertyTable& table)
{
    CUnitPaint::DescribeProperties(table);
    table.Add(tr("Frame Style"), PROPERTYTYPE::LineStyle, frameStyle);
    table.Add(tr("Frame Width"), PROPERTYTYPE::LineWidth, frameWidth);
    table.Add(tr("Frame Color"), PROPERTYTYPE::Color, frameColor);
    table.Add(tr("Fill"), PROPERTYTYPE::Bool, fillFlag);
    DescribeFillColors(table);
}
