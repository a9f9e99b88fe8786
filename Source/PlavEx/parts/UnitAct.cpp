/*
 * Gives actions their shared behaviour: one stored operand that is saved and listed as a property,
 * a tracker that moves the part, and a dotted placeholder as its drawing.
 */
#include "PlavEx/parts/UnitAct.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/tracking/TrackerBase.h"

void CUnitAct::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(operand);
}

std::unique_ptr<CTrackerBase> CUnitAct::CreateTracker() const
{
    return CreateMoveTracker();
}

void CUnitAct::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Operand"), PROPERTYTYPE::Int, operand);
}

void CUnitAct::OnDraw(QPainter& painter) const
{
    DrawPlaceholder(painter, PenStyle::Dot);
}
