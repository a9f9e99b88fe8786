#pragma once

#include "PlavEx/parts/Unit.h"

/// A QR code of a fixed text, or of the text in a register. The panel encodes it.
class CUnitQRCode : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitQRCode)

public:
    explicit CUnitQRCode(CUnitOwner& owner) : CUnit(owner, InsertCommand::QRCode) {}

    Linked<QString> text;

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override { return HasGeometryLinks() || text.IsRelated(); }

protected:
    QString GetClassName() const override { return tr("QRCode"); }
    void DescribeProperties(CPropertyTable& table) override;
    bool IsShown() const override { return true; }
    void OnDraw(QPainter& painter) const override;
};
