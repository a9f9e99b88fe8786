/*
 * Moves, resizes, clamps and hit-tests a part that has one member. The fixture sets both
 * rectangles anew for each test, and the expected numbers follow from them: the member lies 10
 * right of and 20 below the part's corner.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/tracking/TrackerRect.h"

namespace {

class PartGeometry : public PartTest
{
protected:
    PartGeometry()
    {
        m_part.SetStoredRect(Rect::FromSize(100, 100, 100, 50));
        m_member.SetStoredRect(Rect::FromSize(110, 120, 31, 10));
    }

    CUnitActJump m_part{m_project};
    CUnit& m_member = m_part.AddChild(Make<CUnitActJump>());
};

TEST_F(PartGeometry, MembersMoveAndGrowWithThePart)
{
    EXPECT_FALSE(m_part.SetRect(m_part.GetRect()));
    EXPECT_TRUE(m_part.SetRect(Rect::FromSize(0, 10, 150, 100)));
    EXPECT_EQ(m_part.GetRect(), Rect::FromSize(0, 10, 150, 100));
    // The part grows by 1.5 and 2: the member's offset 10, 20 becomes 15, 40 from the new corner
    // 0, 10, and its width 31 * 1.5 = 46.5 is rounded to 47.
    EXPECT_EQ(m_member.GetRect(), Rect::FromSize(15, 50, 47, 20));
}

TEST_F(PartGeometry, ARelativeLayoutLosesNothingWhenItIsShrunkAndGrownAgain)
{
    // Rounded into a part of 3 by 2, the member's rectangle couldn't be scaled back, so the mode
    // has to remember its place.
    m_part.BeginScaleMode(false);
    m_part.SetRect(Rect::FromSize(100, 100, 3, 2));
    m_part.SetRect(Rect::FromSize(100, 100, 100, 50));
    EXPECT_EQ(m_member.GetRect(), Rect::FromSize(110, 120, 31, 10));
}

TEST_F(PartGeometry, ALockedPartYieldsOnlyToForce)
{
    m_part.SetLocked(true, true);
    EXPECT_FALSE(m_part.MoveBy(5, 0));
    EXPECT_FALSE(m_part.SetRect({0, 0, 5, 5}));
    EXPECT_FALSE(m_part.SetRectFromTracker(CTrackerRect({0, 0, 5, 5})));
    EXPECT_TRUE(m_part.MoveTo({105, 100}, true));
    EXPECT_EQ(m_member.GetPosition(), QPoint(115, 120));
}

TEST_F(PartGeometry, ClampingKeepsTheSizeAndPrefersTheFarEdge)
{
    m_part.ClampInto({120, 0, 400, 130});
    // The left edge moves to 120; the bottom moves from 150 to 130, so the top is 80.
    EXPECT_EQ(m_part.GetRect(), Rect::FromSize(120, 80, 100, 50));
    m_part.ClampInto({0, 0, 60, 130});
    // The part is 100 wide in a room of 60: the right edges meet, 60 - 100 = -40.
    EXPECT_EQ(m_part.GetPosition(), QPoint(-40, 80));
    // Wider than the room and covering it, it stays, however often it is clamped.
    m_part.ClampInto({0, 0, 60, 130});
    EXPECT_EQ(m_part.GetPosition(), QPoint(-40, 80));
}

TEST_F(PartGeometry, AMoveSetsTheConstantOfALinkedPosition)
{
    auto& sum = *m_part.AttachContained(m_part.x.link, Make<CUnitActOpteGeneral>());
    Bind(sum, sum.operand.link);
    m_part.SetFlag(UnitFlag::PushesX);
    m_part.MoveBy(7, 1);
    // The constant receives the new x, 100 + 7 = 107.
    EXPECT_EQ(sum.rightOperand.value, 107);
}

TEST_F(PartGeometry, OnlyMarkedMembersAndNoSystemPartsAreHit)
{
    const QPoint inMember(115, 125);
    EXPECT_EQ(m_part.FindUnitAt(inMember, true), nullptr);
    m_member.marked = true;
    EXPECT_EQ(m_part.FindUnitAt(inMember, true), &m_member);
    EXPECT_EQ(m_part.FindUnitAt(inMember, false), &m_part);
    // The right edge, 100 + 100 = 200, is already outside.
    EXPECT_FALSE(m_part.HitTest({200, 125}, true));
    m_part.SetFlag(UnitFlag::System);
    EXPECT_FALSE(m_part.HitTest(inMember, true));
}

} // namespace
