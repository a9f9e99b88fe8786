#pragma once

#include "PlavEx/parts/UnitAct.h"

/// The base of the actions that work on one file of the panel's storage.
class CUnitActFile : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActFile)

public:
    Linked<QString> filePath;
    Linked<QString> fileName;
    /// The number of the register that receives the result.
    int32_t outRegister = 0;
    int32_t statusOffset = 0;

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }

protected:
    using CUnitAct::CUnitAct;

    /// The path and the name.
    void DescribeProperties(CPropertyTable& table) override;
    /// The path, the name, the output register and the status offset.
    void WriteFileFields(CRecordWriter& out) const;
};
