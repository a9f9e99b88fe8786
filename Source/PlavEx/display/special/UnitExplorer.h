/*
 * Adds a page address to the geometry of a common part; the address is stored and downloaded,
 * while the property table lists the geometry alone.
 */
#pragma once

#include "PlavEx/parts/Unit.h"

/// An area in which the panel shows a web page.
class CUnitExplorer : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitExplorer)

public:
    explicit CUnitExplorer(CUnitOwner& owner) : CUnit(owner, InsertCommand::Explorer) {}

    // A new part keeps this blank page until an archive or other code sets another.
    QString address = "about:blank";

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Browser"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
