/*
 * Runs the commands that work through a dialog: copying a part into a grid, rearranging or viewing
 * its structure, and exchanging parts with template files and the picture library. The structure
 * dialogs receive clones, so the nodes stay as they are until a result is taken over. A part that
 * is new to the project gets room for its rings before it is added to the view's node.
 */
#include "PlavEx/editing/PartTools.h"
#include "PlavEx/project/PlacedRings.h"

#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Platform/Module.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/dialogs/DlgDatchCopy.h"
#include "PlavEx/editing/dialogs/DlgTemptype.h"
#include "PlavEx/editing/dialogs/DlgUnitAdvance.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QProgressBar>

namespace {

// The copies keep the order of the nodes, on which the comparison in EditStructure relies.
UnitList CopiesOf(const UnitNodes& nodes)
{
    UnitList copies;
    for (const CHstyUnit* node : nodes)
        copies.push_back(node->GetPart()->Clone());
    return copies;
}

} // namespace

void BatchCopy(CChildView& view)
{
    if (!view.CheckSelection())
        return;
    CUnit& original = *view.GetTool().GetFirstNode()->GetPart();
    CDlgDatchCopy dialog(original.GetVarSpace(), &view);
    if (!dialog.DoModal())
        return;
    const BatchCopyPlan& plan = dialog.GetResult();
    const Rect first = original.GetRect().Normalized();
    // The property library of the part's kind may export its own way of shifting addresses. If it
    // does not, the result is null and the loop takes the general way.
    auto* addVarSpace = CModule(GetPropertyDllName(original.GetKind())).Find<void(CUnit*, int)>("_AddVarSpace@8");

    QProgressBar progress(&view);
    progress.setRange(0, plan.rows * plan.columns);
    progress.setGeometry({view.ToDevice(view.GetNode().GetBounds().Center()) - QPoint(100, 10), QSize(200, 20)});
    progress.show();

    const CUndoScope scope(&view.GetNode(), CChildView::tr("Bulk Copy") + original.GetDisplayName());
    CPlacedRings rings(view.GetProject());
    // Cell 0 is the original itself, so a grid of 2 rows and 3 columns makes five copies. With 3
    // columns, cell 4 is row 1, column 1.
    for (int cell = 1; cell < progress.maximum(); ++cell) {
        const auto [row, column] = std::div(cell, plan.columns);
        UnitPtr copy = original.Clone();
        // The interval moves the registers that the copy reads and writes; its rings get places of their own below, as
        // those of every part that joins the project do.
        const std::function<void()> keepRings = plan.interval != 0 ? KeepRingRegisters(*copy) : [] {};
        // Either the library's function or the general one shifts the addresses, not both. With an
        // interval of 0 neither runs, and the copy keeps the addresses of the original.
        if (plan.interval != 0 && addVarSpace)
            addVarSpace(copy.get(), plan.AddressShift(row, column));
        else if (plan.interval != 0) {
            copy->OnVariablesChanged(plan.secondSegment, plan.AddressShift(row, column));
            RefitPluginVariables(*copy);
        }
        // Must follow the shift, because it undoes the shift for the ring registers noted before
        // it.
        keepRings();
        // The distances are gaps between parts, so the size is added to them: a width of 40 and a
        // column distance of 10 put column 2 at 100 to the right of the original.
        copy->MoveBy((first.Width() + plan.columnDistance) * column, (first.Height() + plan.rowDistance) * row);
        rings.MakeRoomFor(*copy);
        view.ClampIntoPicture(view.GetNode().AddNewUnit(std::move(copy)));
        progress.setValue(cell);
    }
}

void EditStructure(CChildView& view)
{
    if (!view.CheckSelection())
        return;
    const UnitNodes nodes = view.GetTool().GetNodes();
    const CUndoScope scope(&view.GetNode(), CChildView::tr("Advance Operate"));
    // The scope is already open while the dialog runs, and the dialog sees only copies.
    std::optional<UnitList> parts = CDlgUnitAdvance(CopiesOf(nodes), &view).DoModal();
    // The comparison goes pair by pair and also looks at the number of parts. Joining two parts
    // into one therefore counts as a change, and so does swapping two different parts.
    const auto isSame = [](const UnitPtr& part, const CHstyUnit* node) { return part->IsEqualTo(*node->GetPart()); };
    if (!parts || std::ranges::equal(*parts, nodes, isSame))
        return;

    // The edited parts land in the view's own picture, as pasted ones do; each original leaves its own list.
    UnitNodes added;
    for (UnitPtr& part : *parts)
        added.push_back(&view.GetNode().AddNewUnit(std::move(part)));
    // The originals are needed for the comparison above and go only when the edited parts are in
    // place.
    for (CHstyUnit* node : nodes)
        view.ListOf(*node).DeleteChild(node);
    view.Select(added);
}

void EditStructure(CHstyUnit& node, QWidget* parent)
{
    // A node without a part opens no dialog and is left alone.
    std::optional<UnitList> parts =
        node.GetPart() ? CDlgUnitAdvance(CopiesOf({&node}), parent).DoModal() : std::nullopt;
    if (parts && parts->size() == 1)
        node.SetPart(std::move(parts->front()));
}

void ShowReducedStructure(CChildView& view)
{
    if (!view.CheckSelection())
        return;
    const CUndoScope scope(&view.GetNode(), CUndoScope::Mode::Suspend);
    // The list starts with the selected node, and the nodes attached to it are collected behind
    // it.
    std::vector<CHsty*> nodes{view.GetTool().GetFirstNode()};
    view.GetTool().GetFirstNode()->CollectAttachedNodes(nodes);

    UnitList parts;
    for (const CHsty* node : nodes)
        std::ranges::move(static_cast<const CHstyUnit*>(node)->ReducePart(view.GetNode().IsScreenKind()),
                          std::back_inserter(parts));
    // Each reduced part is replaced by a clone of itself. The clone is made before the assignment
    // frees the part it came from.
    for (UnitPtr& part : parts)
        part = part->Clone();
    // The answer is dropped, so rearranging the parts in this dialog has no effect on the project.
    CDlgUnitAdvance(std::move(parts), &view).DoModal();
}

void SaveAsTemplate(CChildView& view)
{
    if (!view.CheckSelection())
        return;
    CHstyUnit& node = *view.GetTool().GetFirstNode();
    CDlgTemptype dialog(node.GetPart()->GetKind(), node.GetPart()->GetLayoutVersion(), &view);
    if (dialog.exec() == QDialog::Accepted) {
        // A new kind is an edit like any other; an untouched dialog changes nothing.
        const CUndoScope scope(&node, CChildView::tr("Template"));
        node.SaveAsTemplate(dialog.selectedFiles().front(), dialog.GetKind(), dialog.GetVersion());
    }
}

void SaveToLibrary(CChildView& view)
{
    CHstyUnit* node = view.GetTool().GetFirstNode();
    // Exactly one whole part can be saved: the first node is null for a selected sub-part, and the
    // count rules out several parts.
    if (!node || view.GetTool().GetSelCount() != 1)
        return;
    CDlgPictureLibrary dialog(view.GetProject(), CDlgPictureLibrary::Mode::Save, &view);
    // An accepted dialog without a file path saves nothing.
    if (dialog.DoModal() && !dialog.GetSaveFilePath().isEmpty())
        node->ExportToFile(dialog.GetSaveFilePath());
}

void AddFromLibrary(CChildView& view)
{
    const CUndoScope scope(&view.GetNode());
    if (UnitPtr part = CDlgPictureLibrary::ChooseUnit(view.GetProject(), &view)) {
        // Whatever position the part had in the library, it starts at the origin of the picture.
        part->MoveTo({0, 0}, true);
        MakeRoomForRings(*part, view.GetProject());
        view.Select({&view.GetNode().AddNewUnit(std::move(part))});
    }
}
