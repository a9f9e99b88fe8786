#pragma once

#include "PlavEx/parts/UnitAct.h"

/// What an enumeration gives of each file after its full name.
enum class EnumerateFormat : int32_t { FullName, Name, Comments };

/// Lists the files of a folder in registers.
class CUnitActEnumerate : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActEnumerate)

public:
    explicit CUnitActEnumerate(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActEnumerate) {}

    Linked<QString> folder;
    /// The type of the files, or "*".
    QString filter;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t commandRegister = 0;
    EnumerateFormat outputFormat = EnumerateFormat::FullName;
    int32_t outputRegister = 0;
    int32_t statusOffset = 0;
    int32_t fileCountRegister = 0;
    int32_t matchFileRegister = 0;
    int32_t fileMessageRegister = 0;

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return "Enumerate"; }
    void DescribeProperties(CPropertyTable& table) override;
};
