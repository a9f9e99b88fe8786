/*
 * Draws a table column by column and turns touches into cells. The children lie in one flat list,
 * so the index helpers and DrawColumn must agree on its order. Execute pages, then draws the
 * titles, the scrolling column and the data, keeping m_current up to date for cells that ask
 * through GetParam. HitTest finds the cell under a point, and OnTouchDown stores its place, box
 * and text before it queues the action list that may read them.
 */
#include "HmiExecute/parts/touch/TouchTable.h"

#include "HmiExecute/parts/display/TextDigital.h"
#include "HmiExecute/parts/kit/PagingCommand.h"
#include "HmiExecute/parts/kit/PartKit.h"

#include <numeric>

namespace kestrum {

void CTouchTable::LoadFields(CRecordReader& in)
{
    // The braces fix the order of the two reads: first the flag, then the size.
    const auto band = [&in] { return Band{in.RawFlag(), in.RawCoordinate()}; };
    LoadFixedBox(in);
    m_rowCount = in.Raw().U16();
    m_visibleRows = in.Raw().U16();
    m_header = band();
    m_titles = band();
    m_scrolling = band();
    // A row height is stored as a band too, but its flag isn't used.
    m_rowHeight = band().size;
    m_columnWidths.resize(in.Raw().U16());
    for (int& width : m_columnWidths)
        width = in.Raw().U16();
    m_dataRows = {m_visibleRows, in.U16().link};
    m_touchedText.assign(in.Raw().U16(), ' ');
    m_isTouchable = in.RawFlag();
}

bool CTouchTable::GetParam(int number, CHmiDigital& value) const
{
    return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_firstRow, m_current.row, m_current.column,
                       m_header.size, m_rowHeight, m_touched.row, m_touched.column, m_touchedBox.left, m_touchedBox.top,
                       m_touchedBox.Width(), m_touchedBox.Height(), m_dataRows, m_touchedText);
}

// What was remembered about cells that can't show held for the old position. The next Execute
// works out the kept texts again.
void CTouchTable::Offset(int dx, int dy)
{
    CVisualUnit::Offset(dx, dy);
    OffsetChildren(dx, dy);
    for (CQuietRooms& cells : m_shownCells)
        cells.Forget();
    for (CQuietRooms& header : m_shownHeaders)
        header.Forget();
    m_areTouchedTextsKept = false;
}

QPoint CTouchTable::DataOffset() const
{
    return {Rect::Sum(m_titles.Extent(), m_scrolling.Extent()), m_header.Extent()};
}

Rect CTouchTable::CellBox(int64_t left, TouchCell cell) const
{
    return Rect::FromSize(static_cast<int>(left), static_cast<int>(int64_t{m_rowHeight} * cell.row),
                          m_columnWidths[cell.column], m_rowHeight)
        .Translated(DataOffset())
        .Translated(m_x.stored, m_y.stored);
}

/// A touch copies the text that the touched cell last drew, so a cell whose text lies beyond the page's edge must
/// still draw it while the page shows where it is touched.
void CTouchTable::KeepTouchedTexts()
{
    if (m_areTouchedTextsKept || !m_isTouchable)
        return;
    m_areTouchedTextsKept = true;
    // A linked corner is read where the table is touched, and can be anywhere.
    const bool isPlaced = !m_x.link.IsSet() && !m_y.link.IsSet();
    int64_t left = 0;
    for (int column = 0; column < std::ssize(m_columnWidths); left += m_columnWidths[column++]) {
        for (int row = 0; row < m_visibleRows; ++row) {
            auto* display = dynamic_cast<CTextDigital*>(Child(DataCellChild({column, row})));
            if (!display)
                continue;
            // A column's right edge belongs to it.
            const Rect box = CellBox(left, {column, row});
            display->KeepTextFor(isPlaced ? std::optional(Rect{box.left, box.top, Rect::Sum(box.right, 1), box.bottom})
                                          : std::nullopt);
        }
    }
    // Cells left out so far may now have to draw for their text, so they all have to be visited
    // again.
    for (CQuietRooms& cells : m_shownCells)
        cells.Forget();
}

int CTouchTable::DataColumnChild(int column) const
{
    // The scrolling column has a cell for each of m_rowCount rows, a data column only for the
    // visible ones. With all bands on, 10 visible rows and 100 in total, the scrolling column
    // starts at child 12, the data at 113 and data column 2 at 135. The cap at the number of
    // children keeps a huge index within int, and points at no child.
    const int64_t first = ScrollingColumnChild() + (m_scrolling.isOn ? HeaderCells() + m_rowCount : 0);
    return static_cast<int>(
        std::min(first + int64_t{column} * (HeaderCells() + m_visibleRows), std::ssize(Children())));
}

bool CTouchTable::DrawColumn(CRunContext& run, CCanvas& canvas, int column, int firstChild, int cells, int skippedRows,
                             int rows)
{
    const auto draw = [&](int index) {
        CHmiUnit* cell = Child(index);
        return !cell || cell->Execute(run, canvas, nullptr);
    };
    // A header that can't show on the page, and would change nothing, is left out as its column's cells are.
    if (m_header.isOn && firstChild < std::ssize(Children())
        && !m_shownHeaders[column].Visit(run, canvas, Children(), firstChild, 1, firstChild, firstChild + 1, draw))
        return false;
    // The cells that there are, one after the other; a cell that is left out would have done nothing.
    const int64_t firstCell = int64_t{firstChild} + HeaderCells();
    cells = static_cast<int>(std::clamp<int64_t>(std::ssize(Children()) - firstCell, 0, cells));
    // The part of the column to draw: of 100 cells with 20 skipped and 10 rows wanted, those from
    // 20 up to but not including 30.
    const int from = std::min(skippedRows, cells);
    const int to = static_cast<int>(std::min<int64_t>(int64_t{from} + std::max(rows, 0), cells));
    if (from == to)
        return true;
    const bool isWhole = m_shownCells[column].Visit(run, canvas, Children(), firstCell, cells, from + firstCell,
                                                    to + firstCell, [&](size_t index) {
                                                        // Counted from the first cell drawn, not from the
                                                        // first in the column: cell 20 of a column scrolled
                                                        // by 20 is row 0.
                                                        m_current.row = static_cast<int>(index - firstCell - from);
                                                        return draw(static_cast<int>(index));
                                                    });
    // Visit may leave out the last cells, so the row is set to what it would be had all been
    // drawn: 30 - 20 - 1 = 9.
    if (isWhole)
        m_current.row = to - from - 1;
    return isWhole;
}

bool CTouchTable::Execute(CRunContext& run, CCanvas& canvas, CHmiDigital*)
{
    const int step = PagingStep(run.TakeLocationCommand(), m_visibleRows);
    // With 100 rows and 10 visible, the first row stays within 0 to 90; a table with no more rows
    // than it shows stays at 0.
    m_firstRow = std::clamp(m_firstRow + step, 0, std::max(m_rowCount - m_visibleRows, 0));
    run.AddTouchable(*this, canvas);
    // The two extra entries are for the title and scrolling columns, which DrawColumn counts as 0
    // and 1.
    m_shownCells.resize(m_columnWidths.size() + 2);
    m_shownHeaders.resize(m_columnWidths.size() + 2);
    // Must come before the drawing, which is when the cells produce the texts to be kept.
    KeepTouchedTexts();

    // The column stays -1 while the titles and the scrolling column are drawn, which tells them
    // from data cells.
    m_current = {-1, -1};
    if (m_titles.isOn && !DrawColumn(run, canvas, 0, 1, m_visibleRows, 0, m_visibleRows))
        return false;
    const int dataRows = std::min(m_dataRows(run), m_visibleRows);
    if (m_scrolling.isOn
        && !DrawColumn(run, canvas, 1, ScrollingColumnChild(), m_rowCount, m_firstRow,
                       std::min(m_visibleRows, m_rowCount)))
        return false;
    for (int column = 0; column < std::ssize(m_columnWidths); ++column) {
        m_current.column = column;
        if (!DrawColumn(run, canvas, column + 2, DataColumnChild(column), m_visibleRows, 0, dataRows))
            return false;
    }
    return true;
}

std::optional<TouchCell> CTouchTable::HitTest(CRunContext& run, QPoint point)
{
    // The table takes no touch while an input is pending. The height is checked because it divides
    // below.
    if (run.pendingInput || m_rowHeight <= 0)
        return {};
    const QPoint corner = GetPosition(run);
    int64_t x = int64_t{point.x()} - corner.x() - DataOffset().x();
    const int64_t y = int64_t{point.y()} - corner.y() - DataOffset().y();
    if (x < 0 || y < 0 || y / m_rowHeight >= m_visibleRows)
        return {};
    for (int column = 0; column < std::ssize(m_columnWidths); ++column) {
        x -= m_columnWidths[column];
        // With widths of 50 and 30, an x of 50 still belongs to column 0 and 51 to column 1, in
        // line with the widened box in KeepTouchedTexts.
        if (x <= 0)
            return TouchCell{column, static_cast<int>(y / m_rowHeight)};
    }
    return {};
}

void CTouchTable::OnTouchDown(CRunContext& run, TouchCell cell)
{
    if (!m_isTouchable)
        return;
    m_touched = cell;
    // The box is placed by the table's stored position, whereas HitTest goes by GetPosition.
    m_touchedBox =
        CellBox(std::accumulate(m_columnWidths.begin(), m_columnWidths.begin() + cell.column, int64_t{0}), cell);

    const auto* display = dynamic_cast<CTextDigital*>(Child(DataCellChild(cell)));
    const std::string text = (display ? display->Text() : std::string()) + '\0';
    // An input that starts from this text skips the zero, and would take the end of a longer one for more digits.
    std::ranges::fill(m_touchedText, ' ');
    // In a field of 6, "12" becomes the two digits, a zero byte and three spaces.
    m_touchedText.replace(0, text.size(), text);

    run.Host().Beep(BeepKind::Single);
    run.Actions().QueueTouchActions(Child(0), *this, TouchPhase::Press);
}

} // namespace kestrum
