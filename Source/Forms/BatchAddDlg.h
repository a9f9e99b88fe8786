#pragma once

#include "Forms/FormDialog.h"

/// Asks how many entries to add to a list, and how far apart their register addresses lie.
class CBatchAddDlg : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CBatchAddDlg)

public:
    /// `step` is the address step of the selected entry's register.
    explicit CBatchAddDlg(int step, QWidget* parent = nullptr);

    /// True disables the interval.
    void SetShowInterVal(bool fixed) { m_intervalFixed = fixed; }

    int GetCount() const { return m_count; }
    int GetVarAddInterval() const { return m_interval; }

private:
    int m_count = 1;
    int m_interval;
    bool m_intervalFixed = false;
};
