#pragma once

#include "PlavEx/parts/Unit.h"

/// Left, centre or right; top, middle or bottom.
enum class BlockAlign : uint8_t { Start, Middle, End };

/// A filled rectangle inside the part's area. With its size linked to a register it is a bar.
class CUnitBlock : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitBlock)

public:
    explicit CUnitBlock(CUnitOwner& owner) : CUnit(owner, InsertCommand::Block) {}

    Linked<int32_t> blockWidth;
    Linked<int32_t> blockHeight;
    Linked<BlockAlign> alignHor{BlockAlign::Middle};
    Linked<BlockAlign> alignVer{BlockAlign::Middle};
    Linked<ColorRef> color{kBlack};

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    /// Also makes the block half as wide and as high as the area.
    bool SetRectFromTracker(const CTrackerBase& tracker) override;

protected:
    QString GetClassName() const override { return tr("Block"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
