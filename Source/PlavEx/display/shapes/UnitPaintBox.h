#pragma once

#include "PlavEx/display/shapes/UnitPaint.h"

/// What the shapes that are given by a rectangle share.
class CUnitPaintBox : public CUnitPaint
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPaintBox)

public:
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    /// Links of the frame alone don't count.
    bool IsDynamic() const override { return HasGeometryLinks() || AnyRelated(fillFlag, SolidFillColor()); }

protected:
    using CUnitPaint::CUnitPaint;

    void DescribeProperties(CPropertyTable& table) override;
    /// The stored fields that the class adds.
    virtual void SerializeShape(CPartArchive&, int /*oldVersion*/) {}
    /// The record for a fill that isn't a picture.
    virtual void WriteShape(CRecordWriter& out) const = 0;
    void WriteFrameAndFill(CRecordWriter& out) const;

private:
    void LoadOldFill(CPartArchive& ar, int version);
};
