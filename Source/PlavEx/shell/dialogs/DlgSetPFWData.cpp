/*
 * Shows a copy of the given range in an editable grid, so the caller's range stays as it is and
 * the edited words are fetched through GetValues(). OffsetOf() turns a cell into a position in the
 * value list, and flags(), data() and setData() all go through it. The radio buttons and the two
 * fill buttons change the model directly and then have the whole grid repainted.
 */
#include "PlavEx/shell/dialogs/DlgSetPFWData.h"

#include <QHeaderView>
#include <QTableView>

namespace {
constexpr int kWordsPerRow = 10;
}

CDlgSetPFWData::CDlgSetPFWData(const PfwRange& range, QWidget* parent) : CFormDialog(tr("PFW"), parent)
{
    // The range must be in place before setModel(), because the model never announces a change in
    // its number of rows.
    m_words.range = range;
    auto* grid = new QTableView;
    grid->setModel(&m_words);
    grid->setMinimumSize(720, 320);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    Radios(m_words.hex, {tr("&Dec"), tr("&Hex")}, kOneLine).OnChange([this] { m_words.Repaint(); });
    Custom({}, grid).Named(tr("Values"));
    AddDialogButton(tr("&Reset 0"), [this] { m_words.Fill(0); });
    AddDialogButton(tr("&Set FF"), [this] { m_words.Fill(0xFFFF); });
}

void CDlgSetPFWData::CWordModel::Fill(uint16_t value)
{
    std::ranges::fill(range.values, value);
    Repaint();
}

void CDlgSetPFWData::CWordModel::Repaint()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Rows start at round tens: a range from 25 to 34 takes 34 / 10 - 25 / 10 + 1 = 2 rows.
int CDlgSetPFWData::CWordModel::rowCount(const QModelIndex&) const
{
    return range.last / kWordsPerRow - range.first / kWordsPerRow + 1;
}

int CDlgSetPFWData::CWordModel::columnCount(const QModelIndex&) const
{
    return kWordsPerRow;
}

// With a first register of 25, row 0 column 5 gives 0 + 5 - 5 = 0, the first value, while row 0
// column 4 gives -1 and so no value.
std::optional<size_t> CDlgSetPFWData::CWordModel::OffsetOf(const QModelIndex& cell) const
{
    const int offset = cell.row() * kWordsPerRow + cell.column() - range.first % kWordsPerRow;
    return offset >= 0 && offset < std::ssize(range.values) ? std::optional<size_t>(offset) : std::nullopt;
}

Qt::ItemFlags CDlgSetPFWData::CWordModel::flags(const QModelIndex& cell) const
{
    return OffsetOf(cell) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemFlags();
}

QVariant CDlgSetPFWData::CWordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QString::asprintf("+%d", section)
                                         : QString::asprintf("PFW[%08d0]", range.first / kWordsPerRow + section);
}

QVariant CDlgSetPFWData::CWordModel::data(const QModelIndex& cell, int role) const
{
    const std::optional<size_t> offset = OffsetOf(cell);
    if (!offset || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const uint16_t word = range.values[*offset];
    return hex ? QString::asprintf("%04X", word) : QString::number(int16_t(word));
}

bool CDlgSetPFWData::CWordModel::setData(const QModelIndex& cell, const QVariant& text, int)
{
    bool isNumber = false;
    const qint64 number = text.toString().toLongLong(&isNumber, hex ? 16 : 10);
    const std::optional<size_t> offset = OffsetOf(cell);
    if (!offset || !isNumber)
        return false;
    // Only the low 16 bits are kept: -1 becomes 0xFFFF, which data() shows as -1 in decimal and as
    // FFFF in hex.
    range.values[*offset] = uint16_t(number);
    emit dataChanged(cell, cell);
    return true;
}
