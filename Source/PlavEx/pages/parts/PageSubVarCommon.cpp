/*
 * Shows one row per register used in the parts' trees and lets the user change it for the
 * variables that share it. Collect walks the trees and sorts the variables into groups, each with
 * a copy that the dialog edits. The table gets its rows after a Regroup, and OnApply passes the
 * edited copies to the members. The parts are held as plain pointers and must outlive their use
 * here.
 */
#include "PlavEx/pages/parts/PageSubVarCommon.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/controls/TableField.h"

CPageSubVarCommon::CPageSubVarCommon() : CFormPage(tr("Object"))
{
    const auto edit = [this](int row) { return Edit(row); };
    const auto rows = [this] {
        Regroup();
        return Rows();
    };
    Add<CTableField>({}, QStringList{tr("NO"), tr("Used by"), tr("Object")}, m_row, rows)
        .RowAction(tr("&Change..."), edit)
        .OnDoubleClick(edit)
        .Named(tr("Registers"));
}

void CPageSubVarCommon::AddUnit(CUnit& part)
{
    m_parts.push_back(&part);
    Collect(part);
}

/// The Position page makes and deletes variables as it applies. It does so after this page, when no edit is pending.
void CPageSubVarCommon::Regroup()
{
    // Rebuilding the groups would throw away the copies and the pending edits in them, so it waits
    // until OnApply has cleared the flags.
    if (std::ranges::any_of(m_groups, &VariableGroup::edited))
        return;
    m_groups.clear();
    for (CUnit* part : m_parts)
        Collect(*part);
}

void CPageSubVarCommon::Collect(CUnit& part)
{
    auto* variable = dynamic_cast<CUnitActVar*>(&part);
    // AddVar is called for its effect: none_of stops at the first group that takes the variable,
    // so it joins no second one. If all refuse, or there is no group yet, a new one starts with
    // it.
    if (variable
        && std::ranges::none_of(m_groups, [&](VariableGroup& group) { return group.members.AddVar(*variable); })) {
        VariableGroup& group = m_groups.emplace_back(VariableGroup{CSubVarList(), variable->CreateLike()});
        group.members.AddVar(*variable);
        group.copy->CopyFields(*variable, VarFields::All);
    }
    for (const UnitList* list : {&part.contained, &part.children}) {
        for (const UnitPtr& sub : *list)
            Collect(*sub);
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
    for (VariableGroup& group : m_groups) {
        if (std::exchange(group.edited, false))
            group.members.ApplyDialog(*group.copy);
    }
    return true;
}
