#pragma once

#include "PlavEx/parts/actions/UnitActData.h"

enum class AssignType : int32_t { Byte, Word, DWord, String };

/// Writes a source value into the target, which is what the action's operand link leads to.
class CUnitActDataAssign : public CUnitActData
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActDataAssign)

public:
    explicit CUnitActDataAssign(CUnitOwner& owner) : CUnitActData(owner, InsertCommand::ActDataAssign) {}

    AssignType dataType = AssignType::Byte;
    /// The bytes of a string.
    uint8_t stringLength = 0;
    /// Both as they were typed.
    QString targetText;
    Linked<QString> source;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return "Assign"; }
    void DescribeProperties(CPropertyTable& table) override;

private:
    int GetValueSize() const;
    void WriteValue(CRecordWriter& out, const QString& text, const EXPROPERTY& link) const;
};
