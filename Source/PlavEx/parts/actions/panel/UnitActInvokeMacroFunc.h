#pragma once

#include "PlavEx/parts/UnitAct.h"

enum class MacroExecMode : int32_t { Parallel, Serial };

/// Calls one of the project's macro functions.
class CUnitActInvokeMacroFunc : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActInvokeMacroFunc)

public:
    explicit CUnitActInvokeMacroFunc(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActInvokeMacroFunc) {}

    QString functionName;
    MacroExecMode execMode = MacroExecMode::Parallel;

    /// In the project's list; -1 if no function has the name.
    int GetFunctionIndex() const;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return false; }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Call macro"); }
};
