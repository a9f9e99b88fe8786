// Field order, parameter numbers and units, from the editor's classes through to the running parts.

#include "Support/Test.h"

#include "PlavEx/display/containers/UnitAlarm.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/Rig.h"

namespace {

class CompiledParts : public testing::Test
{
protected:
    /// A group without links is taken apart by the compiler, and links resolve only within one tree.
    CompiledParts() { m_group.AttachContained(m_group.x.link, m_project.Psw(kGroupX)); }

    template <class Unit>
    Unit& Add(const Rect& box = {})
    {
        return m_group.AddChild(m_project.Make<Unit>(box));
    }

    /// Has every pass copy these properties of the part to the words that Seen reads.
    void Watch(CUnit& part, std::initializer_list<int> properties)
    {
        for (const int property : properties) {
            auto& write = AddWatcher();
            ASSERT_TRUE(write.SetLink(write.data.link, part, property));
        }
    }

    CUnitActVarWrite& AddWatcher()
    {
        return m_group.AddChild(m_project.Psw<CUnitActVarWrite>(kFirstWatched + m_watched++));
    }

    std::vector<int> Seen()
    {
        std::vector<int> words;
        for (int index = 0; index < m_watched; ++index)
            words.push_back(m_rig.Psw().GetWord(kFirstWatched + index));
        return words;
    }

    void Start() { m_rig.Start(m_project.Compile()); }
    void Wait(int milliseconds) { m_rig.Advance(kestrum::Milliseconds(milliseconds)); }

    static constexpr int kGroupX = 999;
    static constexpr int kFirstWatched = 1000;

    CTestProject m_project;
    CUnitGroup& m_group = m_project.Add<CUnitGroup>(m_project.Screen(1));
    kestrum::CRig m_rig;
    int m_watched = 0;
};

TEST_F(CompiledParts, AnAxisRangeFollowsALinkedLimit)
{
    auto& axes = Add<CUnitActBenchmark>();
    axes.horizontal.minimum.value = 20;
    axes.horizontal.segments = 4;
    axes.vertical.maximum.value = 50;
    axes.vertical.segments = 5;
    axes.AttachContained(axes.horizontal.maximum.link, m_project.Psw(300));
    Watch(axes, {0, 1, 2, 3, 4, 5});
    Start();

    m_rig.Psw().SetWord(300, 220);
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{220, 20, 50, 50, 0, 10}));
}

TEST_F(CompiledParts, AQueueFillsSlotBySlot)
{
    constexpr int kHead = 3;
    constexpr int kFull = 6;
    auto& queue = Add<CUnitActQueueRecord>();
    queue.operand.value = 3;
    queue.dataLength.value = 5;
    queue.baseAddress.value = 400;
    Watch(queue, {kHead, kFull});
    Start();

    // The slots begin four words after the base, and one of them always stays free.
    EXPECT_EQ(Seen(), (std::vector{409, 0}));
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{414, 1}));
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{404, 1}));
}

TEST_F(CompiledParts, AnAlarmListTellsOfRowsAboveThoseShown)
{
    auto& alarms = Add<CUnitAlarm>({10, 10, 210, 40});
    for (const int bit : {300, 301}) {
        alarms.AddChild(m_project.Make<CUnitText>({10, 10, 90, 40})).text.value = "Hot";
        tagHORSE_MESSAGE& message = alarms.messages.emplace_back();
        message.memberCount = 1;
        alarms.AttachContained(message.shown.link, m_project.Psb(bit));
    }
    Watch(alarms, {CUnitAlarm::kPropertyEnablePrev, CUnitAlarm::kPropertyEnableNext});
    Start();

    for (const int above : {0, 1}) {
        m_rig.Psb().SetBit(300 + above, true);
        m_rig.Step();
        EXPECT_EQ(Seen(), (std::vector{above, 0}));
    }
}

TEST_F(CompiledParts, APathIsWalkedInTenthsOfASecond)
{
    auto& path = Add<CUnitMoveAnimal>();
    path.SetPath(QPolygon({{200, 30}, {100, 80}}), {10});
    path.repeat = false;
    Watch(path, {CUnitMoveAnimal::kPropertyCurrentX, CUnitMoveAnimal::kPropertyCurrentY});
    Start();

    Wait(500);
    EXPECT_EQ(Seen(), (std::vector{150, 55}));
    Wait(700);
    EXPECT_EQ(Seen(), (std::vector{100, 80}));
}

TEST_F(CompiledParts, OneSequenceCountsItsPeriodInTenthsAndTheOtherInMilliseconds)
{
    auto tenths = m_project.Make<CUnitActAnimalRotate>();
    tenths->period = 10;
    tenths->forward = true;
    tenths->end = 9;
    auto milliseconds = m_project.Make<CUnitActAnimalRotateEx>();
    milliseconds->period.value = 1000;
    milliseconds->start = 19;
    milliseconds->end = 10;
    auto& first = AddWatcher();
    first.AttachContained(first.data.link, std::move(tenths));
    auto& second = AddWatcher();
    second.AttachContained(second.data.link, std::move(milliseconds));
    Start();

    Wait(340);
    EXPECT_EQ(Seen(), (std::vector{3, 16}));
}

} // namespace
