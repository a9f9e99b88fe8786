#pragma once

#include "Forms/FormDialog.h"

/// A grid of copies of one part, and how their addresses move on.
struct BatchCopyPlan
{
    int rows = 5;
    int columns = 5;
    int rowDistance = 0;
    int columnDistance = 0;
    /// What is added to the addresses from one copy to the next.
    int interval = 0;
    /// Whether the next copy is the one below, rather than the one to the right.
    bool byColumns = false;
    /// Whether the second part of a two-part address moves, rather than the first.
    bool secondSegment = false;

    int AddressShift(int row, int column) const;
};

/// Asks for a BatchCopyPlan, starting from the last one.
class CDlgDatchCopy : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgDatchCopy)

public:
    /// `step` is the number of addresses that the part takes.
    CDlgDatchCopy(int step, QWidget* parent);

    const BatchCopyPlan& GetResult() const { return m_plan; }

private:
    bool OnOK() override;

    BatchCopyPlan m_plan;
};
