/*
 * Groups matching variables so that one edit reaches all of them, with the first as the yardstick.
 */
#include "PlavEx/project/SubVarList.h"

#include "PlavEx/parts/UnitActVar.h"

bool CSubVarList::AddVar(CUnitActVar& variable)
{
    // Matching the first is enough, since each stored variable passed the same test; an empty list
    // takes any.
    if (GetFirst() && !GetFirst()->Matches(variable, VarFields::All))
        return false;
    m_variables.push_back(&variable);
    return true;
}

QString CSubVarList::FillDialog() const
{
    QStringList names;
    for (const CUnitActVar* variable : m_variables)
        names.append(variable->GetDisplayName());
    return names.join(',');
}

bool CSubVarList::ApplyDialog(const CUnitActVar& edited)
{
    for (CUnitActVar* variable : m_variables)
        variable->CopyFields(edited, VarFields::All);
    return !m_variables.empty();
}
