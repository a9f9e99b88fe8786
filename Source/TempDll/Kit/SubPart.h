#pragma once

#include "PlavEx/parts/FindUnit.h"

#include <exception>

/// A part lacks a sub-part that its kind always has, or has one of another class in its place. Parts come from files,
/// so their shape can't be relied on.
class CShapeError : public std::exception
{
public:
    const char* what() const noexcept override;
};

/// The unit as a `Unit`; throws CShapeError if it is null or of another class.
template <class Unit>
Unit& Expect(CUnit* unit)
{
    if (auto* found = dynamic_cast<Unit*>(unit))
        return *found;
    throw CShapeError();
}

/// As FindUnit, for a sub-part that has to be there. No steps give the root itself.
template <class Unit = CUnit>
Unit& SubPart(CUnit& root, std::initializer_list<int> steps)
{
    return Expect<Unit>(FindUnit(&root, steps));
}

template <class Unit = CUnit>
Unit& LastChild(CUnit& root)
{
    return Expect<Unit>(root.children.empty() ? nullptr : root.children.back().get());
}

template <class Unit = CUnit>
Unit& LastContained(CUnit& root)
{
    return Expect<Unit>(root.contained.empty() ? nullptr : root.contained.back().get());
}

/// Where a sub-part keeps a setting: the operand of an action, or the branch index of an If or a switch.
int32_t& ParameterWord(CUnit& root, std::initializer_list<int> steps);
