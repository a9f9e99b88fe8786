#include "Model/display/DisplayPartTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/shapes/tracking/TrackerPolyline.h"
#include "PlavEx/display/special/UnitPrint.h"

class ContainerParts : public DisplayPartTest
{
protected:
    UnitPtr Leaf(const char* name, int width = 4)
    {
        UnitPtr leaf = Place<CUnitPrint>(Rect::FromSize(1, 2, width, 3));
        leaf->userName = name;
        return leaf;
    }

    template <class Unit, class... Members>
    std::unique_ptr<Unit> Holding(Members... members)
    {
        auto part = Place<Unit>();
        (part->AddChild(std::move(members)), ...);
        return part;
    }

    /// Such as "Group(a b)+1", for a group of two that contains one unit.
    static QString Outline(const UnitList& parts)
    {
        QStringList names;
        for (const UnitPtr& part : parts) {
            names << part->GetDisplayName() + (part->children.empty() ? "" : "(" + Outline(part->children) + ")")
                         + (part->contained.empty() ? "" : "+" + QString::number(part->contained.size()));
        }
        return names.join(' ');
    }

    /// What is left of the part where several parts may stand for it, and where only one may.
    static QString Reduced(const CUnit& part)
    {
        UnitList several;
        CUnit::Ungroup(Pruned(part), several);
        UnitList one;
        if (UnitPtr result = CUnit::Regroup(Pruned(part)))
            one.push_back(std::move(result));
        return Outline(several) + " / " + Outline(one);
    }

    static UnitPtr Pruned(const CUnit& part)
    {
        UnitPtr copy = part.Clone();
        copy->ApplyStaticConfig(true);
        UnitSet dropped;
        copy->CollectAll(dropped);
        copy->DropLinksInto(dropped);
        UnitSet used;
        copy->CollectContained(used);
        copy->PruneContained(used);
        return copy;
    }

    const QByteArray m_fixed = Hex("00 0000 0000 0100 0200 0300 0400");
    const QByteArray m_dynamic = Hex("ff 0000 0100") + kPsw300Record + Hex("0100 00 0200 00");
};

TEST_F(ContainerParts, GroupAndKeyRecords)
{
    const auto group = Holding<CUnitGroup>(Make<CUnitNop>());
    EXPECT_EQ(Record(*group), Hex("13 00 0100 0e0000000000 0000 0100 0200 0300 0400"));
    group->children.clear();
    Bind(*group, group->control.link);
    EXPECT_EQ(Record(*group), Hex("13") + m_dynamic + Hex("0300 00 0400 00 01 0100"));

    const auto key = Place<CUnitKey>();
    key->keyCode.value = 7;
    key->delayTime.value = 500;
    EXPECT_EQ(OwnStoredFields(*key), Hex("01 00 00 07 00 01 00 f4010000 00"));
    EXPECT_EQ(Record(*key), Hex("22") + m_fixed + Hex("f4010000"));
    key->touchKey = false;
    EXPECT_EQ(Record(*key), Hex("23 00 0000 0000 0100 0200 07 f4010000"));
    Bind(*key, key->operating.link);
    EXPECT_EQ(Record(*key), Hex("23") + m_dynamic + Hex("07 00 00 010100 f4010000 00"));
    key->touchKey = true;
    EXPECT_EQ(Record(*key), Hex("22") + m_dynamic + Hex("0300 00 0400 00 00 010100 f4010000 00"));
}

TEST_F(ContainerParts, ConditionalRecords)
{
    const auto condition = Place<CUnitAlterIf>();
    EXPECT_EQ(Record(*condition), Hex("15") + m_fixed + Hex("01 00"));
    condition->SetCondition(false);
    Bind(*condition, condition->current.link);
    EXPECT_EQ(Record(*condition), Hex("15 00 0000 0100") + kPsw300Record + Hex("0100 0200 0300 0400 00 010100"));

    const auto choice = Place<CUnitAlterSwitch>();
    choice->current.value = 3;
    EXPECT_EQ(Record(*choice), Hex("14") + m_fixed + Hex("0300"));
    Bind(*choice, choice->current.link);
    EXPECT_EQ(Record(*choice), Hex("14") + m_dynamic + Hex("0300 00 0400 00 0300 010100 00"));
}

TEST_F(ContainerParts, ThePreviewStateChoosesAmongBranchesThatOnlyThePanelDecides)
{
    const auto condition = Holding<CUnitAlterIf>(Leaf("on"));
    condition->AddBranch(Leaf("off", -30));
    EXPECT_TRUE(condition->addLock);
    EXPECT_EQ(condition->width.value, 30);
    const auto choice = Holding<CUnitAlterSwitch>(Leaf("0"), Leaf("1"), Leaf("2"));
    const auto shown = [&] { return condition->GetShownBranch()->userName + choice->GetShownBranch()->userName; };

    Preview() = {.stateNumber = 5, .twoStatePart = true};
    EXPECT_EQ(shown(), "on0");
    Bind(*condition, condition->current.link);
    Bind(*choice, choice->current.link);
    EXPECT_EQ(shown(), "off2");
    Preview() = {.stateNumber = 1};
    EXPECT_EQ(shown(), "on1");

    const auto key = Holding<CUnitKey>(Leaf("released"));
    EXPECT_EQ(Drawn(*key), Drawn(*key->GetChild(0)));
    Preview().stateOn = true;
    EXPECT_EQ(Drawn(*key), FilledImage({120, 60}, kPaper));
}

TEST_F(ContainerParts, ALampInAGroupLooksAsItDoesAlone)
{
    auto condition = Holding<CUnitAlterIf>(Leaf("on"));
    condition->AddBranch(Leaf("off", 8));
    Bind(*condition, condition->current.link);
    auto lamp = Holding<CUnitGroup>(std::move(condition));
    lamp->SetKind(PartKind::Lamp);
    Preview().twoStatePart = true;
    const QImage alone = Drawn(*lamp);

    // A group of no kind is drawn as any part of no kind, and its members as they are drawn alone.
    Preview().twoStatePart = false;
    const auto group = Holding<CUnitGroup>(std::move(lamp));
    EXPECT_EQ(Drawn(*group), alone);
    EXPECT_FALSE(Preview().twoStatePart);
}

TEST_F(ContainerParts, GroupsDissolveUnlessThePanelNeedsThem)
{
    const auto group = Holding<CUnitGroup>(Holding<CUnitGroup>(Leaf("a")), Place<CUnitGroup>());
    EXPECT_EQ(Reduced(*group), "a / a");
    group->AddChild(Leaf("b"));
    EXPECT_EQ(Reduced(*group), "a b / Group(a b)");
    Bind(*group, group->x.link);
    EXPECT_EQ(Reduced(*group), "Group(a b)+1 / Group(a b)+1");

    const auto key = Holding<CUnitKey>(Place<CUnitGroup>(), Holding<CUnitGroup>(Leaf("a")));
    EXPECT_EQ(Reduced(*key), "Button(NOP a) / Button(NOP a)");
    auto& gated = *key->GetChild<CUnitGroup>(1);
    for (EXPROPERTY* link : {&gated.control.link, &gated.x.link}) {
        gated.SetLink(*link, *key, CUnitKey::kPropertyKeyState);
        EXPECT_EQ(Reduced(*key), "Button(NOP Group(a)) / Button(NOP Group(a))");
        gated.ClearLink(*link);
    }
}

TEST_F(ContainerParts, AFixedChoiceLeavesOnlyItsBranch)
{
    const auto choice = Holding<CUnitAlterSwitch>(Place<CUnitGroup>(), Holding<CUnitGroup>(Leaf("a"), Leaf("b")));
    choice->current.value = 2;
    EXPECT_EQ(Reduced(*choice), " / ");
    choice->current.value = 1;
    EXPECT_EQ(Reduced(*choice), "a b / Group(a b)");

    // A variable of the choice that a member of the branch uses goes with the branch.
    CUnit& variable = *choice->contained.emplace_back(Psw(300));
    choice->GetChild(1)->GetChild(0)->x.link.SetContainUnit(&variable);
    EXPECT_EQ(Reduced(*choice), "Group(a b)+1 / Group(a b)+1");
    choice->contained.clear();

    for (Linked<int32_t>* property : {&choice->y, &choice->control}) {
        Bind(*choice, property->link);
        EXPECT_EQ(Reduced(*choice), "SWITCH(Group(a b))+1 / SWITCH(Group(a b))+1");
        choice->DeleteContained(property->link);
    }
    Bind(*choice, choice->current.link);
    EXPECT_EQ(Reduced(*choice), "SWITCH(NOP Group(a b))+1 / SWITCH(NOP Group(a b))+1");
}

TEST_F(ContainerParts, AConditionThatFollowsAFixedOneIsFolded)
{
    const auto group =
        Holding<CUnitGroup>(Holding<CUnitAlterIf>(Leaf("a"), Leaf("b")), Holding<CUnitAlterIf>(Leaf("c"), Leaf("d")));
    auto& leader = *group->GetChild<CUnitAlterIf>(0);
    auto& follower = *group->GetChild<CUnitAlterIf>(1);
    follower.SetLink(follower.current.link, leader, CUnitAlter::kPropertyCurrent);
    EXPECT_EQ(Reduced(*group), "a c / Group(a c)");
    leader.SetCondition(false);
    EXPECT_EQ(Reduced(*group), "b d / Group(b d)");

    for (const UnitPtr& branch : leader.children)
        leader.AddPublishedMember("X", PROPERTYTYPE::Coord, *branch, CUnit::kPropertyX);
    EXPECT_EQ(leader.ResolvePublished(0).GetFloatUnit(), leader.GetChild(1));
}

TEST_F(ContainerParts, AScrollingTextAnnouncesOnlyTheMembersThatItHas)
{
    const auto band = Holding<CUnitHorselamp>(Make<CUnitNop>(), Make<CUnitNop>(), Make<CUnitNop>());
    band->GetChild(1)->width.value = 7;
    band->messages = {{2, {1, {}}}, {5, {}}};
    EXPECT_EQ(Record(*band), Hex("4e 00 0300") + Hex("0e0000000000").repeated(3)
                                 + Hex("0000 01 1400 01 0200  01 0200 1400 0700  00 0100 1400"));
    EXPECT_EQ(band->GetProperty(2)->name, "Scroll Message2");
    band->MoveBy(5, 5);
    EXPECT_EQ(band->GetPosition(), QPoint(1, 7));
    band->SetRect({50, 60, 150, 80});
    EXPECT_EQ(band->GetRect(), (Rect{1, 60, 101, 80}));
}

TEST_F(ContainerParts, APathKeepsItsShapeAndItsTimes)
{
    const auto path = Make<CUnitMoveAnimal>();
    EXPECT_EQ(OwnStoredFields(*path), Hex("01 01 00 00000000 00 00"));
    EXPECT_EQ(Record(*path), Hex("55 00 0000 0000 0000 0000 01 00 01 0000 0100 0000 0000"));

    const QPolygon corners({{1'000'000, 0}, {0, 1'000'000}, {0, 1'000'000}});
    path->SetRectFromTracker(CTrackerPolyline({0, 0, 30, 40}, corners, false));
    path->MoveBy(5, 1);
    path->SetRect({5, 1, 100, 100});
    EXPECT_EQ(path->GetRect(), (Rect{5, 1, 35, 41}));
    EXPECT_EQ(Record(*path), Hex("55 00 0000 0000 2300 0100 01 00 01 0000 0300 2300 0100"
                                 "e2ff 2800 32000000  0000 0000 00000000"));

    path->SetPath(path->GetPath(), {7, 8});
    path->SetRectFromTracker(CTrackerPolyline({10, 10, 40, 50}, corners, false));
    EXPECT_EQ(path->GetPath().first(), QPoint(40, 10));
    EXPECT_THAT(path->GetSegmentTimes(), testing::ElementsAre(7, 8));
}

TEST_F(ContainerParts, ReadsEarlierFiles)
{
    EXPECT_EQ(Stored(*Place<CUnitNop>()), Hex("30270000"));
    EXPECT_EQ(LoadFields<CUnitKey>(114, Hex("00 00 00 07 00"))->keyCode.value, 7);
    EXPECT_EQ(LoadFields<CUnitKey>(103, Hex("00 00 00 07 00 05000000 00"))->control.value, 5);
    EXPECT_EQ(LoadFields<CUnitHorselamp>(104, Hex("01 00 1400 05 0000"))->step, 2);
    EXPECT_EQ(LoadFields<CUnitHorselamp>(105, Hex("01 00 1400 05 0000"))->step, 5);

    const QByteArray noLink = Hex("ffffffff ffffffff");
    EXPECT_EQ(LoadFields<CUnitAlterSwitch>(0, Hex("0100 00 04") + noLink)->current.value, 4);
    const auto path = LoadFields<CUnitMoveAnimal>(
        0, Hex("0000 01 01 00 02000000 01000000 02000000 03000000 04000000 0900") + noLink + noLink);
    EXPECT_THAT(path->GetSegmentTimes(), testing::ElementsAre(9));
    for (const char* count : {"ffffffff", "ffffff7f"})
        EXPECT_THROW(LoadFields<CUnitMoveAnimal>(119, Hex("01 01 00") + Hex(count) + Hex("00 00")), CArchiveException);
}
