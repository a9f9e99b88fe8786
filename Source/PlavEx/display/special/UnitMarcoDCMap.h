#pragma once

#include "PlavEx/parts/Unit.h"

/// An area of the panel into which the project's macro code paints.
class CUnitMarcoDCMap : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitMarcoDCMap)

public:
    explicit CUnitMarcoDCMap(CUnitOwner& owner) : CUnit(owner, InsertCommand::MarcoDCMap) {}

    /// The number by which macro code finds the area.
    uint32_t id = 0;
    bool transparent = false;
    ColorRef backColor = kWhite;

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override { return true; }

protected:
    QString GetClassName() const override { return "MacroDCMap"; }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
