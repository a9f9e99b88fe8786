#include "Runtime/parts/WatchTest.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "ProjectSupport/TestProject.h"

namespace {

/// What a source that the editor compiles gives, pass by pass, while PSB300 follows the signal. It starts to run at
/// the first step.
std::string Responses(CTestProject& project, UnitPtr source, const std::string& signal)
{
    auto write = project.Psw<CUnitActVarWrite>(900);
    write->AttachContained(write->data.link, std::move(source));
    auto& started = project.Add<CUnitAlterIf>(project.Screen(1));
    started.AttachContained(started.current.link, project.Psb(301));
    started.AddChild(std::move(write));

    kestrum::CRig rig;
    rig.Start(project.Compile());
    rig.Psb().SetBit(301, true);
    std::string responses;
    for (const char level : signal) {
        rig.Psb().SetBit(300, level == '1');
        rig.Step();
        responses += std::to_string(rig.Psw().GetWord(900));
    }
    return responses;
}

TEST(CompiledDataTest, PulsesFollowTheirSignals)
{
    const auto edge = [](EdgeKind kind, const std::string& signal) {
        CTestProject project;
        auto part = project.Make<CUnitActEdge>();
        part->edge = kind;
        part->AttachContained(part->operand.link, project.Psb(300));
        return Responses(project, std::move(part), signal);
    };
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
    EXPECT_EQ(pulse(false, 3, false, "010101101010"), "000001000000");
    EXPECT_EQ(pulse(true, 0, true, "01101"), "01001");
}

} // namespace

namespace kestrum {
namespace {

class DataTest : public CWatchTest
{
protected:
    /// What a source gives, pass by pass, while PSB300 follows the signal.
    std::string Responses(const CRecord& source, const std::string& signal)
    {
        Start(OneScreen({If(ReadPsb(301), {WritePsw(900, source)})}));
        Psb().SetBit(301, true);
        std::string responses;
        for (const char level : signal) {
            Psb().SetBit(300, level == '1');
            Step();
            responses += std::to_string(Psw().GetWord(900));
        }
        return responses;
    }

    // The rings lie at PSW1000, have slots of two words, and take head and tail from PSW1000 and PSW1002.
    static CRecord& Ends(CRecord&& record) { return record.Raw(1000, 4).I32(ReadPsw(1000)).I32(ReadPsw(1002)); }
    static CRecord Queue(PanelCode code, int count) { return Ends(std::move(CRecord(code).Raw(count, 4).Raw(2))); }
    void SetEnds(int head, int tail) { SetWords(1000, {head, 0, tail}); }
};

TEST_F(DataTest, SequencesRestartTurnBackOrStop)
{
    const auto range = [](bool loops, bool turns) {
        return CRecord(PanelCode::RotateAnimalEx)
            .U8(1)
            .U8(ReadPsb(300))
            .Raw(loops)
            .Raw(turns)
            .I32(0)
            .Raw(1)
            .Raw(7, 2)
            .Raw(5, 2);
    };
    EXPECT_EQ(Responses(range(true, false), "000000"), "657657");
    EXPECT_EQ(Responses(range(true, true), "000000"), "656765");
    EXPECT_EQ(Responses(range(false, false), "000110"), "655776");

    // A list of five values, there and back in ten tenths of a second.
    CRecord timed = CRecord(PanelCode::RotateAnimal).U8(1).U8(0).Raw(1).Raw(0).Raw(10, 4).Raw(0).Raw(5);
    for (const int value : {10, 11, 12, 13, 14})
        timed.Raw(value, 2);
    Start(OneScreen({WritePsw(900, timed)}));
    for (const int expected : {12, 14, 12, 10, 12}) {
        Advance(Milliseconds(250));
        EXPECT_EQ(Psw().GetWord(900), expected);
    }
}

TEST_F(DataTest, APointMovesAlongItsPathAndPauses)
{
    CRecord path = CRecord(PanelCode::MoveAnimal).Raw(0, 4).U8(CRecord(PanelCode::Not).U8(ReadPsb(300))).U8(0);
    path.Raw(0).Raw(0, 2).Raw(3, 2).Raw(10, 2).Raw(20, 2);
    Watch(path.Raw(100, 2).Raw(0, 2).Raw(10, 4).Raw(0, 2).Raw(-10, 2).Raw(20, 4));
    Advance(Milliseconds(500));
    EXPECT_EQ(Param(0), 60);
    Psb().SetBit(300, true);
    Advance(Milliseconds(2000));
    Psb().SetBit(300, false);
    Advance(Milliseconds(100));
    EXPECT_EQ(Param(0), 70);
    Advance(Milliseconds(3000));
    EXPECT_EQ(QPoint(Param(0), Param(1)), QPoint(110, 10));
}

TEST_F(DataTest, ArraysGiveTheElementAtTheirIndex)
{
    const auto words = [](int index) {
        return CRecord(PanelCode::Array).Raw(3).Raw(0, 2).Raw(3, 2).U16(index).U8(0).Raw(1).U16(10).U16(20).U16(30);
    };
    EXPECT_EQ(ValueOf(words(2)), 30);
    EXPECT_EQ(ValueOf(words(3)), kNoValue);
    Watch(words(0));
    EXPECT_EQ(Param(1), 20 << 16 | 10);
    EXPECT_EQ(Param(4), 30);

    Watch(CRecord(PanelCode::Array).Raw(5).Raw(2, 2).Raw(1, 2).U16(0).U8(0).Raw(3).Bytes("endefr").Link());
    EXPECT_EQ(TextParam(2), "en");
    Pfw().SetWord(101, 7);
    EXPECT_EQ(TextParam(2), "fr");

    const auto simple = [&](int index) {
        return CRecord(PanelCode::SimArray).Raw(4).Raw(0, 2).Raw(2, 2).U16(index).I32(0x12345).I32(words(1));
    };
    EXPECT_EQ(ValueOf(simple(0)), 0x12345);
    EXPECT_EQ(ValueOf(simple(1)), 20);
    EXPECT_THROW(ValueOf(CRecord(PanelCode::SimArray).Raw(6).Raw(0, 4).U16(0)), std::runtime_error);
}

TEST_F(DataTest, AStructurePacksItsMembersAndOutlivesABadIndex)
{
    const auto structure = [](int index, const Field& whole) {
        CRecord record = CRecord(PanelCode::Struct).Raw(4).U8(index).Raw(1).U8('a').Raw(3).U16(0x6362);
        return record.Raw(5)
            .Raw(1, 2)
            .Bytes("e")
            .Link(CRecord(PanelCode::DataValue).I32('d'))
            .Raw(4)
            .I32(0x68676665)
            .Raw(5)
            .U8(whole);
    };
    EXPECT_EQ(ValueOf(structure(3, {})), 0x68676665);
    EXPECT_EQ(ValueOf(structure(4, {})), kNoValue);
    EXPECT_FALSE(exitFailed.has_value());

    Watch(structure(0, {}));
    EXPECT_EQ(TextParam(5), "abcdefgh");
    Watch(structure(0, ReadRegister(Area::Psw, DataType::Block, 500, 0, 1)));
    Psw().SetWord(500, 0x4241);
    EXPECT_EQ(TextParam(5), "ABcdefgh");
}

TEST_F(DataTest, RecordingAdvancesTheHeadAndPushesTheTailOfAFullRing)
{
    Watch(Queue(PanelCode::Record, 3));
    const std::array<int, 4> cases[] = {{1004, 1004, 1006, 1004}, {1008, 1004, 1004, 1006}, {1005, 1006, 1004, 1004}};
    for (const auto& [head, tail, newHead, newTail] : cases) {
        SetEnds(head, tail);
        Step();
        EXPECT_EQ(std::pair(Param(3), Param(4)), std::pair(newHead, newTail));
    }
}

TEST_F(DataTest, PickingCollectsFromTheHeadBackAndEndsWhateverTheTail)
{
    const auto picked = [&](int tail, const Field& condition, int skip, bool reversed) {
        CRecord pick = CRecord(PanelCode::Pick).Raw(4, 4).Raw(4, 2).Raw(0, 2).Raw(2);
        pick.U8(ReadRegister(Area::Psw, DataType::Word, Own(3))).Raw(2);
        Watch(Ends(std::move(pick)).U8(condition).I32(skip).Raw(1).Raw(reversed),
              {WritePsw(900, Field::Output("watched"), DataType::Block)});
        SetEnds(1004, tail);
        SetWords(1004, {'d', 0, 'a', 0, 'b', 0, 'c'});
        Step();
        return LittleEndian(Psw().GetDWord(900), 4).replace('\0', '.');
    };
    EXPECT_EQ(picked(1006, 1, 0, false), "dcb.");
    EXPECT_EQ(picked(1006, 1, 0, true), "bcd.");
    EXPECT_EQ(picked(1006, 1, 1, false), "cb..");
    EXPECT_EQ(picked(1007, 0, 0, false), "....");
}

TEST_F(DataTest, ASearchPresentsSlotAfterSlotAndEndsWhateverTheTail)
{
    for (const auto& [tail, walk] : {std::pair(1004, "8 4. 8 4. "), {1005, "8 4 6. 8 "}}) {
        CRecord search = Ends(std::move(CRecord(PanelCode::Search).Raw(3, 4).Raw(2, 4))).Raw(0, 8).Raw(0).U8(0);
        Start(OneScreen({Group({WritePsb(300, search.Named("watched")), WritePsw(900, Own(5))})}));
        SetEnds(1008, tail);
        std::string seen;
        for (int pass = 0; pass < 4; ++pass) {
            Step();
            seen += std::to_string(Psw().GetWord(900) - 1000) + (Psb().GetBit(300) ? ". " : " ");
        }
        EXPECT_EQ(seen, walk);
    }
}

TEST_F(DataTest, PagingMovesThePageAndTheCursorOverFiveRecords)
{
    Watch(Queue(PanelCode::Location, 8).Raw(2, 4),
          {If(ReadPsb(31), {Group({WritePsw(1000, 1014), WritePsw(1002, 1004)})})});
    // The command, then the first item and the cursor as records from 1, and the row.
    const std::array<int, 4> moves[] = {{0, 1, 1, 0},       {3, 1, 1, 0}, {2, 3, 3, 0}, {4, 3, 4, 1},
                                        {4, 4, 5, 1},       {4, 4, 5, 1}, {1, 2, 3, 1}, {128, 2, 2, 0},
                                        {0x10001, 2, 2, 0}, {3, 1, 1, 0}, {2, 3, 3, 0}, {2, 4, 5, 1}};
    for (const auto& move : moves) {
        Command(move[0]);
        EXPECT_EQ((std::array{move[0], (Param(13) - 1004) / 2, (Param(6) - 1004) / 2, Param(7)}), move);
    }
    SetEnds(1016, 1004);
    Step();
    EXPECT_EQ(Param(9), 1016) << "the last page follows the newest record";
}

TEST_F(DataTest, PanelOnlyActionsLetTheListGoOnAndSaySoOnce)
{
    const CRecord copy =
        CRecord(PanelCode::CopyFile).Raw(1, 2).Link().Raw(2).Raw('a', 2).Link().Raw(1, 2).Link().Raw(0, 8).Raw(0, 2);
    const CRecord send = CRecord(PanelCode::ComSend).U8(1).Raw(2).Bytes("AT").Link();
    Start(OneScreen({Group({copy, send, send, WritePsw(900, 7)})}));
    Step();
    EXPECT_EQ(Psw().GetWord(900), 7);
    EXPECT_EQ(LogText().count("\"Com Send\" does nothing"), 1);
}

} // namespace
} // namespace kestrum
