#include "PlavEx/shell/dialogs/DlgReplaceVar.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Messages.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QPushButton>

namespace {

constexpr char kSourceSection[] = "ReplaceSourceVar";
constexpr char kTargetSection[] = "ReplaceTargetVar";
constexpr int kLongestRun = 1024;

/// Calls `visit` with the key, the field and the default of each value that is remembered of a variable.
void VisitRemembered(CUnitActVar& variable, auto visit)
{
    visit("UnitType", variable.kind, 0);
    visit("ComNO", variable.linkIndex, 1);
    visit("ObjectType", variable.objectType, 7);
    visit("DataType", variable.dataType, 1);
    visit("VirStaNO", variable.network, 0);
    visit("StationNO", variable.operand.value, 1);
    visit("RegNumber", variable.count, 0);
    visit("SegValue", variable.address.value, 0);
}

void Recall(CUnitActVar& variable, const QString& section)
{
    VisitRemembered(variable, [&]<class Field>(const char* key, Field& field, int fallback) {
        field = Field(CSourceOptionDat::Instance().ReadInt(section, key, fallback));
    });
    variable.OnDevicesChanged(FitFlags::ResetStation);
}

void Remember(CUnitActVar& variable, const QString& section)
{
    VisitRemembered(variable, [&](const char* key, auto field, int) {
        CSourceOptionDat::Instance().WriteInt(section, key, int(field));
    });
}

} // namespace

CDlgReplaceVar::CDlgReplaceVar(CHstyProject& project, CHstyPic* current, QWidget* parent)
    : CFormDialog(tr("Replace"), parent), m_project(project), m_current(current), m_source(project), m_target(project),
      m_count(CSourceOptionDat::Instance().GetReplaceVarCount()),
      m_scope(Scope(CSourceOptionDat::Instance().GetReplacePic()))
{
    Recall(m_source, kSourceSection);
    Recall(m_target, kTargetSection);

    const BoundInt kind([this] { return m_source.kind; }, [this](ObjectKind chosen) { SetKind(chosen); });
    Combo(tr("Object Type"), kind, {tr("Bit"), tr("Register"), tr("Register Group")});
    Chooser(
        tr("Fi&nd what"), [this] { return m_source.GetText(); }, [this] { return Choose(m_source); });
    Chooser(
        tr("Re&place with"),
        [this] { return m_target.kind == m_source.kind ? m_target.GetText() : QStringLiteral("。。。"); },
        [this] { return ChooseTarget(); });
    Number(tr("Object Num"), m_count, 1, kLongestRun);
    Group(tr("Replace In")).Radios(m_scope, {tr("Current Screen"), tr("Whole Screen")});
    OnChange([this] { OkButton().setEnabled(true); });

    OkButton().setText(tr("&Replace"));
    CancelButton().setText(tr("&Cancel"));
}

bool CDlgReplaceVar::Choose(CUnitActVar& variable)
{
    // Even a cancelled choice offers the replacement again.
    OkButton().setEnabled(true);
    const auto setUp = [&](CObjItem& item) {
        item.ItemNoObjNO();
        if (variable.kind == ObjectKind::Block)
            item.AddRegNumber();
    };
    return ChooseRegister(variable, {tr("Object"), variable.kind == ObjectKind::Register, setUp});
}

bool CDlgReplaceVar::ChooseTarget()
{
    CUnitActVarRead chosen(m_project);
    chosen.CopyFrom(m_target.kind == m_source.kind ? m_target : m_source);
    if (!Choose(chosen))
        return false;
    m_target.CopyFrom(chosen);
    return true;
}

void CDlgReplaceVar::SetKind(ObjectKind kind)
{
    for (CUnitActVar* variable : {&m_source, &m_target}) {
        variable->kind = kind;
        variable->OnDevicesChanged(FitFlags::ResetStation);
    }
}

bool CDlgReplaceVar::OnOK()
{
    if (m_target.kind != m_source.kind)
        return false;
    CSourceOptionDat::Instance().SetReplaceVarCount(m_count);
    CSourceOptionDat::Instance().SetReplacePic(int(m_scope));
    Remember(m_source, kSourceSection);
    Remember(m_target, kTargetSection);
    if (m_source.MatchesAll(m_target))
        return false;
    if (m_scope == Scope::CurrentScreen && !m_current) {
        ShowWarning(tr("Lack Active Screen!"));
        return false;
    }

    const CUndoScope scope(&m_project, tr("Replace") + " : " + m_source.GetText() + " -> " + m_target.GetText());
    // Overlapping runs are walked away from the target, so that no register is replaced twice.
    const bool downward = std::tie(m_source.address.value, m_source.subAddress.value)
                          < std::tie(m_target.address.value, m_target.subAddress.value);
    for (int step = 0; step < m_count; ++step) {
        const auto from = m_source.CloneAs<CUnitActVar>();
        const auto to = m_target.CloneAs<CUnitActVar>();
        for (CUnitActVar* variable : {from.get(), to.get()})
            variable->ShiftAddressCarry(downward ? m_count - 1 - step : step);
        if (m_scope == Scope::CurrentScreen) {
            m_current->RenameVariables(*from, *to);
        } else {
            for (CPicList* list : m_project.GetPicLists())
                list->RenameVariables(*from, *to);
        }
    }
    OkButton().setEnabled(false);
    return false;
}
