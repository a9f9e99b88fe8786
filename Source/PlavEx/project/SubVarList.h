#pragma once

#include <QString>

#include <vector>

class CUnitActVar;

/// Variables of one part that name the same register, and so are edited as one. It doesn't own them.
class CSubVarList
{
public:
    /// Refuses a variable that differs from the first one.
    bool AddVar(CUnitActVar& variable);
    CUnitActVar* GetFirst() const { return m_variables.empty() ? nullptr : m_variables.front(); }
    /// The names of all, with commas between them.
    QString FillDialog() const;
    /// Makes all like `edited`; false for an empty list.
    bool ApplyDialog(const CUnitActVar& edited);

private:
    std::vector<CUnitActVar*> m_variables;
};
