#pragma once

#include "Forms/FormDialog.h"

#include <Qsci/qsciscintilla.h>

class CMacroComFunc;
class CUnitOwner;

/// The text window of the macro editor. A "(" typed after Read, Reads, Write or Writes asks for a register, and inserts
/// the arguments that name it.
class CScintillaWnd : public QsciScintilla
{
public:
    explicit CScintillaWnd(CUnitOwner& project);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InsertRegister(const QString& keyword);

    CUnitOwner& m_project;
};

/// Edits the source text of a macro function.
class CMacroFuncEditDlgEx : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CMacroFuncEditDlgEx)

public:
    CMacroFuncEditDlgEx(CMacroComFunc& function, QWidget* parent);

    /// Asks first if the text was changed.
    void reject() override;

private:
    bool OnOK() override;

    CMacroComFunc& m_function;
    CScintillaWnd* m_text;
};
