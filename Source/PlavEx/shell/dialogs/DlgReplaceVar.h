#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/parts/UnitActVar.h"

class CHstyPic;
class CHstyProject;

/// Replaces a run of registers by another in the parts of one page or of the whole project. It stays open for the
/// next replacement, and remembers the last one.
class CDlgReplaceVar : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgReplaceVar)

public:
    /// `current` is the page in the active view, if there is one.
    CDlgReplaceVar(CHstyProject& project, CHstyPic* current, QWidget* parent);

private:
    enum class Scope { CurrentScreen, WholeProject };

    bool Choose(CUnitActVar& variable);
    bool ChooseTarget();
    void SetKind(ObjectKind kind);
    /// Replaces, and keeps the dialog open.
    bool OnOK() override;

    CHstyProject& m_project;
    CHstyPic* m_current;
    CUnitActVarRead m_source;
    CUnitActVarRead m_target;
    int m_count;
    Scope m_scope;
};
