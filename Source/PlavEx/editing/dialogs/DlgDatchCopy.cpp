/*
 * Lets the user lay out a grid of copies and choose how addresses advance across it. The
 * constructor starts from the last confirmed plan, then replaces its distances and interval, and
 * OnOK stores the result for next time.
 */
#include "PlavEx/editing/dialogs/DlgDatchCopy.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Numeric.h"

namespace {

constexpr int kMostCopiesInLine = 20;
constexpr int kWidestCopyDistance = 1000;
constexpr int kSuggestedIntervals = 32;

BatchCopyPlan lastBatchCopy;

} // namespace

int BatchCopyPlan::AddressShift(int row, int column) const
{
    // Copies are numbered from 0 along the chosen direction. With 4 rows and 5 columns, row 1,
    // column 2 is copy 1 * 5 + 2 = 7 by rows, but 2 * 4 + 1 = 9 by columns.
    return Scaled(interval, byColumns ? column * rows + row : row * columns + column, 1);
}

CDlgDatchCopy::CDlgDatchCopy(int step, QWidget* parent) : CFormDialog(tr("Batch Copy"), parent), m_plan(lastBatchCopy)
{
    m_plan.rowDistance = CSourceOptionDat::Instance().GetDefaultUnitRowSpace();
    m_plan.columnDistance = CSourceOptionDat::Instance().GetDefaultUnitColSpace();
    m_plan.interval = std::max(step, 0);
    const auto hasAddresses = [step] { return step > 0; };
    QStringList intervals;
    // Widened before multiplying, so that a large step can't overflow. A step of 2 suggests 0, 2,
    // 4 and so on up to 62.
    for (int multiple = 0; multiple < kSuggestedIntervals; ++multiple)
        intervals.append(QString::number(qint64{multiple} * m_plan.interval));

    CForm& grid = Columns(2);
    grid.Spin(tr("Rows"), m_plan.rows, 1, kMostCopiesInLine);
    grid.Spin(tr("Row distance"), m_plan.rowDistance, 1, kWidestCopyDistance);
    grid.Spin(tr("Columns"), m_plan.columns, 1, kMostCopiesInLine);
    grid.Spin(tr("Column distance"), m_plan.columnDistance, 1, kWidestCopyDistance);

    CForm& address = Group(tr("Address"));
    address.Radios(m_plan.byColumns, {tr("Hor Add"), tr("Ver Add")}).EnabledWhen(hasAddresses);
    CForm& shift = address.Columns(2);
    shift.Combo(tr("Seg"), m_plan.secondSegment, {tr("First"), tr("Second")});
    shift.NumberCombo(tr("Interval"), m_plan.interval, intervals).EnabledWhen(hasAddresses);
}

bool CDlgDatchCopy::OnOK()
{
    lastBatchCopy = m_plan;
    CSourceOptionDat::Instance().SetDefaultUnitRowSpace(m_plan.rowDistance);
    CSourceOptionDat::Instance().SetDefaultUnitColSpace(m_plan.columnDistance);
    return true;
}
