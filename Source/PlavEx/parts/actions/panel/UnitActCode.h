#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Runs a piece of the user's own C++: the body of a function that has the panel's registers.
class CUnitActCode : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActCode)

public:
    explicit CUnitActCode(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActCode) {}

    QString name;
    QString code;

    /// Only checks the code. False after the compiler's messages were shown.
    bool Compile() const;
    /// Takes the code only if it compiles; otherwise shows the compiler's messages and keeps the old code.
    bool SetCodeAndCompile(const QString& text);

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return false; }
    /// Compiles the code into the context's library; code that doesn't compile is refused.
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Code"); }
};
