/*
 * Stores the pop-up signal of a window call, reports the called window as a target, and sends the
 * position, the window number and the signal.
 */
#include "PlavEx/parts/actions/panel/UnitActCall.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActCall::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(popUp);
}

void CUnitActCall::CollectActionTargets(ActionTargets& targets) const
{
    CUnitAct::CollectActionTargets(targets);
    // The stored number is taken even when the operand is linked, so a number that a link supplies
    // later is not added here.
    targets.windows.insert(operand.value);
}

void CUnitActCall::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Call);
    out.Position();
    out.U16(operand);
    // The value is inverted, 0 to 1 and any other to 0, but its link follows as it is.
    out.U8(popUp.value == 0);
    out.Link(popUp.link);
}

void CUnitActCall::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Hor Coord"), PROPERTYTYPE::Coord, x);
    table.Add(tr("Ver Coord"), PROPERTYTYPE::Coord, y);
    table.Add(tr("Screen ID"), PROPERTYTYPE::Int, operand);
    table.Add(tr("Pop-up signal"), PROPERTYTYPE::Int, popUp).Types(ValueType::Bit);
}
