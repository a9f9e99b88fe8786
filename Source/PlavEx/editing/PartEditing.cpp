/*
 * Holds the commands that delete, lock, mark, move, restyle or rotate the selected parts, and the
 * one that adds a part from a template file. They take their nodes or entries from the view's tool
 * and make the change inside an undo scope. Where a dialog can be cancelled, it is asked before
 * the scope opens.
 */
#include "PlavEx/editing/PartEditing.h"
#include "PlavEx/project/PlacedRings.h"

#include "Forms/FontChoice.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QFileDialog>

void DeleteSelection(CChildView& view)
{
    if (view.GetTool().HasSelection() && view.CheckSelection()) {
        CUndoScope scope(&view.GetNode());
        // The names are known only once the parts are removed, so the scope gets its description
        // after it was opened.
        scope.SetDescription(CChildView::tr("Remove Unit") + " : " + RemoveSelection(view));
    }
}

QString RemoveSelection(CChildView& view)
{
    // The nodes are copied out first because the next line empties the selection, which would
    // otherwise still refer to nodes that are being deleted.
    const UnitNodes nodes = view.GetTool().GetNodes();
    view.GetTool().ClearSelection();
    QString names;
    for (CHstyUnit* node : nodes) {
        // The name has to be read before the node is deleted.
        names += node->GetAutoName();
        view.ListOf(*node).DeleteChild(node);
    }
    emit view.NodeShown(&view.GetProject());
    return names;
}

void SetLocked(CChildView& view, bool locked)
{
    const CUndoScope scope(&view.GetNode(), locked ? CChildView::tr("Lock") : CChildView::tr("Unlock"));
    // A null sub-part stands for the whole part of the node. The last argument is false here and
    // true in UnlockAll, which reaches into the contents as well.
    for (const auto& entry : view.GetTool().GetSelection())
        entry.node->SetPartLocked(locked, entry.SubPart(), false);
    view.ShowSelectedNodes();
}

void UnlockAll(CChildView& view)
{
    CUndoScope scope(&view.GetNode());
    QString names;
    for (CHstyUnit* node : view.GetTool().GetNodes()) {
        if (node->GetPart()->locked) {
            node->SetPartLocked(false, nullptr, true);
            // Prepending reverses the order: unlocking A and then B gives "B A " in front of the
            // description.
            names.prepend(node->GetAutoName() + ' ');
        }
    }
    scope.SetDescription(names + CChildView::tr("Cancel unlock"));
    view.ShowSelectedNodes();
}

void SetSystem(CChildView& view, bool system)
{
    const CUndoScope scope(&view.GetNode(), system ? CChildView::tr("System") : CChildView::tr("User"));
    for (const auto& entry : view.GetTool().GetSelection())
        entry.node->SetPartSystem(system, entry.SubPart());
}

void SetGlobal(CChildView& view, bool global)
{
    if (!view.CheckSelection())
        return;
    const CUndoScope scope(&view.GetNode(), global ? CChildView::tr("Global unit") : CChildView::tr("Local Unit"));
    // GetNodes answers a list of its own, so the loop does not depend on the selection while nodes
    // change lists.
    for (CHstyUnit* node : view.GetTool().GetNodes())
        view.GetProject().MoveBetweenLists(view.GetNode(), *node, global);
}

void EditAnimation(CChildView& view)
{
    for (CHstyUnit* node : view.GetTool().GetNodes()) {
        if (CUnit* animation = node->GetPart()->FindMoveAnimation()) {
            const CUndoScope scope(node, CChildView::tr("Edit") + " : " + animation->GetDisplayName());
            // The state must be recorded before the sheet opens, since the sheet works on the
            // animation in the node itself.
            node->RecordState();
            animation->ShowProperty(&view);
            // Only the first moving animation found is edited; the nodes after it are not looked
            // at.
            return;
        }
    }
}

void ChooseFont(CChildView& view)
{
    const auto& selection = view.GetTool().GetSelection();
    const auto withFont =
        std::ranges::find_if(selection, [](const auto& entry) { return entry.Part().GetFont().has_value(); });
    // The dialog starts from the first selected part that has a font, or from the project's
    // default font if none has.
    const FontRecord present =
        withFont == selection.end() ? view.GetProject().GetDefaultFont() : *withFont->Part().GetFont();

    const std::optional<FontRecord> font = AskForFont(present, &view);
    if (!font)
        return;
    const CUndoScope scope(&view.GetNode(), CChildView::tr("Font Set"));
    // The chosen font is handed to every selected entry, not only to the one that supplied the
    // starting font.
    for (const auto& entry : selection)
        entry.node->SetPartFont(*font, entry.SubPart());
}

void RotatePictures(CChildView& view, bool clockwise)
{
    const CUndoScope scope(&view.GetNode(), clockwise ? CChildView::tr("Picture 90 degrees clockwise")
                                                      : CChildView::tr("Image rotated 90 degrees counterclockwise"));
    for (CHstyUnit* node : view.GetTool().GetNodes()) {
        // The test is what makes the cast valid, and it lets other parts in a mixed selection pass
        // untouched. A quarter turn counterclockwise is expressed as 270 degrees clockwise.
        if (node->GetPart()->Is(InsertCommand::Map))
            static_cast<CUnitMap*>(node->GetPartForEdit())->Rotate(clockwise ? 90 : 270);
    }
}

void OpenTemplateFile(CChildView& view)
{
    const QString path = QFileDialog::getOpenFileName(&view, {}, {}, CChildView::tr("Template File(*.vot)"));
    if (path.isEmpty())
        return;
    const CUndoScope scope(&view.GetNode(), CChildView::tr("Add") + "  " + QFileInfo(path).fileName());
    if (UnitPtr part = LoadUnitTemplate(path, view.GetProject())) {
        // The part is shown whatever visibility the file gave it.
        part->visible = true;
        MakeRoomForRings(*part, view.GetProject());
        view.Select({&view.GetNode().AddNewUnit(std::move(part))});
    }
}
