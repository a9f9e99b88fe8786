#pragma once

#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/parts/kit/QuietRooms.h"

#include <string>

namespace kestrum {

/// A grid of cells that can be paged through, and that tells its action list which cell was touched. The cells learn
/// from its parameters which row they are being drawn for.
class CTouchTable final : public CHmiTouch
{
public:
    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override;
    bool GetParam(int number, CHmiDigital& value) const override;
    void Offset(int dx, int dy) override;
    std::optional<TouchCell> HitTest(CRunContext& run, QPoint point) override;
    void OnTouchDown(CRunContext& run, TouchCell cell) override;

private:
    /// The header row, or one of the two columns to the left of the data.
    struct Band
    {
        bool isOn = false;
        int size = 0;

        int Extent() const { return isOn ? size : 0; }
    };

    void LoadFields(CRecordReader& in) override;
    /// `column` counts the two columns to the left of the data first.
    bool DrawColumn(CRunContext& run, CCanvas& canvas, int column, int firstChild, int cells, int skippedRows,
                    int rows);

    /// From the table's corner to that of its first data cell.
    QPoint DataOffset() const;
    /// On the page, at the stored position; `left` is that of the column within the data.
    Rect CellBox(int64_t left, TouchCell cell) const;
    /// Tells the data cells where a touch takes their text.
    void KeepTouchedTexts();

    // The children are the action list and then, column by column, the header cell and the others.
    int HeaderCells() const { return m_header.isOn ? 1 : 0; }
    int ScrollingColumnChild() const { return 1 + (m_titles.isOn ? HeaderCells() + m_visibleRows : 0); }
    int DataColumnChild(int column) const;
    int DataCellChild(TouchCell cell) const { return DataColumnChild(cell.column) + HeaderCells() + cell.row; }

    int m_rowCount = 0;
    int m_visibleRows = 0;
    Band m_header;
    Band m_titles;
    Band m_scrolling;
    int m_rowHeight = 0;
    std::vector<int> m_columnWidths;
    LinkedInt m_dataRows;
    bool m_isTouchable = false;

    int m_firstRow = 0;
    TouchCell m_current{-1, -1};
    TouchCell m_touched{-1, -1};
    Rect m_touchedBox;
    std::string m_touchedText;
    /// For each column, which of its cells may show something: a grid may have thousands that lie off the page.
    std::vector<CQuietRooms> m_shownCells;
    /// For each column, whether its header may show something.
    std::vector<CQuietRooms> m_shownHeaders;
    bool m_areTouchedTextsKept = false; ///< Until the table moves.
};

} // namespace kestrum
