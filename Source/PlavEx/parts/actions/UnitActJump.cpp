#include "PlavEx/parts/actions/UnitActJump.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActJump::CollectActionTargets(ActionTargets& targets) const
{
    CUnitAct::CollectActionTargets(targets);
    targets.screens.insert(operand.value);
}

bool CUnitActJump::UsesTarget(const std::set<int>& screens) const
{
    return screens.contains(operand.value) || CUnitAct::UsesTarget(screens);
}

void CUnitActJump::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Jump);
    out.U16(operand);
}

void CUnitActJump::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Screen ID"), PROPERTYTYPE::Index, operand);
}
