/*
 * Builds a part with the "Sample Save" tool, works its property sheet as a user would, and
 * compares the stored actions with the records that the running panel writes. The tests share one
 * ring layout: the head pointer at the ring's address, the tail pointer two words on, and the
 * records from four words after the address. The running tests advance the panel's clock by hand,
 * so the number of records follows from the period.
 */
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

namespace {

class SamplingTest : public PluginTest
{
protected:
    /// PSW300 and the two words after it, on a ring in PFW1200.
    static void SampleThreeWords(CUser& user)
    {
        // One register is chosen and the batch adds two, so a record has three sampled words and,
        // with the manner's three clock words, six in all.
        user.Choose("Registers", 0).Open("Modify", Register("PSW", 300));
        user.Open("Batch Add", [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "2").Ok()); });
        user.Tab("Pick").Type("Count", "3").Type("Period", "2").Choose("Manner", "ymr");
        user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "1200");
    }

    ring::CSampler Sampler() { return ring::CSampler(Part(0)); }
};

TEST_F(SamplingTest, ASamplerFromTheToolbarKeepsItsRegistersAndTheDateInTheRingItIsGiven)
{
    Insert("Sample Save", SampleThreeWords);
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Entries("Registers"), (QStringList{"0  PSW[300]", "1  PSW[301]", "2  PSW[302]"}));
        EXPECT_EQ(user.Tab("Pick").Text("Manner"), "ymr");
        EXPECT_EQ(user.Text("Count"), "3");
    });
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {1, -1}).address.value, 30);
    // The value written is the address of the first record, 1200 plus the four words of the two
    // pointers.
    EXPECT_EQ(SubPart<CUnitActVarWrite>(Part(0), {1, 1, 2}).data.value, "1204");
    EXPECT_EQ(SubPart<CUnitActQueue>(Part(0), {2, 1, 2}).dataLength.value, 6);

    RunOnPanel();
    for (const int word : {0, 1, 2})
        m_panel.Psw().SetWord(300 + word, uint16_t(10 + word));
    m_panel.Advance(4s);

    // A record at the start and one every two seconds; a ring of three keeps the last three.
    const int head = m_panel.Pfw().GetWord(1200);
    // Samples at 0, 2 and 4 seconds move the head three times by six words, from 1204 to 1222,
    // where the newest record lies.
    EXPECT_EQ(head, 1204 + 6 * 3);
    EXPECT_EQ(m_panel.Pfw().GetWord(1202), 1204);
    const std::vector<int> expected{10, 11, 12, 0x2024, 0x05, 0x06};
    std::vector<int> record;
    for (int word = 0; word < 6; ++word)
        record.push_back(m_panel.Pfw().GetWord(head + word));
    EXPECT_EQ(record, expected);
}

TEST_F(SamplingTest, TheClockWordsStayAtTheEndAndOnlyThoseSixCount)
{
    Insert("Sample Save", [](CUser& user) { user.Choose("Registers", 0).Open("Modify", Register("PSW", 320)); });
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Entries("Registers"), (QStringList{"0  PSW[320]"}));
        EXPECT_FALSE(user.IsEnabled("Delete"));
        EXPECT_EQ(user.Tab("Pick").Text("Manner"), "ymrhms");
        user.Tab("Object").Click("Add");
    });
    const auto& record = SubPart<CUnitActStruct>(Part(0), {2, 1, 1});
    ASSERT_EQ(record.members.size(), 8u);
    EXPECT_EQ(ring::ClockMask(record), ring::kAllClockWords);
    // The added register is the second member and the first clock register comes third, so Add
    // puts a register before the clock words.
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {2, 1, 1, -2}).address.value, 321);
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {2, 1, 1, -3}).address.value, 30);

    Edit(0, [](CUser& user) { user.Tab("Pick").Choose("Manner", "None"); });
    EXPECT_EQ(record.members.size(), 2u);
    EXPECT_EQ(SubPart<CUnitActQueue>(Part(0), {2, 1, 2}).dataLength.value, 2);
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {2, 1, 5}).count, 2);
}

TEST_F(SamplingTest, APickThatWouldNeverSampleOrOverflowItsWordIsRefused)
{
    Insert("Sample Save");
    // 86400 is more than the 65535 that a 16-bit word holds. After each refusal the sheet is still
    // open, and the 5 lets it close with a valid value.
    for (const auto& [field, text] : {std::pair{"Count", "0"}, {"Period", "0"}, {"Period", "86400"}}) {
        SCOPED_TRACE(text);
        Edit(0, [&, field = field, text = text](CUser& user) {
            user.Tab("Pick").Type(field, text);
            EXPECT_FALSE(user.Ok());
            user.Type(field, "5");
        });
    }
    EXPECT_EQ(SubPart<CUnitActPulse>(Part(0), {2, -1}).operand.value, 5);
    // The queue has one slot more than the count, 6 for 5 records, because head and tail on the
    // same address mean an empty ring.
    EXPECT_EQ(SubPart<CUnitActQueue>(Part(0), {2, 1, 2}).operand.value, 6);
}

TEST_F(SamplingTest, AControlRegisterPermitsTheSamplingAndCanBeTakenAway)
{
    Insert("Sample Save", [](CUser& user) {
        SampleThreeWords(user);
        user.Tab("Pick").SetChecked("Control", true).Open("Control register", Register("PSB", 300));
    });
    const auto& pulse = SubPart<CUnitActPulse>(Part(0), {2, -1});
    ASSERT_NE(pulse.permit.link.GetContainUnit<CUnitActVar>(), nullptr);
    RunOnPanel();
    m_panel.Advance(3s);
    EXPECT_EQ(m_panel.Pfw().GetWord(1200), 1204) << "an empty ring";
    m_panel.Psb().SetBit(300, true);
    // One second with the bit on gives a single record, which moves the head from 1204 to 1210.
    m_panel.Advance(1s);
    EXPECT_EQ(m_panel.Pfw().GetWord(1200), 1210);

    Edit(0, [](CUser& user) { user.Tab("Pick").SetChecked("Control", false); });
    // The sheet builds the part's actions anew, so the pulse is looked up again.
    EXPECT_FALSE(SubPart<CUnitActPulse>(Part(0), {2, -1}).permit.IsRelated());
}

} // namespace
