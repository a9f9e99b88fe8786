#pragma once

#include "Forms/FormDialog.h"

class CHstyPFW;
struct PfwRange;

/// Adds, resizes and deletes the ranges of retentive registers that have initial values. Changes take effect at once.
class CDlgPfwData : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgPfwData)

public:
    CDlgPfwData(CHstyPFW& pfw, int wordCount, QWidget* parent);

private:
    std::vector<QStringList> Lines() const;
    void ShowBounds();
    std::pair<int, int> TypedBounds() const;
    /// The typed bounds, or nothing after a message. `changed` is the range that is to get them.
    std::optional<std::pair<int, int>> CheckedBounds(std::optional<int> changed) const;

    bool AddRange();
    bool DeleteRange(int index);
    bool ModifyRange(int index);
    bool ModifyData(int index);

    CHstyPFW& m_pfw;
    int m_wordCount;
    QString m_start;
    QString m_end;
    int m_line = -1;
};
