/*
 * Draws a dashed outline and downloads as a bare panel code, and fills the gaps that regrouping
 * leaves in a list.
 */
#include "PlavEx/display/containers/UnitNop.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/RecordWriter.h"

CUnitNop::CUnitNop(CUnitOwner& owner) : CUnit(owner, InsertCommand::Nop)
{
    width.value = 20;
    height.value = 10;
}

void CUnitNop::RegroupInPlace(UnitList& members)
{
    for (UnitPtr& member : members) {
        // Fetched before the move, since the member may be gone by the time its placeholder needs
        // an owner.
        CUnitOwner& owner = member->GetOwner();
        member = Regroup(std::move(member));
        if (!member)
            member = std::make_unique<CUnitNop>(owner);
    }
}

void CUnitNop::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Nop);
}

void CUnitNop::OnDraw(QPainter& painter) const
{
    DrawPlaceholder(painter, PenStyle::Dash);
}
