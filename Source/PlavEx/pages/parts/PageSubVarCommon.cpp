#include "PlavEx/pages/parts/PageSubVarCommon.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/controls/TableField.h"

CPageSubVarCommon::CPageSubVarCommon() : CFormPage(tr("Object"))
{
    const auto edit = [this](int row) { return Edit(row); };
    Add<CTableField>({}, QStringList{tr("NO"), tr("Used by"), tr("Object")}, m_row, [this] { return Rows(); })
        .RowAction(tr("&Change..."), edit)
        .OnDoubleClick(edit)
        .Named(tr("Registers"));
}

void CPageSubVarCommon::AddUnit(CUnit& part)
{
    auto* variable = dynamic_cast<CUnitActVar*>(&part);
    if (variable
        && std::ranges::none_of(m_groups, [&](VariableGroup& group) { return group.members.AddVar(*variable); })) {
        VariableGroup& group = m_groups.emplace_back(CSubVarList(), variable->CreateLike());
        group.members.AddVar(*variable);
        group.copy->CopyFields(*variable, VarFields::All);
    }
    for (const UnitList* list : {&part.contained, &part.children}) {
        for (const UnitPtr& sub : *list)
            AddUnit(*sub);
    }
}

std::vector<QStringList> CPageSubVarCommon::Rows() const
{
    std::vector<QStringList> rows;
    for (const VariableGroup& group : m_groups)
        rows.push_back({QString::number(rows.size() + 1), group.members.FillDialog(), group.copy->GetText()});
    return rows;
}

bool CPageSubVarCommon::Edit(int row)
{
    CUnitActVar& copy = *m_groups.at(row).copy;
    const auto setUp = [&](CObjItem& item) {
        item.ItemNoObjNO().AddRegNumber();
        if (copy.Is(InsertCommand::ActVarWrite))
            item.AddSetData();
    };
    if (!ChooseRegister(copy, {tr("Object"), copy.kind == ObjectKind::Register, setUp}))
        return false;
    return m_groups[row].edited = true;
}

bool CPageSubVarCommon::OnApply()
{
    // Another page may have replaced a variable that this one only lists, such as that of the part's position.
    for (VariableGroup& group : m_groups) {
        if (std::exchange(group.edited, false))
            group.members.ApplyDialog(*group.copy);
    }
    return true;
}
