#include "Dll/PlacePageStd/PositionLink.h"

#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"

CPositionLink::CPositionLink(CUnit& part, EXPROPERTY& link, UnitFlag flag)
    : variable(std::make_unique<CUnitActVarRead>(part.GetOwner())), m_part(part), m_link(link), m_flag(flag)
{}

CPositionLink::~CPositionLink() = default;

void CPositionLink::Read()
{
    const CUnitActVar* linked = LinkedVariable();
    used = linked != nullptr;
    if (linked) {
        variable->CopyFrom(*linked);
        format = m_link.GetContainUnit<CUnitActOpteGeneral>()->leftFormat;
    } else {
        variable->SetWordObject(variable->GetOwner().GetFirstDeviceLink());
    }
}

void CPositionLink::Follow()
{
    if (!edited && LinkedVariable())
        Read();
}

void CPositionLink::Write()
{
    if (!std::exchange(edited, false) || (!used && !LinkedVariable()))
        return;

    if (!used || !LinkedVariable())
        m_part.DeleteContained(m_link);
    if (used && !LinkedVariable()) {
        m_part.ClearLink(m_link);
        auto* sum = m_part.AttachContained(m_link, std::make_unique<CUnitActOpteGeneral>(m_part.GetOwner()));
        sum->operation = ArithmeticOperator::Plus;
        sum->rightFormat = OperandFormat::Unsigned;
        sum->AttachContained(sum->operand.link, std::make_unique<CUnitActVarRead>(m_part.GetOwner()));
    }
    m_part.SetFlag(m_flag, used);
    if (used) {
        LinkedVariable()->CopyFrom(*variable);
        m_link.GetContainUnit<CUnitActOpteGeneral>()->leftFormat = format;
    }
}

CUnitActVar* CPositionLink::LinkedVariable() const
{
    const auto* sum = m_part.HasFlag(m_flag) ? m_link.GetContainUnit<CUnitActOpteGeneral>() : nullptr;
    return sum ? sum->operand.link.GetContainUnit<CUnitActVar>() : nullptr;
}
