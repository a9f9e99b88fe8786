#pragma once

// What the sheets of the number inputs and the text input share.

#include "Dll/ObjPage/RegisterButton.h"

class CUnitAlter;

/// A working copy of the bit that an input sets when a value has been entered.
class CNoticeDraft
{
public:
    /// `holder` runs its first child, the variable, unless it is switched off. Throws CShapeError.
    explicit CNoticeDraft(CUnitAlter& holder);
    ~CNoticeDraft();

    /// The check box and, while it is checked, the register button, whose name is "<text> register".
    void AddTo(CForm& form, const QString& text);
    void Write() const;

private:
    CUnitAlter& m_holder;
    CUnitActVar& m_variable;
    std::unique_ptr<CUnitActVar> m_copy;
    bool m_used;
};

/// Whether a conditional part that serves as a switch runs its member.
bool IsSwitchedOn(const CUnitAlter& holder);
void SwitchOn(CUnitAlter& holder, bool on);

/// The check box "Enable control" with its register button.
void AddEnableControl(CForm& form, OptionalRegister& bit);
