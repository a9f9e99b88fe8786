/*
 * Builds small projects from the editor's parts, compiles them, runs them on a rig pass by pass
 * and compares the registers they leave with values worked out by hand. The usual path is a source
 * part linked into a register write, an input register or bit changed between passes, and a look
 * at PSW900 after a step. Inputs are set after the start, and where a part may give no value at
 * all, a mark written earlier in the same pass shows it. The ring tests share a fixture that is
 * itself the rig, and the last tests feed hand-made records where the editor's parts can't give
 * the case.
 */
#include "Runtime/parts/WatchTest.h"

#include "HmiExecute/core/BlockExports.h"
#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/parts/kit/SlotRing.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/parts/actions/UnitActCopyFile.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActNot.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/panel/UnitActComsend.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "RuntimeSupport/Compiled.h"

namespace {

/// What a source that the editor compiles gives, pass by pass, while PSB300 follows the signal. It starts to run at
/// the first step.
std::string Responses(CTestProject& project, UnitPtr source, const std::string& signal)
{
    auto write = project.Psw<CUnitActVarWrite>(900);
    // The source hangs on the write, and the write inside a condition on PSB301, so the source
    // isn't evaluated while that bit is off.
    write->AttachContained(write->data.link, std::move(source));
    auto& started = project.Add<CUnitAlterIf>(project.Screen(1));
    started.AttachContained(started.current.link, project.Psb(301));
    started.AddChild(std::move(write));

    kestrum::CRig rig;
    rig.Start(project.Compile());
    // Set only after the start, because starting already runs the parts once, as the text array
    // test shows by reading its text without a step. Set earlier, the bit would let the source use
    // up its first pass before the signal begins.
    rig.Psb().SetBit(301, true);
    std::string responses;
    for (const char level : signal) {
        rig.Psb().SetBit(300, level == '1');
        rig.Step();
        // The values are joined without a separator, so a response can be read back only while
        // each value has one digit.
        responses += std::to_string(rig.Psw().GetWord(900));
    }
    return responses;
}

TEST(CompiledDataTest, PulsesFollowTheirSignals)
{
    // The state before the first pass counts as low. With "11010" the rising edge therefore
    // answers in passes 1 and 4, and the second high level gives nothing. With "01001" the only
    // fall is in pass 3, and the low first pass is no fall.
    const auto edge = [](EdgeKind kind, const std::string& signal) {
        CTestProject project;
        auto part = project.Make<CUnitActEdge>();
        part->edge = kind;
        part->AttachContained(part->operand.link, project.Psb(300));
        return Responses(project, std::move(part), signal);
    };
    // The signal goes either to the permit or to the source, and the other input stays constant: a
    // permit of 1 lets the source count, and a source of 0 leaves the permit as the only thing
    // that changes.
    const auto pulse = [](bool linkedPermit, int period, bool immediately, const std::string& signal) {
        CTestProject project;
        auto part = project.Make<CUnitActPulse>();
        part->AttachContained(linkedPermit ? part->permit.link : part->source.link, project.Psb(300));
        (linkedPermit ? part->source : part->permit).value = linkedPermit ? 0 : 1;
        part->operand.value = period;
        part->runImmediately = immediately;
        return Responses(project, std::move(part), signal);
    };
    EXPECT_EQ(edge(EdgeKind::Ascend, "11010"), "10010");
    EXPECT_EQ(edge(EdgeKind::Descend, "01001"), "00100");
    // The source rises in passes 2, 4, 6, 9 and 11. With a period of 3 the third rise, in pass 6,
    // gives the pulse, and the two rises after it don't complete another three.
    EXPECT_EQ(pulse(false, 3, false, "010101101010"), "000001000000");
    // The permit comes on in passes 2 and 5, and each time the immediate run gives one pulse. Pass
    // 3, where the permit merely stays on, gives none.
    EXPECT_EQ(pulse(true, 0, true, "01101"), "01001");
}

TEST(CompiledDataTest, SequencesRestartTurnBackOrStop)
{
    // The start of 7 lies above the end of 5, so the sequence counts down. The first pass already
    // takes a step and gives 6, not 7.
    const auto range = [](bool loops, bool turns, const std::string& signal) {
        CTestProject project;
        auto part = project.Make<CUnitActAnimalRotateEx>();
        part->AttachContained(part->operand.link, project.Psb(300));
        part->repeat = loops;
        part->trip = turns;
        part->start = 7;
        part->end = 5;
        return Responses(project, std::move(part), signal);
    };
    EXPECT_EQ(range(true, false, "000000"), "657657");
    // Turning back doesn't repeat the end values: 7 is left for 6 and 5, then come 6 and 7, then 6
    // and 5 again.
    EXPECT_EQ(range(true, true, "000000"), "656765");
    // Without a repeat the sequence stays at 5. While PSB300 is on, in passes 4 and 5, it is held
    // at its start of 7, and in pass 6 it steps to 6 again.
    EXPECT_EQ(range(false, false, "000110"), "655776");

    // A list of five values, there and back in ten tenths of a second.
    CTestProject project;
    auto timed = project.Make<CUnitActAnimalRotate>();
    timed->period = 10;
    timed->mode = AnimalSteps::List;
    timed->list = {10, 11, 12, 13, 14};
    auto write = project.Psw<CUnitActVarWrite>(900);
    write->AttachContained(write->data.link, std::move(timed));
    project.Screen(1).AddNewUnit(std::move(write));
    kestrum::CRig rig;
    rig.Start(project.Compile());
    // Five values have four steps each way, so the full second holds eight steps of 125 ms. Each
    // advance of 250 ms moves two values on: from 10 to 12, 14, back to 12 and 10, and then into
    // the next round.
    for (const int expected : {12, 14, 12, 10, 12}) {
        rig.Advance(kestrum::Milliseconds(250));
        EXPECT_EQ(rig.Psw().GetWord(900), expected);
    }
}

TEST(CompiledDataTest, APointMovesAlongItsPathAndPauses)
{
    CTestProject project;
    CWatchedGroup watched(project);
    auto& path = watched.Add(project.Make<CUnitMoveAnimal>());
    // The path is 100 pixels to the right and then 10 up. The expected positions amount to 100
    // pixels a second: 50 pixels in the first 500 ms bring x from 10 to 60.
    path.SetPath(QPolygon(QList<QPoint>{{10, 20}, {110, 20}, {110, 10}}), {10, 20});
    path.repeat = false;
    // The permit is the inverse of PSB300, so the point runs while the bit is off, as it is at the
    // start, and setting the bit pauses it.
    auto running = project.Make<CUnitActNot>();
    running->AttachContained(running->operand.link, project.Psb(300));
    path.AttachContained(path.permit.link, std::move(running));
    const int x = watched.Watch(path, CUnitMoveAnimal::kPropertyCurrentX);
    const int y = watched.Watch(path, CUnitMoveAnimal::kPropertyCurrentY);
    kestrum::CRig rig;
    rig.Start(project.Compile());
    const auto at = [&] { return QPoint(rig.Psw().GetWord(x), rig.Psw().GetWord(y)); };
    rig.Advance(kestrum::Milliseconds(500));
    EXPECT_EQ(at().x(), 60);
    rig.Psb().SetBit(300, true);
    rig.Advance(kestrum::Milliseconds(2000));
    rig.Psb().SetBit(300, false);
    rig.Advance(kestrum::Milliseconds(100));
    // The two seconds of the pause don't count towards the movement. Only the 100 ms after it do,
    // which take x from 60 to 70.
    EXPECT_EQ(at().x(), 70);
    rig.Advance(kestrum::Milliseconds(3000));
    // Three seconds are far more than the remaining 50 pixels need. As the path doesn't repeat,
    // the point rests at its last corner instead of going back to the first.
    EXPECT_EQ(at(), QPoint(110, 10));
}

TEST(CompiledDataTest, AStructurePacksItsMembersAndOutlivesABadIndex)
{
    // The string member takes its byte from PSW310 unless it is left without a link, and the whole structure from
    // PSW500 when it is linked.
    const auto run = [](int index, bool linkedWhole, const std::function<void(kestrum::CRig&)>& before,
                        bool linkedText = true) {
        CTestProject project;
        CWatchedGroup watched(project);
        auto part = project.Make<CUnitActStruct>();
        part->operand.value = index;
        // The members are packed without padding, low byte first: 1 byte for 'a', 2 for "bc", 1
        // for the string and 4 for "efgh". Together they make the 8 bytes that the four words from
        // PSW600 take.
        part->members = {{ItemType::Bool, {'a'}},
                         {ItemType::Word, {0x6362}},
                         {ItemType::String, {1}},
                         {ItemType::DWord, {0x68676665}}};
        if (linkedText)
            part->AttachContained(part->members[2].value.link, project.Psw(310));
        if (linkedWhole) {
            // The whole value has one word only, so it covers the first two of the eight bytes.
            // These are the bool and the low byte of the word member, which keeps its high byte
            // 'c'.
            auto* whole = part->AttachContained(part->structData.link, project.Psw(0));
            whole->SetMultiWordObject(kLocalLink);
            whole->address.value = 500;
            whole->count = 1;
        }
        // Taken before the part is moved into its write. The move hands over the ownership and
        // leaves the object where it is, so the reference still serves for the link further down.
        CUnitActStruct& structure = *part;
        // The mark is written ahead of the member in each pass. A member that gives no value
        // leaves PSW900 at 23130, which tells it from a member that gives 0.
        auto& mark = watched.Add(project.Psw<CUnitActVarWrite>(900));
        mark.dataType = DataType::DWord;
        mark.data.value = "23130";
        auto& member = watched.Add(project.Psw<CUnitActVarWrite>(900));
        member.dataType = DataType::DWord;
        member.AttachContained(member.data.link, std::move(part));
        auto& packed = watched.Add(project.Psw<CUnitActVarWrite>(0));
        packed.SetMultiWordObject(kLocalLink);
        packed.address.value = 600;
        packed.count = 4;
        // The four members have the properties from the first member on, and the one after them
        // gives the packed whole.
        EXPECT_TRUE(packed.SetLink(packed.data.link, structure, CUnitActStruct::kPropertyFirstMember + 4));

        kestrum::CRig rig;
        rig.Start(project.Compile());
        rig.Psw().SetWord(310, 'd');
        before(rig);
        rig.Step();
        rig.Step();
        // One byte more than is read, so that the text is closed by a zero even when all eight
        // bytes are filled.
        std::array<uint8_t, 9> text{};
        rig.Psw().Read(600, std::span(text).first(8));
        // An index outside the members must leave the run going, so this is checked in every case,
        // not only for the bad index.
        EXPECT_FALSE(rig.exitFailed.has_value());
        return std::pair(rig.Psw().GetDWord(900), QByteArray(reinterpret_cast<const char*>(text.data())));
    };
    const auto nothing = [](kestrum::CRig&) {};
    EXPECT_EQ(run(3, false, nothing).first, 0x68676665U);
    // The indexes of the four members run from 0 to 3, so 4 is the first that selects none, and
    // the mark stays.
    EXPECT_EQ(run(4, false, nothing).first, 23130U);
    EXPECT_EQ(run(0, false, nothing).second, "abcdefgh");
    EXPECT_EQ(run(0, true, [](kestrum::CRig& rig) { rig.Psw().SetWord(500, 0x4241); }).second, "ABcdefgh");
    // Without any link of a member, the text keeps its zero, and the members past the whole value their own values.
    const auto whole = [](kestrum::CRig& rig) { rig.Psw().SetWord(500, 0x4241); };
    // The text is built up to its first zero. The unlinked string byte, the fourth, ends it after
    // "ABc", which hides the double word behind it. The next check reads that member by its index
    // instead.
    EXPECT_EQ(run(0, true, whole, false).second, "ABc");
    EXPECT_EQ(run(3, true, whole, false).first, 0x68676665U);
}

/// The rings lie at PSW1000, have slots of two words, and take head and tail from PSW1000 and PSW1002.
class CompiledQueueTest : public testing::Test, public kestrum::CRig
{
protected:
    template <class Queue>
    static std::unique_ptr<Queue> Ring(CTestProject& project, int count)
    {
        // The first two words pairs, at 1000 and 1002, are for the head and the tail, so the first
        // slot lies at 1004 and each slot is 2 words further: 1004, 1006 and 1008 for a count of
        // 3.
        auto queue = project.Make<Queue>();
        queue->operand.value = count;
        queue->dataLength.value = 2;
        queue->baseAddress.value = 1000;
        queue->AttachContained(queue->headAddress.link, project.Psw(1000));
        queue->AttachContained(queue->endAddress.link, project.Psw(1002));
        return queue;
    }

    void SetWords(int address, const std::vector<int>& words)
    {
        for (const int word : words)
            Psw().SetWord(address++, word);
    }
    // Head and tail lie two words apart, and the 0 clears the word between them.
    void SetEnds(int head, int tail) { SetWords(1000, {head, 0, tail}); }
    int Word(int address) { return Psw().GetWord(address); }
};

TEST_F(CompiledQueueTest, RecordingAdvancesTheHeadAndPushesTheTailOfAFullRing)
{
    CTestProject project;
    CWatchedGroup watched(project);
    auto& queue = watched.Add(Ring<CUnitActQueueRecord>(project, 3));
    const int head = watched.Watch(queue, CUnitActQueue::kHeadAddress);
    const int tail = watched.Watch(queue, CUnitActQueue::kEndAddress);
    Start(project.Compile());
    // Each case is the head and tail before and after one record. In the first, an empty ring only
    // moves its head. In the second, the head wraps from the last slot to 1004 and meets the tail,
    // which must move on to 1006, because equal ends mean an empty ring. In the third, 1005 is no
    // slot, and both ends go back to the first.
    const std::array<int, 4> cases[] = {{1004, 1004, 1006, 1004}, {1008, 1004, 1004, 1006}, {1005, 1006, 1004, 1004}};
    for (const auto& [oldHead, oldTail, newHead, newTail] : cases) {
        SetEnds(oldHead, oldTail);
        Step();
        EXPECT_EQ(std::pair(Word(head), Word(tail)), std::pair(newHead, newTail));
    }
    // The exports of the ring count the records that it took, in its own area; a head that is no slot took none.
    EXPECT_EQ(Runtime().Envir().Exports().Taken(Psw(), 1000), 2U);
    // The same address in another area has no ring, and that is told as no count at all, not as a
    // count of 0.
    EXPECT_EQ(Runtime().Envir().Exports().Taken(Pfw(), 1000), std::nullopt);
}

// How far a ring's tail went while its head took a number of steps, told from the positions before and after: a ring of
// three one-word slots at 4, 5 and 6. Positions that the steps can't have made say that something else moved them.
TEST(SlotRingTest, TheStepsOfATailAreToldLapsAndAllFromThoseOfItsHead)
{
    const kestrum::SlotRing ring{0, 3, 1};
    // The ends before, the number of steps the head took, the ends after, and how many steps the
    // tail must have made. No value stands for positions that don't fit together.
    struct Case
    {
        int64_t head, tail;
        uint64_t steps;
        int64_t headNow, tailNow;
        std::optional<int64_t> moved;
    };
    // A ring of three holds two records at most, since equal ends mean empty. Take {5, 4, 4, 6,
    // 4}: the first step brings the head to 6 and fills the ring, and the other three each push
    // the tail, 4 to 5 to 6 to 4. The tail ends where it began and yet went 3 steps.
    const Case cases[] = {
        {5, 4, 0, 5, 4, 0},            // none came
        {5, 4, 1, 6, 4, 0},            // one came into room
        {6, 4, 1, 4, 5, 1},            // one came into a full ring
        {6, 4, 3, 6, 4, 3},            // a full ring went round once: it stands as it stood
        {6, 4, 6, 6, 4, 6},            // and twice
        {5, 4, 4, 6, 4, 3},            // the room filled, and the ring went on
        {6, 4, 0, 4, 4, std::nullopt}, // emptied by another
        {6, 4, 1, 6, 4, std::nullopt}, // a head that didn't take its step
        {7, 4, 1, 4, 5, std::nullopt}, // no slot
    };
    for (const Case& tried : cases)
        EXPECT_EQ(ring.TailSteps(tried.head, tried.tail, tried.steps, tried.headNow, tried.tailNow), tried.moved)
            << tried.head << " " << tried.tail << " " << tried.steps;
}

TEST_F(CompiledQueueTest, PickingCollectsFromTheHeadBackAndEndsWhateverTheTail)
{
    const auto picked = [&](int tail, bool ready, int skip, bool reversed) {
        CTestProject project;
        auto pick = Ring<CUnitActQueuePick>(project, 4);
        pick->pickingNumber.value = 4;
        pick->dataType = ItemType::Byte;
        auto* item = pick->AttachContained(pick->pickData.link, project.Psw(0));
        // While the pick walks, its head address gives the slot it is at. Linking the item's
        // address to it makes the same read fetch a different record at each slot.
        EXPECT_TRUE(item->SetLink(item->address.link, *pick, CUnitActQueue::kHeadAddress));
        pick->AttachContained(pick->ready.link, project.Psb(310));
        pick->traversalStart.value = skip;
        pick->reverseOutput = reversed;
        auto write = project.Psw<CUnitActVarWrite>(900);
        // Four records of one byte each fill the two words at PSW900. Bytes that nothing was
        // collected for are zero and are shown as dots.
        write->SetMultiWordObject(kLocalLink);
        write->address.value = 900;
        write->count = 2;
        write->AttachContained(write->data.link, std::move(pick));
        project.Screen(1).AddNewUnit(std::move(write));
        Start(project.Compile());
        Psb().SetBit(310, ready);
        SetEnds(1004, tail);
        SetWords(1004, {'d', 0, 'a', 0, 'b', 0, 'c'});
        Step();
        return kestrum::LittleEndian(Psw().GetDWord(900), 4).replace('\0', '.');
    };
    // The head 1004 holds the newest record, 'd'. The walk goes on to 1010 and 1008 for 'c' and
    // 'b' and stops at the tail 1006, whose 'a' is not collected.
    EXPECT_EQ(picked(1006, true, 0, false), "dcb.");
    EXPECT_EQ(picked(1006, true, 0, true), "bcd.");
    // A start of 1 passes over the newest record, 'd', and the rest follows as before.
    EXPECT_EQ(picked(1006, true, 1, false), "cb..");
    // The tail 1007 is no slot, so the walk never meets it, and with nothing ready the number of
    // picked records can't end it either. It has to stop after going round the ring.
    EXPECT_EQ(picked(1007, false, 0, false), "....");
}

TEST_F(CompiledQueueTest, APickThatTestsWordsOfItsSlotsFindsWhatItsConditionWouldWhereverTheyLie)
{
    // A full ring of 100 slots: slot i holds a letter of i and i % 30. The pick collects, from the head back, the
    // letters of the slots that hold 7 and no 'x', with the 7 a constant, which the walk tests itself, or a register.
    const auto picked = [&](bool fromRegister) {
        CTestProject project;
        auto pick = Ring<CUnitActQueuePick>(project, 100);
        CUnitActQueuePick& walk = *pick;
        walk.pickingNumber.value = 4;
        walk.dataType = ItemType::Byte;
        auto* item = walk.AttachContained(walk.pickData.link, project.Psw(0));
        EXPECT_TRUE(item->SetLink(item->address.link, walk, CUnitActQueue::kHeadAddress));
        // Gives a read of the word at that offset in the slot the walk is at: offset 0 is the
        // letter, offset 1 the number. Each call makes new parts, since each read is owned by the
        // comparison it is attached to.
        const auto wordOfSlot = [&](int offset) {
            auto read = project.Psw(0);
            auto at = project.Make<CUnitActOpteGeneral>();
            at->operation = ArithmeticOperator::Plus;
            at->rightOperand.value = offset;
            EXPECT_TRUE(at->SetLink(at->operand.link, walk, CUnitActQueue::kHeadAddress));
            read->AttachContained(read->address.link, std::move(at));
            return read;
        };
        auto seven = project.Make<CUnitActOpteCompare>();
        seven->operation = CompareOperator::Equal;
        seven->AttachContained(seven->operand.link, wordOfSlot(1));
        if (fromRegister)
            seven->AttachContained(seven->rightOperand.link, project.Psw(950));
        else
            seven->rightOperand.value = 7;
        // This condition matters for slot 37 alone. It holds 7 like the other matches but has an
        // 'x' for its letter, so leaving the condition out would bring a fourth letter into the
        // result.
        auto noX = project.Make<CUnitActOpteCompare>();
        noX->operation = CompareOperator::NotEqual;
        noX->AttachContained(noX->operand.link, wordOfSlot(0));
        noX->rightOperand.value = 'x';
        auto both = project.Make<CUnitActOpteLogic>();
        both->operation = LogicOperator::And;
        both->AttachContained(both->operand.link, std::move(seven));
        both->AttachContained(both->rightOperand.link, std::move(noX));
        walk.AttachContained(walk.ready.link, std::move(both));
        auto write = project.Psw<CUnitActVarWrite>(900);
        write->SetMultiWordObject(kLocalLink);
        write->address.value = 900;
        write->count = 2;
        write->AttachContained(write->data.link, std::move(pick));
        project.Screen(1).AddNewUnit(std::move(write));
        Start(project.Compile());
        Psw().SetWord(950, 7);
        for (int slot = 0; slot < 100; ++slot)
            SetWords(1004 + 2 * slot, {slot == 37 ? 'x' : 'a' + slot % 26, slot % 30});
        // From slot 95 back round the ring to slot 97, after the tail: slots 67, 37, 7 and 97 hold 7. The pick gives
        // what it collected the oldest first.
        SetEnds(1004 + 2 * 95, 1004 + 2 * 96);
        Step();
        return kestrum::LittleEndian(Psw().GetDWord(900), 4).replace('\0', '.');
    };
    // The slots 67, 7 and 97 have the letters p, h and t, as 67 % 26 is 15, 7 % 26 is 7 and 97 %
    // 26 is 19. Oldest first that is "thp", and the fourth byte stays empty.
    EXPECT_EQ(picked(false), "thp.");
    EXPECT_EQ(picked(true), "thp.");
}

TEST_F(CompiledQueueTest, ASearchPresentsSlotAfterSlotAndEndsWhateverTheTail)
{
    // The search goes forward from the head 1008 and wraps to 1004. With the tail there it ends in
    // the second pass, which the dot marks, and then begins anew. The tail 1005 is no slot, so the
    // search ends once it has shown all three.
    for (const auto& [tail, walk] : {std::pair(1004, "8 4. 8 4. "), {1005, "8 4 6. 8 "}}) {
        CTestProject project;
        CWatchedGroup watched(project);
        auto search = Ring<CUnitActQueueSearch>(project, 3);
        CUnitActQueueSearch& part = *search;
        // The result of the search goes to PSB300, which is on in the pass that presents the last
        // slot.
        auto& found = watched.Add(project.Psb<CUnitActVarWrite>(300));
        found.AttachContained(found.data.link, std::move(search));
        const int start = watched.Watch(part, CUnitActQueueSearch::kTraversalStart);
        Start(project.Compile());
        SetEnds(1008, tail);
        std::string seen;
        for (int pass = 0; pass < 4; ++pass) {
            Step();
            seen += std::to_string(Word(start) - 1000) + (Psb().GetBit(300) ? ". " : " ");
        }
        EXPECT_EQ(seen, walk);
    }
}

TEST_F(CompiledQueueTest, PagingMovesThePageAndTheCursorOverFiveRecords)
{
    CTestProject project;
    CWatchedGroup watched(project);
    // The project writes the ends itself, in a part added ahead of the paging one. Head 1014 and
    // tail 1004 leave the five records at 1006 to 1014, and the slot of the tail holds none.
    auto& atStart = watched.Add(project.Make<CUnitAlterIf>());
    atStart.AttachContained(atStart.current.link, project.Psb(31));
    atStart.AddChild(Together(project, PartList(Writing(project.Psw<CUnitActVarWrite>(1000), "1014"),
                                                Writing(project.Psw<CUnitActVarWrite>(1002), "1004"))));
    watched.PostCommands();
    auto& pages = watched.Add(Ring<CUnitActQueueLocate>(project, 8));
    pages.itemCount.value = 2;
    const int first = watched.Watch(pages, CUnitActQueueLocate::kPickTailExpansion);
    const int cursor = watched.Watch(pages, CUnitActQueueLocate::kCurrentItem);
    const int row = watched.Watch(pages, CUnitActQueueLocate::kCurrentLine);
    const int newest = watched.Watch(pages, CUnitActQueueLocate::kPickHead);
    Start(project.Compile());

    // The command, then the first item and the cursor as records from 1, and the row.
    const std::array<int, 4> moves[] = {{0, 1, 1, 0},       {3, 1, 1, 0}, {2, 3, 3, 0}, {4, 3, 4, 1},
                                        {4, 4, 5, 1},       {4, 4, 5, 1}, {1, 2, 3, 1}, {128, 2, 2, 0},
                                        {0x10001, 2, 2, 0}, {3, 1, 1, 0}, {2, 3, 3, 0}, {2, 4, 5, 1}};
    for (const auto& move : moves) {
        Psw().SetDWord(CWatchedGroup::kCommandWord, move[0]);
        Psb().SetBit(CWatchedGroup::kCommandBit, true);
        Step();
        EXPECT_EQ((std::array{move[0], (Word(first) - 1004) / 2, (Word(cursor) - 1004) / 2, Word(row)}), move);
    }
    // The page stands at the end of the records when the head moves on by one slot.
    SetEnds(1016, 1004);
    Step();
    EXPECT_EQ(Word(newest), 1016) << "the last page follows the newest record";
}

/// Writes the double word that the source gives to PSW900 in each pass.
void CopyToPsw900(CTestProject& project, UnitPtr source)
{
    auto& write =
        static_cast<CUnitActVarWrite&>(*project.Screen(1).AddNewUnit(project.Psw<CUnitActVarWrite>(900)).GetPart());
    write.dataType = DataType::DWord;
    write.AttachContained(write.data.link, std::move(source));
}

TEST(CompiledDataTest, ASimpleArrayGivesTheElementAtItsIndexAndNothingOutsideIt)
{
    constexpr int32_t kNoValue = 0x5A5A5A5A;
    const auto valueAt = [](int index) {
        CTestProject project;
        auto array = project.Make<CUnitSimArray>();
        array->Resize(2, PROPERTYTYPE::Int);
        // The value needs more than 16 bits, so a copy of a single word would be noticed.
        array->SetElementValue(0, 0x12345);
        array->AttachContained(*array->GetElementLink(1), project.Psw(310));
        array->currentIndex.value = index;
        // Added before the copy, so it is written first in each pass and stays visible when the
        // array gives nothing.
        auto mark = project.Psw<CUnitActVarWrite>(900);
        mark->dataType = DataType::DWord;
        mark->data.value = QString::number(kNoValue);
        project.Screen(1).AddNewUnit(std::move(mark));
        CopyToPsw900(project, std::move(array));

        kestrum::CRig rig;
        rig.Start(project.Compile());
        rig.Psw().SetWord(310, 20);
        rig.Step();
        return int32_t(rig.Psw().GetDWord(900));
    };
    EXPECT_EQ(valueAt(0), 0x12345);
    EXPECT_EQ(valueAt(1), 20) << "from its link";
    EXPECT_EQ(valueAt(2), kNoValue);
}

TEST(CompiledDataTest, ATextArrayGivesItsTextInThePanelsLanguage)
{
    CTestProject project;
    auto texts = project.Make<CUnitActArray>();
    texts->Resize(1, PROPERTYTYPE::Text);
    texts->SetElementTexts(0, "en", {"en", "de", "fr"});
    // An index from a register, so that the editor can't take the text for a constant.
    texts->AttachContained(texts->currentIndex.link, project.Psw(310));
    auto& shown = static_cast<CUnitActVarWrite&>(
        *project.Screen(1).AddNewUnit(project.PswBlock<CUnitActVarWrite>(400, 1)).GetPart());
    shown.AttachContained(shown.data.link, std::move(texts));

    kestrum::CRig rig;
    rig.Start(project.Compile());
    const auto text = [&] {
        // The first character is in the low byte of the word, the second in the high byte.
        const uint16_t word = rig.Psw().GetWord(400);
        return std::string{char(word & 0xFF), char(word >> 8)};
    };
    EXPECT_EQ(text(), "en");
    // Only three languages were given, so 7 lies beyond the last of them.
    rig.Pfw().SetWord(101, 7);
    rig.Step();
    EXPECT_EQ(text(), "fr") << "the last language stands in for those after it";
}

TEST(CompiledDataTest, AnArrayOfAReadOfWordsFollowsEveryChangeOfTheWordsTheirAddressAndItsIndex)
{
    // Four double words from the words at the address in PSW311, the one at the index in PSW310 copied to PSW900.
    CTestProject project;
    auto array = project.Make<CUnitActArray>();
    array->Resize(4, PROPERTYTYPE::Int);
    array->AttachContained(array->currentIndex.link, project.Psw(310));
    auto block = project.PswBlock(0, 8);
    block->AttachContained(block->address.link, project.Psw(311));
    array->AttachContained(array->arrayData.link, std::move(block));
    CopyToPsw900(project, std::move(array));

    kestrum::CRig rig;
    rig.Start(project.Compile());
    // Each step changes one input alone, to show that a change of the words, of their address or
    // of the index is noticed by itself. The second step writes element 2 while element 0 is
    // current, so PSW900 must stay as it was.
    const std::function<void()> steps[] = {
        [&] { rig.Psw().SetWord(311, 500); },
        [&] { rig.Psw().SetDWord(504, 0x30003); },
        [&] { rig.Psw().SetWord(310, 3); },
        [&] { rig.Psw().SetDWord(506, 0x40004); },
        [&] { rig.Psw().SetWord(311, 600); },
        [&] { rig.Psw().SetDWord(606, 0x60006); },
        [&] { rig.Psw().SetWord(310, 2); },
        [&] { rig.Psw().SetWord(311, 502); },
        // Past the area's end the words read as zeros, and back the words are there again.
        [&] { rig.Psw().SetWord(311, uint16_t(rig.Psw().ByteCount() / 2 - 6)); },
        [&] { rig.Psw().SetWord(311, 502); },
    };
    for (int word = 0; word < 8; ++word) {
        rig.Psw().SetWord(500 + word, uint16_t(0x100 + word));
        rig.Psw().SetWord(600 + word, uint16_t(0x200 + word));
    }
    for (size_t step = 0; step < std::size(steps); ++step) {
        steps[step]();
        rig.Step();
        // An element takes two words, so index 3 at address 500 is the double word at 506.
        const int address = rig.Psw().GetWord(311) + 2 * rig.Psw().GetWord(310);
        // The block counts as a whole. At 6 words before the end its 8 words reach 2 too far, and
        // the element at index 2 reads as 0 although its own two words still lie inside the area.
        const bool isInArea = (rig.Psw().GetWord(311) + 8) * 2 <= int(rig.Psw().ByteCount());
        EXPECT_EQ(rig.Psw().GetDWord(900), isInArea ? rig.Psw().GetDWord(address) : 0) << step;
    }
}

TEST_F(CompiledQueueTest, AnArrayOfAPicksRecordsFollowsTheRecordsAndTheEndsAndHoldsNothingPastWhatWasCollected)
{
    // As an extended grid keeps its records: an array of four double words whose whole value is a pick of four
    // records of two words; the element at the index in PSW310 is copied to PSW900.
    CTestProject project;
    auto pick = Ring<CUnitActQueuePick>(project, 4);
    pick->pickingNumber.value = 4;
    pick->dataType = ItemType::DWord;
    auto* record = pick->AttachContained(pick->pickData.link, project.PswBlock(0, 2));
    EXPECT_TRUE(record->SetLink(record->address.link, *pick, CUnitActQueue::kHeadAddress));
    auto array = project.Make<CUnitActArray>();
    array->Resize(4, PROPERTYTYPE::Int);
    array->AttachContained(array->currentIndex.link, project.Psw(310));
    array->AttachContained(array->arrayData.link, std::move(pick));
    CopyToPsw900(project, std::move(array));
    Start(project.Compile());

    // Steps once for each index, so that all four elements are seen through the one register.
    const auto shown = [&] {
        std::vector<uint32_t> elements;
        for (int index = 0; index < 4; ++index) {
            Psw().SetWord(310, index);
            Step();
            elements.push_back(Psw().GetDWord(900));
        }
        return elements;
    };
    // From the head back to the tail, given the oldest first.
    for (int slot = 0; slot < 4; ++slot)
        Psw().SetDWord(1004 + 2 * slot, 0xA0 + slot);
    SetEnds(1004, 1006);
    // From the head 1004 back: 0xA0, then 0xA3 at 1010 and 0xA2 at 1008, ending before the tail
    // 1006. Turned to oldest first, they fill three elements, and the fourth is 0.
    EXPECT_EQ(shown(), (std::vector<uint32_t>{0xA2, 0xA3, 0xA0, 0}));
    Psw().SetDWord(1008, 0xB2);
    EXPECT_EQ(shown(), (std::vector<uint32_t>{0xB2, 0xA3, 0xA0, 0}));
    SetEnds(1004, 1008);
    EXPECT_EQ(shown(), (std::vector<uint32_t>{0xA3, 0xA0, 0, 0})) << "a record no longer collected";
    SetEnds(1010, 1004);
    EXPECT_EQ(shown(), (std::vector<uint32_t>{0xA1, 0xB2, 0xA3, 0}));
    SetEnds(1004, 1004);
    EXPECT_EQ(shown(), (std::vector<uint32_t>{0, 0, 0, 0})) << "an empty ring";
}

TEST(CompiledDataTest, PanelOnlyActionsLetTheListGoOnAndSaySoOnce)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    auto& copy = project.Add<CUnitActCopyFile>(screen);
    copy.filePath.value = "a";
    copy.fileName.value = "aa";
    copy.targetPath.value = "b";
    // Two parts of the same kind, each run in more than one pass, must still leave a single line
    // in the log.
    for (int send = 0; send < 2; ++send) {
        auto& part = project.Add<CUnitActComsend>(screen);
        part.operand.value = 1;
        part.content.value = "AT";
    }
    // The write stands after the panel-only parts, so its 7 arrives only if none of them stops the
    // list.
    screen.AddNewUnit(Writing(project.Psw<CUnitActVarWrite>(900), "7"));
    kestrum::CRig rig;
    rig.Start(project.Compile());
    rig.Step();
    EXPECT_EQ(rig.Psw().GetWord(900), 7);
    EXPECT_EQ(rig.LogText().count("\"Com Send\" does nothing"), 1);
}

} // namespace

namespace kestrum {
namespace {

using DataTest = CWatchTest;

// Hand-made: the editor writes arrays of bits, double words or texts, and no array of words or of an unknown type.
TEST_F(DataTest, AnArrayOfWordsGivesTheElementAtItsIndex)
{
    const auto words = [](int index) {
        return CRecord(PanelCode::Array).Raw(3).Raw(0, 2).Raw(3, 2).U16(index).U8(0).Raw(1).U16(10).U16(20).U16(30);
    };
    EXPECT_EQ(ValueOf(words(2)), 30);
    EXPECT_EQ(ValueOf(words(3)), kNoValue);
    Watch(words(0));
    // Parameter 1 is the whole value, with the first word in the low half: 10 and 20 become 20 <<
    // 16 | 10. The elements follow from parameter 2 on, so parameter 4 is the third word, 30.
    EXPECT_EQ(Param(1), 20 << 16 | 10);
    EXPECT_EQ(Param(4), 30);
    EXPECT_THROW(ValueOf(CRecord(PanelCode::SimArray).Raw(6).Raw(0, 4).U16(0)), std::runtime_error);
}

// As the rows of a grid: an array whose whole value is another's, read as a parameter. Where a link reads its
// elements, each of them follows the words, whichever is current.
TEST_F(DataTest, AnArrayOfAnotherArraysWholeValueShowsEveryElementToALinkThatReadsIt)
{
    CRecord words = CRecord(PanelCode::Array)
                        .Raw(3)
                        .Raw(0, 2)
                        .Raw(2, 2)
                        .U16(0)
                        .U8(ReadRegister(Area::Psw, DataType::Block, 500, 0, 2))
                        .Raw(1)
                        .U16(0)
                        .U16(0);
    // The outer array takes parameter 1 of the inner one, its whole value, and this one reads two
    // words from PSW500. The index in PSW310 belongs to the outer array only.
    Watch(CRecord(PanelCode::Array)
              .Raw(3)
              .Raw(0, 2)
              .Raw(2, 2)
              .U16(ReadPsw(310))
              .U8(Field::Param("words", 1))
              .Raw(1)
              .U16(0)
              .U16(0),
          {words.Named("words")});
    // Both words change in every round while the index goes 0, 1, 0. An array that refreshed only
    // its current element would show an old value for the other.
    for (const auto& [index, first, second] : {std::tuple{0, 10, 20}, {1, 11, 21}, {0, 12, 22}}) {
        SetWords(500, {first, second});
        Psw().SetWord(310, uint16_t(index));
        Step();
        EXPECT_EQ(Param(0), index);
        EXPECT_EQ(Param(2), first) << index;
        EXPECT_EQ(Param(3), second) << index;
    }
}

} // namespace
} // namespace kestrum
