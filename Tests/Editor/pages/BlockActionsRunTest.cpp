// Actions set up through their pages, compiled and run.

#include "Support/Test.h"

#include "FormSupport/User.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/pages/PartSheets.h"
#include "PlavEx/parts/actions/UnitActLight.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"
#include "Support/MessageLog.h"

namespace {

class BlockActionsRun : public testing::Test
{
protected:
    /// A group without links is taken apart by the compiler, and links resolve only within one tree.
    BlockActionsRun()
    {
        RegisterPartSheets();
        m_group.AttachContained(m_group.x.link, m_project.Psw(999));
    }

    template <class Unit>
    Unit& Add()
    {
        return m_group.AddChild(m_project.Make<Unit>());
    }

    /// Works the part's sheet, which must then close with OK.
    static void Edit(CUnit& part, const CUser::Script& script)
    {
        DriveDialog([&] { part.ShowProperty(nullptr); },
                    [&](CUser& user) {
                        script(user);
                        EXPECT_TRUE(user.Ok());
                    });
    }

    /// A block of words of the panel, `words` long, whose address follows a property of `part`.
    template <class Variable>
    std::unique_ptr<Variable> BlockAt(std::unique_ptr<Variable> block, CUnit& part, int property, int words)
    {
        block->SetMultiWordObject(kLocalLink);
        block->count = words;
        EXPECT_TRUE(block->SetLink(block->address.link, part, property));
        return block;
    }

    void Start() { m_rig.Start(m_project.Compile()); }

    CMessageLog m_messages;
    CTestProject m_project;
    CUnitGroup& m_group = m_project.Add<CUnitGroup>(m_project.Screen(1));
    kestrum::CRig m_rig;
};

} // namespace

TEST_F(BlockActionsRun, ALoopVisitsEveryElementOfAnArray)
{
    constexpr int kCurrentValue = 2;
    auto& loop = Add<CUnitActFor>();
    Edit(loop, [](CUser& user) { user.Type("Run Value", "0").Type("Stop Value", "3").Type("Step", "1"); });

    // The loop ends before its stop value. Each run adds the element at the loop's count to PSW900.
    auto& sum = loop.AddChild(m_project.Psw<CUnitActVarWrite>(900));
    auto& plus = *sum.AttachContained(sum.data.link, m_project.Make<CUnitActOpteGeneral>());
    plus.AttachContained(plus.operand.link, m_project.Psw(900));
    auto& array = *plus.AttachContained(plus.rightOperand.link, m_project.Make<CUnitActArray>());
    Edit(array, [](CUser& user) { user.Type("Units", "3").Choose("Format", "INT").Type("Current ID", "0"); });
    for (int index = 0; const int value : {1, 20, 300})
        array.SetElementValue(index++, value);
    ASSERT_TRUE(array.SetLink(array.currentIndex.link, loop, kCurrentValue));

    Start();
    EXPECT_EQ(m_rig.Psw().GetWord(900), 321);
    m_rig.Step();
    EXPECT_EQ(m_rig.Psw().GetWord(900), 642);
}

TEST_F(BlockActionsRun, AStructureWrittenIntoAQueueIsPickedBack)
{
    auto& record = Add<CUnitActQueueRecord>();
    Edit(record, [](CUser& user) { user.Type("Count", "4").Type("Length", "2").Type("Base", "1000"); });

    auto& structure = Add<CUnitActStruct>();
    Edit(structure, [](CUser& user) {
        user.Click("Add").Choose("Bit Length", "Byte").Type("Value", "65");
        user.Click("Add").Choose("Bit Length", "Byte").Type("Value", "66");
        user.Click("Add").Choose("Bit Length", "Word").Type("Value", "67");
    });
    const int wholeStructure = CUnitActStruct::kPropertyFirstMember + int(structure.members.size());

    // The record has made room at its head, into which the structure goes.
    auto& slot = m_group.AddChild(BlockAt(m_project.Make<CUnitActVarWrite>(), record, CUnitActQueue::kHeadAddress, 2));
    ASSERT_TRUE(slot.SetLink(slot.data.link, structure, wholeStructure));

    auto& picked = m_group.AddChild(m_project.Make<CUnitActVarWrite>());
    picked.SetMultiWordObject(kLocalLink);
    picked.address.value = 900;
    picked.count = 2;
    auto& pick = *picked.AttachContained(picked.data.link, m_project.Make<CUnitActQueuePick>());
    Edit(pick, [](CUser& user) {
        user.Type("Count", "4").Type("Picking Units", "1").Type("Pick Length", "2").Type("Base", "1000");
        user.Choose("Bit Type", "DWord");
    });
    ASSERT_TRUE(pick.SetLink(pick.headAddress.link, record, CUnitActQueue::kHeadAddress));
    ASSERT_TRUE(pick.SetLink(pick.endAddress.link, record, CUnitActQueue::kEndAddress));
    pick.AttachContained(pick.pickData.link,
                         BlockAt(m_project.Make<CUnitActVarRead>(), pick, CUnitActQueue::kHeadAddress, 2));

    Start();
    EXPECT_EQ(m_messages.Take(), QStringList());
    EXPECT_EQ((std::array<int, 2>{m_rig.Psw().GetWord(900), m_rig.Psw().GetWord(901)}), (std::array{0x4241, 0x0043}));
}

// The panel counts the words of a structure's packed record in a byte, and so does its sheet.
TEST_F(BlockActionsRun, AStructureTakesTheMostWordsThatThePanelCountsAndNoMore)
{
    auto& structure = Add<CUnitActStruct>();
    const auto members = [](std::initializer_list<std::tuple<ItemType, int, int>> runs) {
        std::deque<STRUCT_DATA> made;
        for (const auto& [type, value, count] : runs) {
            for (int member = 0; member < count; ++member)
                made.push_back({.type = type, .value = {value}});
        }
        return made;
    };
    const std::pair<std::deque<STRUCT_DATA>, int> tooLong[] = {
        {members({{ItemType::DWord, 7, 255}}), 510},
        {members({{ItemType::String, 255, 2}}), 257},
        // 255 words, and its sheet's Add puts a Bool among them.
        {members({{ItemType::DWord, 7, 127}, {ItemType::Word, 7, 1}}), 256},
    };
    for (const auto& [made, words] : tooLong) {
        structure.members = made;
        DriveDialog([&] { structure.ShowProperty(nullptr); },
                    [&, words = words](CUser& user) {
                        if (words == 256)
                            user.Click("Add");
                        EXPECT_FALSE(user.Ok());
                        user.Cancel();
                    });
        EXPECT_EQ(
            m_messages.Take(),
            QStringList(QString("A structure packs its members into 255 words at most; these take %1.").arg(words)));
    }

    // Two lengths, then the strings' bytes: 255 words.
    structure.members = members({{ItemType::String, 255, 1}, {ItemType::String, 250, 1}});
    Edit(structure, [](CUser&) {});
    ASSERT_EQ(structure.members.size(), 2U);
    Start();
    EXPECT_EQ(m_messages.Take(), QStringList());
}

// As many LEDs as the panel counts, taken by their page and run.
TEST_F(BlockActionsRun, AnLedActionOfTheMostLedsCompilesAndRuns)
{
    auto& leds = Add<CUnitActLight>();
    leds.leds.assign(255, 7);
    Edit(leds, [](CUser&) {});
    EXPECT_EQ(leds.leds.size(), 255U);
    Start();
    m_rig.Step();
    EXPECT_EQ(m_messages.Take(), QStringList());
}
