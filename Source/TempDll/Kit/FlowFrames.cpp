/*
 * Keeps the direction flag of a flow animation and the order of its frames in step, so that a
 * change of direction always touches both.
 */
#include "TempDll/Kit/FlowFrames.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "TempDll/Kit/SubPart.h"

CFlowFrames::CFlowFrames(CUnit& animation) : m_animation(Expect<CUnitAlterSwitch>(&animation))
{
    // Write takes the front and back child, which an empty list doesn't have.
    if (animation.children.empty())
        throw CShapeError();
}

bool CFlowFrames::IsReversed() const
{
    return static_cast<CUnitAlter&>(m_animation).current.value != 0;
}

void CFlowFrames::Write(bool reversed, bool reversedAtStart) const
{
    static_cast<CUnitAlter&>(m_animation).current.value = reversed ? 1 : 0;
    if (reversed != reversedAtStart)
        std::swap(m_animation.children.front(), m_animation.children.back());
}
