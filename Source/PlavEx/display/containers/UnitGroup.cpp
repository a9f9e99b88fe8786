/*
 * Draws, copies, downloads and dissolves a set of parts that are handled as one. Regrouping and
 * ungrouping both break up the members first. Regrouping then yields at most one part, while
 * ungrouping hands the members to the caller, unless the group carries something that would be
 * lost with it. A group can also be painted into a single picture.
 */
#include "PlavEx/display/containers/UnitGroup.h"

#include "Platform/Raster.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitBounds.h"

#include <QPainter>
#include <QScopedValueRollback>

#include <utility>

// The two may come in either order. If both are moving animations, the second is returned, because
// the first is tested first.
CUnit* CUnitGroup::GetAnimatedMember() const
{
    if (children.size() != 2)
        return nullptr;
    if (children.front()->Is(InsertCommand::MoveAnimal))
        return children.back().get();
    return children.back()->Is(InsertCommand::MoveAnimal) ? children.front().get() : nullptr;
}

UnitList CUnitGroup::CloneAll(const UnitList& parts)
{
    UnitList copies;
    for (const UnitPtr& part : parts)
        copies.push_back(part->Clone());
    return copies;
}

void CUnitGroup::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Group);
    out.Geometry();
    out.Link(control.link);
}

UnitPtr CUnitGroup::RenderToPicture() const
{
    // Almost white, so that a white figure stays opaque.
    constexpr ColorRef kUnpainted = Rgb(254, 254, 254);

    const Rect area = GetUnitListBounds(children);
    auto picture = std::make_unique<CUnitMap>(GetOwner());
    picture->SetStoredRect(area);
    picture->SetWatermark(HasPictures());
    // If the canvas can't be created, the picture is still returned, with its rectangle but
    // without an image.
    if (QImage canvas = FilledImage(area.Size(), kUnpainted); !canvas.isNull()) {
        const CUnitMap::CWithoutWatermarks plain;
        // The state and language that the user happens to preview must not reach the panel.
        const QScopedValueRollback preview(Preview(), PreviewState{});
        QPainter painter(&canvas);
        // Members draw at screen coordinates, so the area's corner is shifted to the canvas
        // origin: with an area at (100, 50), a point at (110, 60) lands on (10, 10).
        painter.translate(-area.TopLeft());
        Draw(painter);
        painter.end();
        picture->SetPictureFromBitmapWithKey(canvas, kUnpainted);
    }
    return picture;
}

void CUnitGroup::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("left Upper X"), tr("left Upper Y"), tr("Height"), tr("Width")});
    DescribeControl(table);
}

void CUnitGroup::OnDraw(QPainter& painter) const
{
    for (const UnitPtr& member : children)
        member->Draw(painter);
}

UnitPtr CUnitGroup::OnRegroup(UnitPtr self)
{
    UngroupMembers();
    if (children.empty())
        return nullptr;
    // A lone member replaces the group only if there are no contained parts and no links on x, y
    // or control.
    if (children.size() == 1 && !HoldsMoreThanMembers())
        return std::move(children.front());
    return self;
}

void CUnitGroup::OnUngroup(UnitPtr self, UnitList& parts)
{
    UngroupMembers();
    // Published properties keep the group here too, as its members are about to be separated.
    if (!published.empty() || HoldsMoreThanMembers())
        parts.push_back(std::move(self));
    else
        std::ranges::move(children, std::back_inserter(parts));
}

void CUnitGroup::UngroupMembers()
{
    // The list is emptied first because Ungroup appends to it; growing the list during the walk
    // would invalidate the loop.
    for (UnitPtr& member : std::exchange(children, {}))
        Ungroup(std::move(member), children);
}
