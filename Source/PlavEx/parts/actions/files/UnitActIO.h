#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/parts/actions/ItemType.h"

enum class RegisterMode : int32_t { Loop, Line };

/// The base of the actions that move a block of registers to or from a CSV file. The operand permits the action.
class CUnitActIO : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActIO)

public:
    /// One column of the file.
    struct CFieldInfo
    {
        QString title;
        ItemType dataType = ItemType::Word;
        OperandFormat format = OperandFormat::Dec;
        /// Digits; of a string, registers.
        uint8_t length = 4;
        uint8_t decimals = 0;
    };

    int32_t registerArea = 0;
    RegisterMode registerMode = RegisterMode::Loop;
    Linked<int32_t> baseAddress;
    int32_t capacity = 0;
    std::vector<CFieldInfo> columns;
    Linked<QString> path;
    /// The bytes of the variable that holds the path.
    int32_t pathLength = 3;
    /// Only its first character counts.
    QString separator = ",";
    Linked<int32_t> deviceId;
    Linked<int32_t> fileNumber;
    bool withDateTime = true;
    int32_t dateFormat = 0;
    int32_t timeFormat = 0;
    // What the panel works out while it runs, for other parts to follow. None of it is stored.
    Linked<int32_t> progress;
    Linked<int32_t> running;
    Linked<int32_t> success;

    /// Takes the path from a copy of `variable`, or from the text for null. Answers the path length.
    int SetPathVariable(const CUnitActVar* variable);

protected:
    CUnitActIO(CUnitOwner& owner, InsertCommand command);

    /// The two classes number their ways of naming the file differently.
    void SerializeFile(CPartArchive& ar, uint8_t& naming);
    bool HasFileLinks() const;
    /// Up to the naming mode.
    void WriteFile(CRecordWriter& out) const;
    /// The first four; DescribeStatus adds the last four.
    void DescribeProperties(CPropertyTable& table) override;
    void DescribeStatus(CPropertyTable& table);
};

enum class ExportNaming : uint8_t { Fixed, Automatic, Numbered, ByDate };

/// Writes registers as the rows of a CSV file.
class CUnitActIOExport : public CUnitActIO
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActIOExport)

public:
    explicit CUnitActIOExport(CUnitOwner& owner) : CUnitActIO(owner, InsertCommand::ActIOExport) {}

    ExportNaming naming = ExportNaming::Fixed;
    /// The titles are written again when the file is there already.
    bool repeatTitle = true;
    uint8_t reserved = 0;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Export unit"); }
    void DescribeProperties(CPropertyTable& table) override;
};

enum class ImportNaming : uint8_t { Fixed, Numbered };

/// Reads the rows of a CSV file into registers.
class CUnitActIOImport : public CUnitActIO
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActIOImport)

public:
    explicit CUnitActIOImport(CUnitOwner& owner) : CUnitActIO(owner, InsertCommand::ActIOImport) {}

    ImportNaming naming = ImportNaming::Fixed;
    Linked<int32_t> startId;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Import unit"); }
    void DescribeProperties(CPropertyTable& table) override;
};
