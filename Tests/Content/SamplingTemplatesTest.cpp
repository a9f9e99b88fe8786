/*
 * Checks the ring of time-stamped records that a sampler template keeps in the registers.
 * SampleInto points the sampler at its source word and places the ring, which must happen before
 * Run. The tests then let time pass, follow the ring through its head and tail words, and compare
 * the records with the sampled value and the clock. They cover the wrap of a full ring, a restart
 * that finds a ring already there, and a sampler on a screen that is shown later.
 */
#include "Content/ContentTest.h"

#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActJump.h"

using namespace std::chrono_literals;

namespace {

class SamplingTemplates : public ContentTest
{
protected:
    static constexpr int kSampled = 100;
    static constexpr int kRing = 300;
    /// The sampled word and the six clock words.
    static constexpr int kRecordWords = 7;
    static constexpr int kFirstRecord = kRing + ring::kRecordsOffset;

    /// A sampler of PSW100 into a ring at 300 of `objectType`.
    static void SampleInto(CUnit& part, uint8_t objectType)
    {
        At<CUnitActVar>(part, {2, 1, 1, -1}).address.value = kSampled;
        CUnitActVarRead base(part.GetOwner());
        base.SetWordObject(kLocalLink);
        // The type is set after SetWordObject so that the requested one stands.
        base.objectType = objectType;
        base.address.value = kRing;
        ring::CSampler(part).Place(base);
    }

    kestrum::CRegister& Ring() { return m_ringType == kObjectPfw ? Pfw() : Psw(); }
    int Head() { return Ring().GetWord(kRing); }
    int Tail() { return Ring().GetWord(kRing + ring::kTailOffset); }

    /// Passes until the head moves; answers the time that took.
    kestrum::Milliseconds NextRecord()
    {
        const int head = Head();
        kestrum::Milliseconds waited{};
        // Time moves in steps of 20 ms, which 500 ms and 1000 ms are multiples of, so the waits
        // compare exactly. The limit makes a sampler that has stopped answer 5 s instead of
        // hanging the test.
        while (Head() == head && waited < 5s) {
            Advance(20ms);
            waited += 20ms;
        }
        return waited;
    }

    // Head, Tail and NextRecord read the ring through this, so a test that places its ring
    // elsewhere must change it before it calls them.
    uint8_t m_ringType = kObjectPfw;
};

TEST_F(SamplingTemplates, TheSamplerKeepsARecordWithItsClockStampEverySecond)
{
    SampleInto(Insert(30), kObjectPfw);
    Run();

    // The first record comes with the first pass.
    EXPECT_EQ(Tail(), kFirstRecord);
    EXPECT_EQ(Head(), kFirstRecord + kRecordWords);
    for (int record = 0; record < 12; ++record) {
        SCOPED_TRACE(record);
        Psw().SetWord(kSampled, uint16_t(1000 + record));
        const int before = Head();
        // The clock bit rises half a second after the start, and then every second.
        EXPECT_EQ(NextRecord(), record == 0 ? 500ms : 1000ms);
        // Ten records are kept, in eleven slots.
        constexpr int kSlots = 11;
        // The head is the newest record and the tail is the slot before the oldest. In round 9 the
        // head leaves slot 10, so slot is 11 and wraps to 0, while the tail moves from slot 0 to
        // slot 1.
        const int slot = (before - kFirstRecord) / kRecordWords + 1;
        ASSERT_EQ(Head(), kFirstRecord + slot % kSlots * kRecordWords);
        const int records = record + 2;
        EXPECT_EQ(Tail(), records < kSlots ? kFirstRecord : kFirstRecord + (slot + 1) % kSlots * kRecordWords);
        EXPECT_EQ(Pfw().GetWord(Head()), 1000 + record);
        for (int word = 0; word < ring::kClockWords; ++word)
            EXPECT_EQ(Pfw().GetWord(Head() + 1 + word), Psw().GetWord(ring::kFirstClockWord + word)) << word;
    }
    // The clock words are in BCD, so 0x20 means twenty seconds.
    EXPECT_EQ(Pfw().GetWord(Head() + 6), 0x20) << "the second of the last record";
}

TEST_F(SamplingTemplates, ARestartWithTheRetentiveWordsKeepsTheRing)
{
    SampleInto(Insert(30), kObjectPfw);
    Run();
    Psw().SetWord(kSampled, 77);
    NextRecord();
    const int head = Head();

    Load();
    Step();
    EXPECT_EQ(Tail(), kFirstRecord);
    EXPECT_EQ(Pfw().GetWord(head), 77);
    // The head was in slot 2 and goes on to slot 3. A ring started afresh would have it in slot 1.
    EXPECT_EQ(Head(), head + kRecordWords) << "a record at the start";
}

TEST_F(SamplingTemplates, ARingFirstMetOnALaterScreenStartsAfresh)
{
    CUnit& jump = Insert(130);
    ForWholeTree(jump, [](CUnit& unit) {
        if (auto* action = dynamic_cast<CUnitActJump*>(&unit))
            action->operand.value = 2;
    });
    CUnit& sampler = *Screen(2).AddNewUnit(LoadUnitTemplate(30, *m_project)).GetPart();
    m_ringType = kObjectPsw;
    SampleInto(sampler, m_ringType);
    Run();
    Advance(2s);
    // The sampler is on screen 2, so two seconds on the first screen leave its ring untouched.
    EXPECT_EQ(Head(), 0);

    Tap(Middle(jump));
    ASSERT_EQ(CurrentScreen(), 2);
    NextRecord();
    const int head = Head();
    EXPECT_EQ(Tail(), kFirstRecord);
    EXPECT_EQ((head - kFirstRecord) % kRecordWords, 0);
    EXPECT_GT(head, kFirstRecord);
}

} // namespace
