#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"

/// The macro function that a call runs, by its name, and whether the panel waits for it.
class CPageCallMacro : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCallMacro)

public:
    explicit CPageCallMacro(CUnitActInvokeMacroFunc& call);

private:
    bool OnApply() override;
    QStringList FunctionNames() const;

    CUnitActInvokeMacroFunc& m_call;
    QString m_name;
    MacroExecMode m_mode;
};
