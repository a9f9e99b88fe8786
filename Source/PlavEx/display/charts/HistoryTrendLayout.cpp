/*
 * Finds the members of a history trend by their fixed places in its tree and lays them out around
 * the frame. The accessors go through Reach, which throws when a member is lacking, and CheckShape
 * calls them so that a malformed group is noticed before it is changed. Plan computes the geometry
 * without moving anything; LaidOutRect returns its bounds, and Relayout applies it. The frame's
 * stored rectangle is the fixed point from which the rest is placed.
 */
#include "PlavEx/display/charts/HistoryTrendLayout.h"

#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <QFontMetrics>

#include <stdexcept>

namespace historytrend {

namespace {

constexpr int kGap = 3;
constexpr int kKeys = 4;

// A positive step n leads to the child at index n - 1, so step 6 is the child at kFirstLine;
// negative steps lead to parts held by links. The steps depend on the order of the members, and a
// change to that order must be made here as well.
template <class Unit = CUnit>
Unit& Reach(CUnit& root, std::initializer_list<int> steps)
{
    if (auto* unit = FindUnit<Unit>(&root, steps))
        return *unit;
    throw std::out_of_range("A history trend lacks a sub-part");
}

template <class Unit>
Unit& Must(Unit* unit)
{
    if (!unit)
        throw std::out_of_range("A history trend lacks a sub-part");
    return *unit;
}

QSize TextSize(const QString& text, const FontRecord& font)
{
    return QFontMetrics(font.ToQFont()).size(Qt::TextSingleLine, text);
}

// Expects the cell's index within its row. A row has five cells, so cell 5 of the label, the first
// number of the second row, would count as a separator here.
QSize CellSize(int cell, const FontRecord& font)
{
    return {TextSize(cell % 2 == 0 ? "FF" : "-", font).width(), TextSize("F", font).height()};
}

/// Both rows of a label are "FF-FF-FF" long.
QSize LabelSize(const FontRecord& font)
{
    int width = 0;
    for (int cell = 0; cell < kLabelCells / 2; ++cell)
        width += CellSize(cell, font).width();
    return {width, 2 * TextSize("F", font).height()};
}

/// Lays a label's two rows out from (x, y), each cell as wide as its text.
void PlaceCells(CUnit& label, QPoint origin, const FontRecord& font)
{
    for (int row = 0; row < 2; ++row) {
        int x = origin.x();
        for (int cell = 0; cell < kLabelCells / 2; ++cell) {
            // The cells of both rows are children of one label, one row after the other: row 1,
            // cell 2 is child 7.
            auto& text = Must(label.GetChild<CUnitText>(row * kLabelCells / 2 + cell));
            text.font = font;
            const QSize size = CellSize(cell, font);
            text.SetStoredRect(Rect::FromSize(x, origin.y() + row * size.height(), size.width(), size.height()));
            x += size.width();
        }
    }
    label.SetStoredRect(Rect::FromSize(origin, LabelSize(font)));
}

/// Where the labels and the keys go around the frame, and the rectangle of the whole.
struct Layout
{
    Rect plot;
    QSize label;
    int labelTop = 0;
    QPoint keys;
    Rect bounds;
};

// Changes nothing in the group, so a caller can ask for the bounds before deciding on a layout.
Layout Plan(CUnit& trend, TimePlace place, const FontRecord& font)
{
    Layout layout;
    const Rect plot = layout.plot = Frame(trend).GetStoredRect();
    const QSize label = layout.label = LabelSize(font);
    layout.labelTop = place == TimePlace::Top ? plot.top - kGap - label.height() : plot.bottom + kGap;

    // The keys in a row under the plot and the labels below it, in the middle.
    int keysWidth = kGap * (kKeys - 1);
    // Four keys 20 wide take 80 + 3 × 3 = 89 pixels. Under a plot 289 wide they start 100 pixels
    // from its left edge.
    int keysHeight = 0;
    for (const UnitPtr& key : Keys(trend).children) {
        keysWidth += key->GetStoredRect().Width();
        keysHeight = std::max(keysHeight, key->GetStoredRect().Height());
    }
    // The keys make way for labels at the bottom; otherwise they stand directly under the plot,
    // also when the labels are hidden.
    layout.keys = {plot.left + (plot.Width() - keysWidth) / 2,
                   (place == TimePlace::Bottom ? layout.labelTop + label.height() : plot.bottom) + kGap};

    layout.bounds = plot.United(Rect::FromSize(layout.keys, {keysWidth, keysHeight}));
    if (place != TimePlace::None) {
        // On a plot narrower than a label, the right label reaches out to the left and the left
        // one to the right. A plot from 100 to 140 with labels 60 wide needs 80 to 160.
        layout.bounds = layout.bounds.United(Rect{std::min(plot.left, plot.right - label.width()), layout.labelTop,
                                                  std::max(plot.right, plot.left + label.width()),
                                                  layout.labelTop + label.height()});
    }
    return layout;
}

} // namespace

std::optional<int> ClockWordOfCell(int cell)
{
    constexpr int kRow = kLabelCells / 2;
    // Odd places in a row hold the separators. The place is taken within the row first, because
    // the second row starts at an odd index.
    if (cell < 0 || cell >= kLabelCells || cell % kRow % 2 != 0)
        return std::nullopt;
    // Three words to a row: cell 7 is place 2 of row 1, which gives 1 × 3 + 1 = 4.
    return cell / kRow * 3 + cell % kRow / 2;
}

CUnitPaint& Frame(CUnit& trend)
{
    return Reach<CUnitPaint>(trend, {1});
}

CUnitActQueueLocate& Location(CUnit& trend)
{
    return Reach<CUnitActQueueLocate>(trend, {2});
}

CUnitAlterIf& Labels(CUnit& trend)
{
    return Reach<CUnitAlterIf>(trend, {3});
}

// Counts from 0, the label of the page's first record, whereas the steps count from 1.
CUnit& Label(CUnit& trend, int which)
{
    return Reach(trend, {3, 1, which + 1});
}

CUnitText& LabelCell(CUnit& trend, int which, int cell)
{
    return Reach<CUnitText>(trend, {3, 1, which + 1, cell + 1});
}

CUnitActVar& CellWord(CUnitText& cell)
{
    return Reach<CUnitActVar>(cell, {-1});
}

CUnitActOpteGeneral& CellOffset(CUnitText& cell)
{
    return Reach<CUnitActOpteGeneral>(cell, {-1, -1});
}

CUnitAlterIf& Current(CUnit& trend)
{
    return Reach<CUnitAlterIf>(trend, {4});
}

CUnitPaintLine& Cursor(CUnit& trend)
{
    return Reach<CUnitPaintLine>(trend, {4, 1, 1});
}

CUnitActVarWrite& CurrentCopy(CUnit& trend)
{
    return Reach<CUnitActVarWrite>(trend, {4, 1, 2});
}

CUnitActVar& CurrentRecord(CUnit& trend)
{
    return Reach<CUnitActVar>(trend, {4, 1, 2, -1});
}

CUnit& Keys(CUnit& trend)
{
    return Reach(trend, {5});
}

CUnitActOpteGeneral& CursorDivision(CUnit& trend)
{
    // x = frame x + (margin + row × width / last row), the width less both margins.
    return Reach<CUnitActOpteGeneral>(trend, {4, 1, 1, -1, -1, -1});
}

// Everything from kFirstLine on has to be a trend; a child of another kind throws instead of being
// skipped. The pointers belong to the group and last no longer than its children.
std::vector<CUnitTrend*> Lines(CUnit& trend)
{
    std::vector<CUnitTrend*> lines;
    for (size_t index = kFirstLine; index < trend.children.size(); ++index) {
        auto* line = dynamic_cast<CUnitTrend*>(trend.children[index].get());
        if (!line)
            throw std::out_of_range("A history trend has lines after its fixed members");
        lines.push_back(line);
    }
    return lines;
}

CUnitActQueuePick& PickOf(CUnitTrend& line)
{
    return Reach<CUnitActQueuePick>(line, {-1});
}

CUnitActVar& SampleOf(CUnitTrend& line)
{
    return Reach<CUnitActVar>(line, {-1, -1, -1});
}

CUnitActOpteGeneral& OffsetOf(CUnitTrend& line)
{
    return Reach<CUnitActOpteGeneral>(line, {-1, -1, -1, -1});
}

CUnitActConvert& HeightOf(CUnitTrend& line)
{
    return Reach<CUnitActConvert>(line, {-2});
}

// The results are dropped on purpose: the calls are made for the exception that a lacking member
// raises.
void CheckLineShape(CUnitTrend& line)
{
    PickOf(line);
    Reach<CUnitActStruct>(line, {-1, -1});
    SampleOf(line);
    OffsetOf(line);
    HeightOf(line);
}

void CheckShape(CUnit& trend)
{
    Frame(trend);
    Location(trend);
    Reach<CUnitActVar>(trend, {2, -1});
    Reach<CUnitActVar>(trend, {2, -2});
    Labels(trend);
    for (int which = 0; which < 2; ++which) {
        for (int cell = 0; cell < kLabelCells; ++cell) {
            CUnitText& text = LabelCell(trend, which, cell);
            // Tests whether there is a word, not its value, so word 0 of the first cell is checked
            // as well.
            if (ClockWordOfCell(cell)) {
                CellWord(text);
                CellOffset(text);
            }
        }
    }
    Current(trend);
    Cursor(trend);
    CurrentCopy(trend);
    CurrentRecord(trend);
    CursorDivision(trend);
    // Plan reserves the gaps for exactly kKeys keys but adds up the widths of the children, so the
    // two numbers have to agree.
    if (Keys(trend).children.size() != kKeys)
        throw std::out_of_range("A history trend has its four keys");
    if (trend.children.size() <= size_t(kFirstLine))
        throw std::out_of_range("A history trend has a line");
    for (CUnitTrend* line : Lines(trend))
        CheckLineShape(*line);
}

void JoinPage(CUnitTrend& line, CUnitActQueueLocate& location)
{
    CUnitActQueuePick& pick = PickOf(line);
    for (auto [link, followed] : {std::pair{&pick.headAddress.link, &location.pickHead.link},
                                  {&pick.endAddress.link, &location.pickTail.link}}) {
        // The part that the link holds is deleted while the link still leads to it; then the link
        // is cleared and set to follow the location. Both ends are joined, so that the pick takes
        // its whole range from the location.
        pick.DeleteContained(*link);
        link->Reset();
        link->SetFpLink(&location, followed, ExPropType::Own);
    }
}

TimePlace GetTimePlace(CUnit& trend)
{
    if (!Labels(trend).IsConditionTrue())
        return TimePlace::None;
    // The place is not stored but read from the geometry: Relayout puts top labels above the
    // frame's upper edge and bottom labels below the plot. Hidden labels are asked about first,
    // because they keep a rectangle too.
    return Label(trend, 0).GetStoredRect().top < Frame(trend).GetStoredRect().top ? TimePlace::Top : TimePlace::Bottom;
}

FontRecord GetTimeFont(CUnit& trend)
{
    // One cell can speak for the others because Relayout gives them all the same font.
    return LabelCell(trend, 0, 0).font;
}

Rect LaidOutRect(CUnit& trend, TimePlace place, const FontRecord& font)
{
    return Plan(trend, place, font).bounds;
}

void Relayout(CUnit& trend, TimePlace place, const FontRecord& font)
{
    // Planned before the first change, so that the places come from the group as it stood and
    // match what LaidOutRect reports for the same arguments.
    const Layout layout = Plan(trend, place, font);
    const Rect plot = layout.plot;

    // The labels: the first record's under the left end of the plot, the last one's under the right end.
    Labels(trend).SetCondition(place != TimePlace::None);
    PlaceCells(Label(trend, 0), {plot.left, layout.labelTop}, font);
    PlaceCells(Label(trend, 1), {plot.right - layout.label.width(), layout.labelTop}, font);
    // From the inside out: the outer part takes its extent from this child, which must have its
    // own first.
    Labels(trend).GetChild(0)->FitToChildren();
    Labels(trend).FitToChildren();

    CUnitPaintLine& cursor = Cursor(trend);
    // A vertical line at the place of the first value, kPlotMargin inside the frame. With the
    // plot's left edge at 50 it stands at x = 60.
    cursor.SetStoredRect({plot.left + kPlotMargin, plot.top, plot.left + kPlotMargin, plot.bottom});
    // The copy has no extent of its own; it stays with the cursor.
    const Rect cursorRect = cursor.GetStoredRect();
    CurrentCopy(trend).SetStoredRect(cursorRect);
    Must(Current(trend).GetChild(0)).SetStoredRect(cursorRect);
    Current(trend).SetStoredRect(cursorRect);

    CUnit& keys = Keys(trend);
    int x = layout.keys.x();
    for (const UnitPtr& key : keys.children) {
        const Rect rect = key->GetStoredRect();
        // Moves the key by the difference to its planned corner, so its size stays the same and
        // the width read before the move still serves for the next x.
        key->MoveBy(x - rect.left, layout.keys.y() - rect.top, true);
        x += rect.Width() + kGap;
    }
    keys.FitToChildren();

    // The panel draws a line's highest value on the top row of its box and its lowest on the row of the box's bottom
    // edge; the box lies within the frame's lines, so that both stay inside the plot.
    for (CUnitTrend* line : Lines(trend))
        line->SetStoredRect({plot.left, plot.top + 1, plot.right, plot.bottom - 2});
    // The bounds come from the plan and leave out hidden labels, although those have been placed
    // too.
    trend.SetStoredRect(layout.bounds);
}

} // namespace historytrend
