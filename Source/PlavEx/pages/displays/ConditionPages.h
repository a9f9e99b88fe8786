#pragma once

#include "Forms/FormPage.h"

class CUnit;
class CUnitAlter;

/// Which branch of an If or a switch the editor shows, with a picture of it, and whether the part is locked against
/// further branches.
class CPageCondition : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCondition)

public:
    /// The size of the picture of the branch.
    static constexpr QSize kPreviewSize{200, 155};

    explicit CPageCondition(CUnitAlter& part);

protected:
    /// On a switch, Enter and Escape don't close the sheet.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OnApply() override;
    QStringList Branches() const;
    /// The branch that is chosen; a switch falls back on its first.
    const CUnit* ChosenBranch() const;

    CUnitAlter& m_part;
    int32_t m_index;
    bool m_lock;
};
