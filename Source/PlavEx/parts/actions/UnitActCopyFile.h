#pragma once

#include "PlavEx/parts/actions/UnitActFile.h"

/// Copies a file of the panel's storage to another path.
class CUnitActCopyFile : public CUnitActFile
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActCopyFile)

public:
    explicit CUnitActCopyFile(CUnitOwner& owner) : CUnitActFile(owner, InsertCommand::ActCopyFile) {}

    Linked<QString> targetPath;
    int32_t progressRegister = 0;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Copy File"); }
    void DescribeProperties(CPropertyTable& table) override;
};
