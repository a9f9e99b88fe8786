/*
 * Attaches a background node to a window and keeps the two in step. The node is held apart from
 * the window's own parts, so the overrides for device changes, saving, comparing and collecting
 * call the base and then pass the call on to the node, if there is one. SetBackgroundNode and
 * GetBackgroundPart are the ways to edit it with its state recorded. The window's number is
 * repeated in its window actions, which SetNumber therefore rewrites.
 */
#include "PlavEx/project/BackWindow.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"
#include "PlavEx/tree/UserMode.h"

namespace {

/// Null unless the unit is a window action.
int32_t* WindowNumberOf(CUnit* unit)
{
    // The pointer leads into the unit, so writing through it changes the unit. The cast is
    // unchecked and relies on the command test before it.
    return unit && unit->Is(InsertCommand::ActWindow) ? &static_cast<CUnitAct*>(unit)->operand.value : nullptr;
}

void RenumberWindowActions(CUnit* unit, int number)
{
    if (int32_t* windowNumber = WindowNumberOf(unit)) {
        *windowNumber = number;
    } else if (unit) {
        // The search goes down only through units that are not window actions; the children of an
        // action are not visited.
        for (const UnitPtr& child : unit->children)
            RenumberWindowActions(child.get(), number);
    }
}

} // namespace

void CBackWindow::SetBackgroundNode(CHstyPtr<CHstyUnit> node)
{
    if (node == m_background)
        return;
    // Must come before the assignment, or the recorded state would already hold the new node.
    RecordState();
    m_background = std::move(node);
}

CUnit* CBackWindow::GetBackgroundPart()
{
    return m_background ? m_background->GetPartForEdit() : nullptr;
}

CUnitActVar* CBackWindow::GetTriggerVariable()
{
    // This fetches the part for editing, so the state is recorded even if no register is found.
    const CUnit* background = GetBackgroundPart();
    if (!background || background->contained.empty())
        return nullptr;
    // The condition is the register itself, or a pulse or an edge whose first input it is.
    CUnit& condition = *background->contained.front();
    if (auto* variable = dynamic_cast<CUnitActVar*>(&condition))
        return variable;
    const EXPROPERTY* input = condition.GetPropertyLink(0, ExPropType::Own);
    return input ? input->GetContainUnit<CUnitActVar>() : nullptr;
}

void CBackWindow::TakeBackgroundFrom(CHstyPic& page)
{
    for (CHstyUnit* node : page.GetPartNodes()) {
        const int32_t* number = node->GetPart() ? WindowNumberOf(FindWindowAction(*node->GetPart())) : nullptr;
        // The first match wins; further parts with the same number stay on the page.
        if (number && *number == GetNumber()) {
            // Attached before the page lets go of it, so that the node is held throughout. The
            // return then keeps the loop from going on over a changed page.
            SetBackgroundNode(node);
            page.RemoveChild(node);
            return;
        }
    }
}

void CBackWindow::LoadDefaultBackground(int templateNumber)
{
    // A node without a part counts as no background and is replaced, but only once the template
    // has been loaded.
    if (!m_background || m_background->HasNoPart()) {
        if (UnitPtr part = LoadUnitTemplate(templateNumber, ProjectOf(*this))) {
            SetBackgroundNode(MakeNode<CHstyUnit>(GetOwner()));
            m_background->SetPart(std::move(part));
        }
    }
    // Done in either case, so that a background that was there already is refitted too.
    OnDevicesChanged(FitFlags::ResetAll);
}

bool CBackWindow::SetNumber(int number)
{
    // If the base refuses the number, the actions keep the old one and still agree with the
    // window.
    if (!CHstyWindow::SetNumber(number))
        return false;
    for (CHstyUnit* node : GetPartNodes())
        RenumberWindowActions(node->GetPartForEdit(), number);
    RenumberWindowActions(GetBackgroundPart(), number);
    return true;
}

void CBackWindow::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    CHstyWindow::OnDevicesChanged(flags, links);
    if (m_background)
        m_background->OnDevicesChanged(flags, links);
}

void CBackWindow::CollectAttachedNodes(std::vector<CHsty*>& nodes) const
{
    CHstyWindow::CollectAttachedNodes(nodes);
    if (m_background) {
        m_background->CollectAttachedNodes(nodes);
        nodes.push_back(m_background.get());
    }
}

std::vector<TreeCommand> CBackWindow::GetTreeMenuCommands() const
{
    std::vector<TreeCommand> commands = CHstyWindow::GetTreeMenuCommands();
    if (IsUserMode())
        commands.push_back(TreeCommand::Advance);
    return commands;
}

bool CBackWindow::OnTreeCommand(TreeCommand command)
{
    if (command != TreeCommand::Advance)
        return CHstyWindow::OnTreeCommand(command);
    // Without a background the command does nothing, yet counts as handled.
    if (m_background) {
        const CUndoScope scope(this);
        GetEditor().OnTreeCommand(*this, command);
    }
    return true;
}

void CBackWindow::Assign(const CHsty& source)
{
    CHstyWindow::Assign(source);
    // The source must be a CBackWindow, as the cast checks nothing. IsSameAs compares this pointer
    // and not the part behind it; a change inside the node shows in IsModified instead.
    m_background = static_cast<const CBackWindow&>(source).m_background;
}

bool CBackWindow::IsSameAs(const CHsty& other) const
{
    const auto* window = dynamic_cast<const CBackWindow*>(&other);
    return window && window->m_background == m_background && CHstyWindow::IsSameAs(other);
}

bool CBackWindow::IsModified() const
{
    return CHstyWindow::IsModified() || (m_background && m_background->IsModified());
}

void CBackWindow::MarkSavedAll()
{
    CHstyWindow::MarkSavedAll();
    if (m_background)
        m_background->MarkSavedAll();
}

void CBackWindow::ClearSecondStampAll()
{
    CHstyWindow::ClearSecondStampAll();
    if (m_background)
        m_background->ClearSecondStampAll();
}

bool CBackWindow::Serialize(CTArchive& ar)
{
    CHstyWindow::Serialize(ar);
    // An archive without attached nodes ends here and leaves the present background alone, also
    // when loading.
    if (!ar.Has(SerialFlags::AttachedNodes))
        return true;

    bool present = bool(m_background);
    ar.As<int32_t>(present);
    // A node has to exist before it can read itself. A stored absence drops the background that
    // the window had.
    if (ar.IsLoading())
        m_background = present ? MakeNode<CHstyUnit>(GetOwner()) : nullptr;
    if (present)
        m_background->SerializeWithCell(ar);
    return true;
}

bool CBackWindow::LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell)
{
    const bool loaded = CHstyWindow::LoadFromCatalog(loader, cell);
    // IsModified asks the background too, so without this a window just loaded could count as
    // changed.
    if (m_background)
        m_background->MarkSaved();
    return loaded;
}
