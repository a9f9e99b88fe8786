/*
 * Builds the dialog's two inputs, which are bound to the members that the getters return.
 */
#include "Forms/BatchAddDlg.h"

CBatchAddDlg::CBatchAddDlg(int step, QWidget* parent) : CFormDialog(tr("Batch Add"), parent), m_interval(step)
{
    constexpr int kMostEntries = 100;
    constexpr int kIntervalsOffered = 32;
    QStringList intervals;
    // A step of 4 offers 0, 4, 8 and so on up to 124; a step of 0 or less offers nothing.
    for (qint64 multiple = 0; step > 0 && multiple < kIntervalsOffered; ++multiple)
        intervals << QString::number(multiple * step);

    CForm& group = Group(tr("Currently address as the base address"));
    group.Spin(tr("Add Count"), m_count, 1, kMostEntries);
    group.NumberCombo(tr("Address interval"), m_interval, intervals).EnabledWhen([this] { return !m_intervalFixed; });
}
