#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Writes a line into the panel's log.
class CUnitLog : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitLog)

public:
    explicit CUnitLog(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::Log) {}

    /// A linked text, or else a linked "Input Context", replaces the fixed one on the panel.
    Linked<QString> text;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    QString GetClassName() const override { return tr("LOG"); }
    void DescribeProperties(CPropertyTable& table) override;
};
