#pragma once

#include "PlavEx/parts/Unit.h"

enum class LengthUnit : int32_t {
    Metre,
    Decimetre,
    Centimetre,
    Millimetre,
    Decimillimetre,
    Centimillimetre,
    Micrometre
};

/// The process orbit: a machining path that the panel reads from a file, coloured by how far the work has come.
class CUnitPathProgress : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPathProgress)

public:
    static constexpr int kUnitCount = int(LengthUnit::Micrometre) + 1;

    explicit CUnitPathProgress(CUnitOwner& owner) : CUnit(owner, InsertCommand::PathProgress) {}

    ColorRef frameColor = kBlack;
    ColorRef backColor = kWhite;
    ColorRef unprocessedColor = kBlack;
    ColorRef processedColor = kBlack;
    // For the moves with the tool raised.
    ColorRef secondUnprocessedColor = kBlack;
    ColorRef secondProcessedColor = kBlack;
    LengthUnit unit = LengthUnit::Metre;
    /// Whether the path and the name are used.
    bool pathSet = false;
    Linked<QString> filePath;
    Linked<QString> fileName;

    /// Such as "mm"; empty for an unknown unit.
    static QString GetUnitName(LengthUnit unit);

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override { return true; }

protected:
    QString GetClassName() const override { return tr("Process Orbit"); }
    void DescribeProperties(CPropertyTable& table) override;
    bool IsShown() const override { return !GetRect().IsEmpty(); }
    void OnDraw(QPainter& painter) const override;
};
