#pragma once

#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/transfer/XDataManager.h"

#include <deque>

/// One column of a data logger's table, with what is written into it.
struct tagUNIT_FIELD_DATA : CXDataTable::Field
{
    /// For a float, its bits.
    Linked<uint32_t> value;
};

/// Writes one record into a table of an SQL data base. The operand is the record's ID.
class CUnitActDataBase : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActDataBase)

public:
    explicit CUnitActDataBase(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActDataBase) {}

    DataBaseLogin login;
    QString tableName;
    bool autoId = false;
    /// The table has a column for the date and time.
    bool tableOption = false;
    std::deque<tagUNIT_FIELD_DATA> fields;

    /// Every field starts afresh, but takes over the variable of an old one with its name and type.
    void SetFields(const std::vector<CXDataTable::Field>& newFields);

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return "DataBase"; }
    void DescribeProperties(CPropertyTable& table) override;
};
