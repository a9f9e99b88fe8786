#include "HmiExecute/core/UnitLink.h"

#include "HmiExecute/core/HmiUnit.h"
#include "HmiExecute/core/RunContext.h"

namespace kestrum {

bool CUnitLink::Evaluate(CRunContext& run, CHmiDigital& value) const
{
    if (m_target->kind == LinkKind::Output)
        m_target->unit->Execute(run, run.NoCanvas(), &value);
    else
        m_target->unit->GetParam(m_target->parameter, value);
    return true;
}

bool CUnitLink::IsPure() const
{
    return !IsSet() || m_target->kind == LinkKind::Parameter || m_target->unit->IsPure();
}

bool CHmiUnit::SlotWalk::IsReadBy(const CUnitLink& link) const
{
    const LinkTarget* target = link.Target();
    return target && target->kind == LinkKind::Parameter && target->unit == &walker && target->parameter == parameter;
}

bool CUnitLink::SetValue(int32_t value) const
{
    if (!IsSet() || m_target->kind != LinkKind::Parameter)
        return false;
    m_target->unit->SetParam(value, m_target->parameter);
    return true;
}

} // namespace kestrum
