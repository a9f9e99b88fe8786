/*
 * Arranges the selected parts of a view: aligns them, spaces them evenly, lays them out in a grid,
 * nudges them or changes their stacking. The nodes come from the view's tool, and an undo scope is
 * opened before the first change, on the view's node for commands that move parts and on the
 * single selected node for restacking. Where the undo description lists parts, it is collected in
 * the loop and handed to the scope at the end. Positions and sizes are compared through normalised
 * rectangles.
 */
#include "PlavEx/editing/Arranging.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Forms/FormDialog.h"
#include "Platform/Numeric.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/tree/UndoScope.h"

namespace {

// Align and Nudge call this before they move the part, so their undo descriptions give the old
// positions.
QString NameAndPosition(CHstyUnit& node)
{
    const QPoint position = node.GetPart()->GetPosition();
    return node.GetAutoName() + QString::asprintf("(%d, %d) ", position.x(), position.y());
}

// Normalised, so that left and top are the smaller edges even for a part whose rectangle runs
// backwards; the sums and comparisons below rely on it.
Rect BoundsOf(const CHstyUnit* node)
{
    return node->GetPart()->GetRect().Normalized();
}

QString AlignmentName(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left: return CChildView::tr("Align Left");
    case Alignment::Center: return CChildView::tr("Align Center");
    case Alignment::Right: return CChildView::tr("Align Right");
    case Alignment::Top: return CChildView::tr("Align top");
    case Alignment::Middle: return CChildView::tr("Align Middle");
    case Alignment::Bottom: return CChildView::tr("Align Bottom");
    case Alignment::SameWidth: return CChildView::tr("Same Width");
    case Alignment::SameHeight: return CChildView::tr("Same Height");
    case Alignment::SameSize: return CChildView::tr("Same Size");
    }
    return {};
}

/// Where `part` belongs, given the rectangle around all parts and that of the first.
Rect Aligned(const Rect& part, Alignment alignment, const Rect& all, const Rect& first)
{
    // The first six cases shift the part and keep its size, the last three keep its top left
    // corner. With the common centre at 50, a part 30 wide at 10 moves by 50 - 15 - 10 = 25 and
    // then reaches from 35 to 65.
    switch (alignment) {
    case Alignment::Left: return part.Translated(all.left - part.left, 0);
    case Alignment::Center: return part.Translated(all.Center().x() - part.Width() / 2 - part.left, 0);
    case Alignment::Right: return part.Translated(all.right - part.right, 0);
    case Alignment::Top: return part.Translated(0, all.top - part.top);
    case Alignment::Middle: return part.Translated(0, all.Center().y() - part.Height() / 2 - part.top);
    case Alignment::Bottom: return part.Translated(0, all.bottom - part.bottom);
    case Alignment::SameWidth: return Rect::FromSize(part.left, part.top, first.Width(), part.Height());
    case Alignment::SameHeight: return Rect::FromSize(part.left, part.top, part.Width(), first.Height());
    case Alignment::SameSize: return Rect::FromSize(part.TopLeft(), first.Size());
    }
    return part;
}

// `move` is the list method that does the restacking, and `description` has a %1 for the part's
// name. Nothing happens unless exactly one part is selected.
void Restack(CChildView& view, bool (CHstyList::*move)(CHsty*), const QString& description)
{
    CHstyUnit* node = view.GetTool().GetFirstNode();
    if (node && view.GetTool().GetSelCount() == 1) {
        const CUndoScope scope(node, description.arg(node->GetAutoName()));
        (view.ListOf(*node).*move)(node);
    }
}

} // namespace

void Align(CChildView& view, Alignment alignment)
{
    const UnitNodes nodes = view.GetTool().GetNodes();
    if (!view.CheckSelection() || nodes.size() < 2)
        return;
    // Both rectangles are taken before the loop, so that all parts are aligned to the selection as
    // it was and not to one that changes with each move.
    const Rect all = view.GetTool().GetSelectionRect();
    const Rect first = BoundsOf(nodes.front());

    CUndoScope scope(&view.GetNode());
    QString description = AlignmentName(alignment) + " : ";
    for (CHstyUnit* node : nodes) {
        // A locked part stays put, but if it is the first one, the others still take their size
        // from it.
        if (node->GetPart()->locked)
            continue;
        description += NameAndPosition(*node);
        const Rect now = BoundsOf(node);
        const Rect wanted = Aligned(now, alignment, all, first);
        // A new size needs the whole rectangle set, while a mere shift goes through MovePartBy. A
        // part that is already in place is not touched.
        if (wanted.Size() != now.Size())
            node->SetPartRect(wanted);
        else if (wanted != now)
            node->MovePartBy(wanted.TopLeft() - now.TopLeft());
    }
    scope.SetDescription(description);
    view.ShowSelectedNodes();
}

void Distribute(CChildView& view, Qt::Orientation orientation)
{
    UnitNodes nodes = view.GetTool().GetNodes();
    // With two parts there is nothing in between to distribute.
    if (!view.CheckSelection() || nodes.size() < 3)
        return;
    const bool vertical = orientation == Qt::Vertical;
    const auto start = [vertical](const Rect& rect) { return vertical ? rect.top : rect.left; };
    const auto end = [vertical](const Rect& rect) { return vertical ? rect.bottom : rect.right; };
    // Each part is placed after the one before it, which needs them in order of position. The
    // stable sort leaves parts with the same start in selection order.
    std::ranges::stable_sort(nodes, {}, [&](const CHstyUnit* node) { return start(BoundsOf(node)); });

    const Rect all = view.GetTool().GetSelectionRect();
    // The room that the parts leave free is split evenly among the gaps. Three parts of 20 in a
    // range of 100 leave 100 - 60 = 40, so two gaps of 20 and starts at 0, 40 and 80. If the parts
    // need more than the range, the gap is negative and they overlap evenly.
    double gap = end(all) - start(all);
    for (const CHstyUnit* node : nodes)
        gap -= end(BoundsOf(node)) - start(BoundsOf(node));
    gap /= nodes.size() - 1;

    CUndoScope scope(&view.GetNode());
    QString description =
        (vertical ? CChildView::tr("Ver Equal Distance") : CChildView::tr("Hor Equal Distance")) + " : ";
    Rect previous;
    for (CHstyUnit* node : nodes) {
        description += NameAndPosition(*node);
        // The part at the start of the selection keeps its place. It comes first in the sorted
        // order, so `previous` is set before it is used.
        if (const int now = start(BoundsOf(node)); now != start(all)) {
            // Adding 0.5 rounds to the nearest pixel: an end of 20 and a gap of 15.5 give 36.
            const int shift = SaturatingCast(end(previous) + gap + 0.5) - now;
            node->MovePartBy(vertical ? QPoint(0, shift) : QPoint(shift, 0));
        }
        // Measured again after the move, so that the next part is spaced from where this one now
        // stands.
        previous = BoundsOf(node);
    }
    scope.SetDescription(description + NameAndPosition(*nodes.back()));
    view.ShowSelectedNodes();
}

// Fills the grid row by row in the order of the selection, starting at the first part's position.
// `columns` must be at least 1, as it is used as a divisor.
void ArrangeInGrid(CChildView& view, int columns, int rowSpacing, int columnSpacing)
{
    const UnitNodes nodes = view.GetTool().GetNodes();
    if (nodes.size() < 2)
        return;
    const CUndoScope scope(&view.GetNode(), CChildView::tr("Units Sort"));
    const QPoint origin = nodes.front()->GetPart()->GetPosition();
    // Each column keeps the top of its next free place, so parts of different heights do not
    // overlap within a column of equal widths.
    std::vector<int> nextTop(columns, origin.y());
    int left = 0;
    for (int index = 0; CHstyUnit * node : nodes) {
        const int column = index++ % columns;
        // A new row begins back at the left edge of the first part.
        if (column == 0)
            left = origin.x();
        node->MovePartTo({left, nextTop[column]});
        view.ClampIntoPicture(*node);
        // The size is read after the part has been placed and clamped. With two columns, an origin
        // of (10, 10), parts of 30 by 20 and spacings of 5, the parts go to (10, 10), (45, 10) and
        // (10, 35).
        left += BoundsOf(node).Width() + columnSpacing;
        nextTop[column] += BoundsOf(node).Height() + rowSpacing;
    }
}

void ArrangeInGrid(CChildView& view)
{
    constexpr int kWidestSpacing = 1000;
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    int columns = 1;
    int rowSpacing = options.GetDefaultUnitRowSpace();
    int columnSpacing = options.GetDefaultUnitColSpace();

    CFormDialog dialog(CChildView::tr("Units Sort"), &view);
    // The lower limit of 1 keeps the division by columns valid, and more columns than parts would
    // make no difference.
    dialog.Spin(CChildView::tr("&Columns"), columns, 1, view.GetTool().GetSelCount());
    dialog.Number(CChildView::tr("&Row spacing"), rowSpacing, 0, kWidestSpacing);
    dialog.Number(CChildView::tr("Column &spacing"), columnSpacing, 0, kWidestSpacing);
    // The spacings become the new defaults only when the dialog is confirmed; cancelling changes
    // neither them nor the parts.
    if (dialog.DoModal()) {
        options.SetDefaultUnitRowSpace(rowSpacing);
        options.SetDefaultUnitColSpace(columnSpacing);
        ArrangeInGrid(view, columns, rowSpacing, columnSpacing);
    }
}

void Nudge(CChildView& view, Qt::Edge toward)
{
    const std::map<Qt::Edge, std::pair<QPoint, QString>> steps{
        {Qt::LeftEdge, {{-1, 0}, CChildView::tr("Move Left")}},
        {Qt::RightEdge, {{1, 0}, CChildView::tr("Move Right")}},
        {Qt::TopEdge, {{0, -1}, CChildView::tr("Move Up")}},
        {Qt::BottomEdge, {{0, 1}, CChildView::tr("Move Bottom")}},
    };
    // Binds to a copy of the entry, so the description can be extended although the map is
    // constant.
    auto [step, description] = steps.at(toward);
    CUndoScope scope(&view.GetNode());
    for (CHstyUnit* node : view.GetTool().GetNodes()) {
        description += ' ' + NameAndPosition(*node);
        node->MovePartBy(step, nullptr, true);
        // The parts are clamped one by one, so one at the picture's edge can stay behind while the
        // others move on.
        view.ClampIntoPicture(*node);
    }
    scope.SetDescription(description);
    view.ShowSelectedNodes();
}

void MoveToTop(CChildView& view)
{
    // Children at the back of the list lie on top, so the top is reached with MoveChildToBack and
    // the bottom with MoveChildToFront.
    Restack(view, &CHstyList::MoveChildToBack, CChildView::tr("Move %1 to the top"));
}

void MoveToBottom(CChildView& view)
{
    Restack(view, &CHstyList::MoveChildToFront, CChildView::tr("Move %1 to the bottom"));
}
