/*
 * Shows the palette from index 16 on as a grid 16 colours wide, and keeps the choice as an index
 * into the whole palette. The grid refers to the dialog's own index, so a click or an arrow key
 * changes what GetCurIndex returns at once. Select lets the index move only within the cells
 * shown.
 */
#include "Dll/TintPage/DlgMoreColor.h"

#include "Dll/TintPage/ColorChoice.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

/// The palette without its first row, which the caller shows itself.
class CPaletteGrid : public QWidget
{
public:
    CPaletteGrid(const std::vector<ColorRef>& palette, int& index) : m_palette(palette), m_index(index)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Rounds up and leaves out the first row: 17 colours give 16 / 16 = 1 row, 256 give 255 /
        // 16 = 15.
        const int rows = (Count() - 1) / kSwatchCount;
        setFixedSize(kSwatchCount * kCell + 2 * kMargin, rows * kCell + 2 * kMargin);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int index = kSwatchCount; index < Count(); ++index)
            painter.fillRect(Cell(index), ToQColor(m_palette[index]));
        // The mark is drawn after the cells because it reaches 3 pixels into its neighbours, which
        // would otherwise cover it.
        painter.setBrush(ToQColor(m_palette[m_index]));
        painter.setPen(QPen(ToQColor(~m_palette[m_index]), 2));
        painter.drawRect(Cell(m_index).adjusted(-kMark, -kMark, kMark, kMark));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        for (int index = kSwatchCount; index < Count(); ++index) {
            if (Cell(index).contains(event->pos()))
                Select(index);
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int column = m_index % kSwatchCount;
        switch (event->key()) {
        case Qt::Key_Left: return Select(column > 0 ? m_index - 1 : m_index);
        case Qt::Key_Right: return Select(column < kSwatchCount - 1 ? m_index + 1 : m_index);
        case Qt::Key_Up: return Select(m_index - kSwatchCount);
        case Qt::Key_Down: return Select(m_index + kSwatchCount);
        default: QWidget::keyPressEvent(event);
        }
    }

private:
    static constexpr int kCell = 18;
    /// How far the selected cell stands out.
    static constexpr int kMark = 3;
    static constexpr int kMargin = kMark + 1;

    int Count() const { return static_cast<int>(m_palette.size()); }

    static QRect Cell(int index)
    {
        // Index 16 is the top left cell at (4, 4); index 33 has column 1 and row 33 / 16 - 1 = 1,
        // so it lies at (22, 22).
        return {kMargin + index % kSwatchCount * kCell, kMargin + (index / kSwatchCount - 1) * kCell, kCell, kCell};
    }

    void Select(int index)
    {
        // Up from the top row or Down from the last one gives an index outside the grid, which
        // leaves the choice as it was.
        if (index >= kSwatchCount && index < Count())
            m_index = index;
        update();
    }

    const std::vector<ColorRef>& m_palette;
    int& m_index;
};

} // namespace

CDlgMoreColor::CDlgMoreColor(const std::vector<ColorRef>& palette, ColorRef current, QWidget* parent)
    : CFormDialog(tr("More Color"), parent), m_index(kSwatchCount)
{
    // A current colour that is missing or lies in the first 16 starts the choice at index 16, the
    // first cell shown.
    if (const auto found = std::ranges::find(palette, current); found != palette.end())
        m_index = std::max(m_index, static_cast<int>(found - palette.begin()));
    Custom({}, new CPaletteGrid(palette, m_index)).Named(tr("Color")).Widget().setFocus();
    OkButton().setText(tr("&OK"));
    CancelButton().setText(tr("&Cancel"));
}
