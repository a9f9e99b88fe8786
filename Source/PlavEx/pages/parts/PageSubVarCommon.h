#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/SubVarList.h"

/// Lists the registers that a part uses anywhere in its tree. Variables that name the same one are edited together.
class CPageSubVarCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSubVarCommon)

public:
    CPageSubVarCommon();

    void AddUnit(CUnit& part);
    /// Without any, the page is left out.
    int GetGroupCount() const { return int(m_groups.size()); }

private:
    struct VariableGroup
    {
        CSubVarList members;
        std::unique_ptr<CUnitActVar> copy;
        bool edited = false;
    };

    bool OnApply() override;
    void Collect(CUnit& part);
    void Regroup();
    std::vector<QStringList> Rows() const;
    bool Edit(int row);

    std::vector<CUnit*> m_parts;
    std::vector<VariableGroup> m_groups;
    int m_row = 0;
};
