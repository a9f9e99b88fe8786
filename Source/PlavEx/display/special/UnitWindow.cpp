/*
 * Works out a window's position along one axis from the part's rectangle, the screen length and
 * the window length. FoldFixedLinks may first replace the window length by the size of an existing
 * window, and Evaluate then gives the position, provided that ApplyStaticConfig has set the
 * on-screen flag.
 */
#include "PlavEx/display/special/UnitWindow.h"

#include "Platform/Figures.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"

std::optional<int> CUnitWindow::ComputePosition() const
{
    for (const Linked<int32_t>* value : {&x, &y, &width, &height, &totalLength, &windowLength}) {
        if (!value->TryGet())
            return std::nullopt;
    }
    // The sums are made in 64 bits, as a coordinate plus a length can exceed 32 bits.
    const int64_t start = Along({x.Get(), y.Get()});
    const int64_t end = start + Along({width.Get(), height.Get()});
    const int64_t total = totalLength.Get();
    const int64_t length = windowLength.Get();
    const int spacing = Along(GetPanel().GetWindowSpace());
    const int margin = Along(GetPanel().GetMarginSpace());

    // With total 480, length 200 and spacing 10, a part from 100 to 150 gives -120 and the window
    // starts at 160. A part from 300 to 350 gives 80 after but -90 before, so it starts at 90.
    const int64_t overflowAfter = end + spacing + length - total;
    const int64_t overflowBefore = length + spacing - start;
    if (overflowAfter <= 0)
        return int(end + spacing);
    if (overflowBefore <= 0)
        return int(start - spacing - length);
    return overflowBefore < overflowAfter ? margin : int(total - length - margin);
}

void CUnitWindow::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    const int oldVersion = ar.OldClassVersion();
    ar.U8(direction);
    ar.I32(totalLength.value, windowLength.value);
    ar.Link(totalLength.link);
    ar.Link(windowLength.link);
    // Without this field the number keeps its value, which is -1 in a new part.
    if (oldVersion >= 2)
        ar.I32(windowNumber);
}

void CUnitWindow::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Window);
    out.Geometry();
    out.Coord(totalLength);
    out.Coord(windowLength);
    out.U8(direction);
}

void CUnitWindow::ApplyStaticConfig(bool onScreen)
{
    m_onScreen = onScreen;
    CUnit::ApplyStaticConfig(onScreen);
}

void CUnitWindow::FoldFixedLinks()
{
    CUnit::FoldFixedLinks();
    // A linked length keeps its link; a fixed one stays as entered if the owner knows no window of
    // that number.
    if (windowLength.IsRelated())
        return;
    if (const std::optional<QSize> size = GetOwner().GetWindowSize(windowNumber.value))
        windowLength.value = Along(*size);
}

CVariantData CUnitWindow::Evaluate() const
{
    const std::optional<int> position = m_onScreen ? ComputePosition() : std::nullopt;
    return position ? CVariantData::Int(*position) : CVariantData::NoValue();
}

void CUnitWindow::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")});
    // The four geometry rows come first, so these three have the indices 4 to 6 of the kProperty
    // constants.
    table.Add(tr("Total length"), PROPERTYTYPE::Coord, totalLength).Types(ValueType::Int);
    table.Add(tr("Window length"), PROPERTYTYPE::Coord, windowLength).Types(ValueType::Int);
    table.Add(tr("Screen ID"), PROPERTYTYPE::Int, windowNumber);
}

void CUnitWindow::OnDraw(QPainter& painter) const
{
    DrawPlaceholder(painter, PenStyle::Dash, "WinPos");
}
