#pragma once

#include "PlavEx/parts/Unit.h"

// The two orders in which operations are passed down a part's tree. They decide the order of what is collected.

void ForChildrenThenContained(const CUnit& unit, auto visit)
{
    for (const UnitPtr& child : unit.children)
        visit(*child);
    for (const UnitPtr& part : unit.contained)
        visit(*part);
}

void ForContainedThenChildren(const CUnit& unit, auto visit)
{
    for (const UnitPtr& part : unit.contained)
        visit(*part);
    for (const UnitPtr& child : unit.children)
        visit(*child);
}

/// The first answer of a child, then of a contained unit, that converts to true.
template <class Ask>
auto FirstAnswerOfSubUnits(const CUnit& unit, Ask ask) -> std::invoke_result_t<Ask, CUnit&>
{
    for (const UnitList* units : {&unit.children, &unit.contained}) {
        for (const UnitPtr& part : *units) {
            if (auto answer = ask(*part))
                return answer;
        }
    }
    return {};
}

/// Visits `unit` and all units below it, each after its sub-units.
template <class Unit>
void ForWholeTree(Unit& unit, const auto& visit)
{
    ForContainedThenChildren(unit, [&](Unit& part) { ForWholeTree(part, visit); });
    visit(unit);
}

/// A position or an address that is "variable + constant" is computed by an arithmetic action, and the constant has to
/// follow the stored value. Does nothing if `operation` is no such action.
inline void SetOperationConstant(CUnit* operation, int value)
{
    constexpr int kRightOperand = 1;
    if (operation && operation->Is(InsertCommand::ActOpteGeneral))
        operation->GetProperty(kRightOperand)->value.SetInt(value);
}
