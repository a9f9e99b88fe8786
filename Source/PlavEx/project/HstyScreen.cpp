#include "PlavEx/project/HstyScreen.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Module.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"

namespace {

/// The first child of an If part; null for any other part.
CUnit* FirstBranchOf(const CUnit* part)
{
    return part && part->Is(InsertCommand::AlterIf) ? part->GetChild(0) : nullptr;
}

CUnitActVar* LastVariableOf(const UnitList& units)
{
    return units.empty() ? nullptr : dynamic_cast<CUnitActVar*>(units.back().get());
}

} // namespace

SystemControls CHstyScreen::FillObjectPages()
{
    SystemControls controls;
    for (CHstyUnit* node : GetPartNodes()) {
        CUnit* first = FirstBranchOf(node->GetPart());
        if (!first || !(first->Is(InsertCommand::ActVarWrite) || first->Is(InsertCommand::AlterIf)))
            continue;
        int32_t* branch = &static_cast<CUnitAlter*>(node->GetPartForEdit())->current.value;
        CUnit* inner = FirstBranchOf(first);

        if (auto* time = dynamic_cast<CUnitActVarWrite*>(first)) {
            controls.outputTime = {branch, time, nullptr};
        } else if (auto* report = dynamic_cast<CUnitActVarWrite*>(inner)) {
            controls.reportScreen = {branch, report, nullptr};
        } else {
            CUnitActVar* reset = inner ? LastVariableOf(inner->children) : nullptr;
            controls.changeScreen.branch = branch;
            if (reset && reset->Is(InsertCommand::ActVarWrite))
                controls.changeScreen = {branch, reset, LastVariableOf(first->contained)};
        }
    }
    return controls;
}

bool CHstyScreen::CleanCommonScreen()
{
    if (GetNumber() != kCommonScreenNumber)
        return false;
    for (CHstyUnit* node : GetPartNodes()) {
        const CUnit* part = node->GetPart();
        const CUnit* first = FirstBranchOf(part);
        if ((part && part->GetDisplayName() == "Call_Commu_NG_Window") || (first && first->Is(InsertCommand::ActJump)))
            RemoveChild(node);
    }
    return true;
}

QSize CHstyScreen::GetSize() const
{
    return ProjectOf(*this).GetLcdSize();
}

void CHstyScreen::ApplyDefaultTemplate()
{
    if (const QString path = ProjectOf(*this).GetPanel().GetScreenTemplate(); !path.isEmpty())
        ImportFromFile(path);
}

void CHstyScreen::LoadOldFormat(CTArchive& ar, bool withBase)
{
    if (withBase)
        LoadOldNames(ar);
    SetNumber(ar.Read<int32_t>());
    ar.Skip(2 * sizeof(int32_t));
    LoadOldContent(ar);
}

void CHstyScreen::FillPropertyGrid(PropertyGrid& grid)
{
    grid.push_back(PropertyItem::Group(
        tr("Screen"), {PropertyItem::Value(tr("Screen name"), kName, GetName()),
                       PropertyItem::Value(tr("Screen background"), kBackColor, ToQColor(GetBackColor())),
                       PropertyItem::Value(tr("Prompt Message"), kDescription, GetDescription())}));
}

void CHstyScreen::OnPropertyChanged(int id, const QVariant& value)
{
    CUndoScope scope(this);
    if (id == kName) {
        scope.SetDescription(QString("%1 : %2 -> %3").arg(tr("Modify Name"), GetName(), value.toString()));
        SetName(value.toString());
    } else if (id == kBackColor) {
        scope.SetDescription(DescribeEdit(tr("Change background color")));
        SetBackColor(FromQColor(value.value<QColor>()));
    } else if (id == kDescription) {
        scope.SetDescription(DescribeEdit(tr("Change the prompt message")));
        SetDescription(value.toString());
    }
}

bool CHstyScreen::ShowPropertyDialog()
{
    const CModule plugin(ProjectOf(*this).GetPanel().GetScreenPropertyDll());
    auto* const onScreen = plugin.Find<ScreenPropertyExport>("_OnScreen@16");
    if (!onScreen)
        return false;
    RecordState();
    return onScreen(GetList(), this, nullptr, GetEditor().GetMainWindow()) != 0;
}

void CHstyScreen::CollectForDownload(CHstyRefList& list, CDownContext& context)
{
    AppendChildrenTo(list);
    if (GetNumber() != kCommonScreenNumber)
        return;
    std::ranges::copy(context.GetAttachedNodeList(), std::back_inserter(list));
    std::ranges::copy(context.GetSystemScreenPartList(), std::back_inserter(list));
}
