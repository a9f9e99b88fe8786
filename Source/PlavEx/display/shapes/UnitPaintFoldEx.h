#pragma once

#include "PlavEx/display/shapes/UnitPaintFold.h"

enum class BandDirection : uint8_t { Down, Up, Right, Left };

/// A level indicator in the shape of a polygon: a band of colour grows inside it from one side. Its background is the
/// solid colour of its fill.
class CUnitPaintFoldEx : public CUnitPaintFold
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPaintFoldEx)

public:
    explicit CUnitPaintFoldEx(CUnitOwner& owner) : CUnitPaintFold(owner, InsertCommand::PaintFoldEx) {}

    /// In pixels.
    Linked<int32_t> blockSize;
    BandDirection direction = BandDirection::Up;
    Linked<ColorRef> blockColor{kBlack};

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override;

protected:
    QString GetClassName() const override { return tr("Polygon"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    Rect GetBand(const Rect& area) const;
};
