/*
 * Declares a page part that adds a paper direction and a cut flag to the geometry of its base
 * class.
 */
#pragma once

#include "PlavEx/parts/Unit.h"

// The numbers go into archives and downloads, there as a single byte, so they must stay as they
// are.
enum class PaperDirection : int32_t { Horizontal = 0, Vertical = 1 };

/// The area of a page that the panel prints.
class CUnitPrint : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPrint)

public:
    explicit CUnitPrint(CUnitOwner& owner) : CUnit(owner, InsertCommand::Print) {}

    PaperDirection paperDirection = PaperDirection::Horizontal;
    bool cut = false;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Print"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
