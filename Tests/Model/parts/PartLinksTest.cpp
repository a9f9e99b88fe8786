/*
 * Follows links between the properties of a part and its members, from a single link to published
 * properties and the reduction of a whole tree. A property has a value of its own and may take
 * another through a link, either from a unit elsewhere in the tree or from one that the part
 * contains for it. Children are named by their position counted from 1, and contained units by
 * negative numbers, as in the path {-1}.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/Convert.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActWindow.h"

namespace {

class PartLinks : public PartTest
{
protected:
    CUnitActJump m_part{m_project};
    CUnitActWindow& m_window = m_part.AddChild(Make<CUnitActWindow>());
    CUnitActJump& m_jump = m_part.AddChild(Make<CUnitActJump>());
};

constexpr int kWindowNumber = 2;
constexpr int kWindowMode = 3;

TEST(VariantData, ShowsNumbersByTheirTypeAndHandsThemOutBitForBit)
{
    EXPECT_EQ(CVariantData(ValueType::U8, 200).GetText(), "200");
    EXPECT_EQ(CVariantData(ValueType::I8, 200).GetText(), "-56");
    EXPECT_EQ(CVariantData(ValueType::U32, 0x80000000).GetText(), "2147483648");
    EXPECT_EQ(CVariantData::Float(5.5f).GetText(), "5.500000");
    EXPECT_EQ(CVariantData::Float(1.5f).GetBits(), 0x3FC00000u);
    // Only the low byte is replaced in the bits passed in; the other three stay.
    EXPECT_EQ(CVariantData(ValueType::U8, 7).GetBits(0xFFFFFFFF), 0xFFFFFF07u);
    EXPECT_EQ(CVariantData(QString("42 rpm")).GetBits(), 42u);
    EXPECT_EQ(CVariantData::NoValue().GetText("stored"), "stored");
}

TEST_F(PartLinks, ALinkGivesTheValueOfItsSourceForAsLongAsThatLives)
{
    m_jump.operand.value = 42;
    m_part.operand.value = 5;
    ASSERT_TRUE(m_part.SetLink(m_part.operand.link, m_jump, 0));
    EXPECT_EQ(m_part.operand.Get(), 42);
    EXPECT_EQ(m_part.operand.link.GetValue(QString()), "42");

    Bind(m_jump, m_jump.operand.link);
    // The source now depends on a variable, so its value is unknown: Get falls back to the part's
    // own 5 and TryGet gives nothing.
    EXPECT_EQ(m_part.operand.Get(), 5);
    EXPECT_EQ(m_part.operand.TryGet(), std::nullopt);

    // Deletes m_jump, the last child, so that reference must not be used after this. The link to
    // it is gone and the part's own value holds again.
    m_part.children.pop_back();
    EXPECT_FALSE(m_part.IsDynamic());
    EXPECT_EQ(m_part.operand.TryGet(), 5);
}

TEST_F(PartLinks, LinksInACircleHaveNoValue)
{
    m_part.SetLink(m_part.operand.link, m_jump, 0);
    m_jump.SetLink(m_jump.operand.link, m_part, 0);
    EXPECT_EQ(m_part.operand.TryGet(), std::nullopt);
}

TEST_F(PartLinks, AContainedUnitMustBeTakenOutBeforeItsPropertyIsLinkedAnew)
{
    EXPROPERTY& link = m_part.operand.link;
    const CUnit* variable = &Bind(m_part, link);
    EXPECT_FALSE(m_part.SetLink(link, m_jump, 0));
    EXPECT_FALSE(m_part.ClearLink(link));
    EXPECT_FALSE(m_part.AttachContained(link, Psw(301)));

    EXPECT_EQ(m_part.DetachContained(link).get(), variable);
    EXPECT_TRUE(m_part.contained.empty());
    EXPECT_TRUE(m_part.SetLink(link, m_jump, 0));

    EXPECT_EQ(&m_part.GetControlObject(), &m_part.GetControlObject());
    m_part.RemoveControlObject();
    EXPECT_TRUE(m_part.contained.empty());
}

TEST_F(PartLinks, APublishedPropertySetsEachMemberAtItsOwnWidth)
{
    auto& assign = m_part.AddChild(Make<CUnitActDataAssign>());
    m_window.act = WindowAct::Hold;
    // No published property has index 5, so a new one is made and its index 0 returned; the calls
    // with 0 add further members to it.
    ASSERT_EQ(m_part.PublishMemberProperty(5, 2, 0), 0);
    EXPECT_EQ(m_part.published[0]->name, "Screen JumpScreen ID");
    m_part.PublishMemberProperty(0, 1, kWindowMode);
    m_part.PublishMemberProperty(0, 3, 1);
    EXPECT_EQ(m_part.PublishMemberProperty(0, 4, 0), -1);
    EXPECT_EQ(m_part.PublishMemberProperty(0, 2, 1), -1);

    EXPECT_TRUE(m_part.SetPublishedByName("screen jumpscreen id", 0x102));
    EXPECT_EQ(m_jump.operand.value, 0x102);
    // 0x102 is cut to the byte 2 for the mode, and act keeps its value. The assignment gets the
    // number as text, 258.
    EXPECT_EQ(m_window.mode.value, WindowOpenMode::Independent);
    EXPECT_EQ(m_window.act, WindowAct::Hold);
    EXPECT_EQ(assign.source.value, "258");

    // Deletes m_jump, the first of the published members; the value is then read from the window's
    // mode, 2.
    m_part.children.erase(m_part.children.begin() + 1);
    EXPECT_EQ(m_part.Clone()->GetPublishedInt(0), 2) << "a member that was deleted is passed over";
}

TEST_F(PartLinks, LinkingAPublishedPropertyReachesTheMembersOfItsMembers)
{
    auto& inner = m_jump.AddChild(Make<CUnitActJump>());
    m_jump.PublishMemberProperty(0, 1, 0);
    // Published properties are numbered after a part's own, so the count is the index of m_jump's
    // first one.
    m_part.PublishMemberProperty(0, 2, m_jump.GetPropertyCount());

    m_window.operand.value = 8;
    m_part.LinkPublishedTo(0, &m_window, kWindowNumber);
    EXPECT_EQ(inner.operand.Get(), 8);
    EXPECT_EQ(FindUnit<CUnitActJump>(m_part.Clone().get(), {2, 1})->operand.Get(), 8);

    m_part.LinkPublishedTo(0, nullptr, 0);
    EXPECT_FALSE(inner.operand.IsRelated());

    m_part.SetPublishedContained(0, &Bind(m_part, m_part.operand.link));
    EXPECT_EQ(inner.operand.link.GetContainUnit(), FindUnit(&m_part, {-1}));
    EXPECT_FALSE(m_part.RemovePublished(0));
}

TEST_F(PartLinks, TheReductionFoldsWhatIsKnownAndKeepsWhatIsNot)
{
    auto& sum = *m_window.AttachContained(m_window.x.link, Make<CUnitActOpteGeneral>());
    Bind(sum, sum.operand.link, 20); // the width of the display
    sum.rightOperand.value = -100;
    Bind(m_jump, m_jump.operand.link);
    m_part.PublishMemberProperty(0, 2, 0);
    m_window.SetLink(m_window.operand.link, m_part, 0, ExPropType::Published);

    // The order matters: the used units are collected after folding and flattening, when the sum
    // is no longer needed, and pruning then deletes it and keeps m_jump's variable.
    m_part.ApplyStaticConfig(true);
    m_part.FlattenPublishedLinks();
    UnitSet used;
    m_part.CollectContained(used);
    m_part.PruneContained(used);

    // The display is 800 wide, and 800 - 100 = 700.
    EXPECT_EQ(m_window.x.value, 700);
    EXPECT_TRUE(m_window.contained.empty());
    EXPECT_EQ(m_jump.contained.size(), 1u);
    // The link led through m_part's published property and now goes straight to the member's own.
    EXPECT_EQ(m_window.operand.link.GetLinkUnit(), &m_jump);
    EXPECT_TRUE(m_window.operand.link.IsSelfProperty());

    m_part.DropLinksInto({&m_jump});
    EXPECT_FALSE(m_window.IsDynamic());
}

TEST_F(PartLinks, TheFigureOfALibraryPartBecomesAPictureBesideItsText)
{
    const auto add = [](CUnit& parent, PanelCode code) -> CUnit& {
        CUnit& unit = parent.AddChild(parent.CreateSubUnit(code));
        unit.SetStoredRect({0, 0, 20, 20});
        return unit;
    };
    CUnit& key = add(m_part, PanelCode::TouchKey);
    CUnit& released = add(key, PanelCode::Group);
    const CUnit& text = add(released, PanelCode::StaticText);
    add(released, PanelCode::Rect);
    add(add(add(key, PanelCode::If), PanelCode::Group), PanelCode::Rect);
    EXPECT_FALSE(m_part.NormalizeKindStructure());

    key.SetKind(PartKind::BitKeyEx2);
    EXPECT_TRUE(m_part.NormalizeKindStructure());
    EXPECT_TRUE(FindUnit(&key, {1, 1})->Is(InsertCommand::Map));
    // The text is the same object as before, now behind the picture that replaces the Rect.
    EXPECT_EQ(FindUnit(&key, {1, 2}), &text);
    EXPECT_TRUE(FindUnit(&key, {2, 1})->Is(InsertCommand::Map));
}

TEST_F(PartLinks, SwitchingAConversionOffDeletesOnlyItsOwnVariables)
{
    CConvert convert;
    Bind(m_part, convert.targetUp.link);
    m_part.SetLink(convert.sourceLow.link, m_jump, 0);
    convert.DeleteContainedUnits(m_part);
    // The variable went with targetUp; the link from sourceLow to m_jump stays, so the conversion
    // still counts as linked.
    EXPECT_TRUE(m_part.contained.empty());
    EXPECT_TRUE(convert.IsLinked());
}

} // namespace
