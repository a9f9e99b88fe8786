#pragma once

#include "PlavEx/parts/Unit.h"

/// A grid of records and fields that tells other parts which cell is being drawn or was touched. Its children are the
/// contents of the cells.
class CUnitTable : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitTable)

public:
    explicit CUnitTable(CUnitOwner& owner) : CUnit(owner, InsertCommand::Table) {}

    int32_t allRecords = 0;
    int32_t pageRecords = 0;
    /// One for each field.
    std::vector<int32_t> columnWidths;
    bool titleRow = false;
    bool alternateXY = false;
    /// Whether touched cells are reported.
    bool hitEnabled = false;
    // Two further columns at the left.
    bool staticField = false;
    bool autoAddField = false;
    int32_t staticFieldWidth = 0;
    int32_t autoAddFieldWidth = 0;
    /// The only one of the table's own links that is stored.
    Linked<int32_t> validRecord;
    Linked<int32_t> titleHeight;
    Linked<int32_t> cellHeight;
    /// The characters of the buffer that takes the touched cell's text.
    Linked<int32_t> hitCellTextLength;

    // These have a value only while the panel runs.
    Linked<int32_t> startViewRecord;
    Linked<int32_t> currentRecord;
    Linked<int32_t> currentField;
    Linked<int32_t> currentCellX;
    Linked<int32_t> currentCellY;
    Linked<int32_t> currentCellWidth;
    Linked<int32_t> currentCellHeight;
    Linked<int32_t> hittingRecord;
    Linked<int32_t> hittingField;

    int GetFieldCount() const { return int(columnWidths.size()); }
    /// Gives a table whose cells are no more than frames, or that has none, one framed cell for each place of its
    /// grid, in the order the panel takes them: the further columns, then the fields, each column with its title
    /// cell and then its rows. The first child holds the touch actions and is kept; so are cells of any other kind.
    void LayOutCells();

    void Serialize(CPartArchive& ar) override;
    void PrepareDownload() override;
    void WriteDownload(CRecordWriter& out) const override;
    bool Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free) override;

protected:
    QString GetClassName() const override { return tr("Table"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
