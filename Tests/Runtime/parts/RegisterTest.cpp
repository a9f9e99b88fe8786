#include "RuntimeSupport/RigTest.h"

#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/ScriptedPorts.h"

namespace kestrum {
namespace {

class RegisterTest : public CRigTest
{
protected:
    RegisterTest()
    {
        makePorts = [this](const CommunicationSetup&) { return std::make_unique<CScriptedPorts>(m_port); };
    }

    static CRecord Outer(PanelCode code, DataType type)
    {
        return CRecord(code).Raw(int(type)).Raw(1).Raw(0, 2).U16(7).Raw(3).I32(100).I32(2).Raw(1, 2);
    }
    static CRecord WriteOuter(DataType type, const Field& value, int length)
    {
        return Outer(PanelCode::WriteOuterRegister, type).Raw(length, 4).Link(value).Raw(value.value, length);
    }

    PortScript m_port;
};

TEST_F(RegisterTest, InnerAreasAreAddressedByBitWordAndBlock)
{
    Start(OneScreen({
        WriteRegister(Area::Psw, DataType::Bit, 300, 1, 5),
        WriteRegister(Area::Psb, DataType::Word, 320, 0x8001),
        WritePsw(301, ReadRegister(Area::Psb, DataType::Word, 327)),
        WritePsw(302, 0x11223344, DataType::DWord),
        WritePsw(304, ReadRegister(Area::Psw, DataType::Block, 302, 0, 1), DataType::Block),
        WritePsw(306, 5, DataType::Byte),
        WritePsw(4095, 9),
        WritePsw(4095, -1, DataType::DWord),
        WritePsw(-1, 1),
        WritePsw(307, ReadRegister(Area::Psw, DataType::Block, 4095, 0, 2), DataType::Block),
        WritePsw(308, 1, DataType::DDWord),
        WriteRegister(Area{5}, DataType::Block, 0, 1),
    }));
    EXPECT_EQ(Psw().GetDWord(300), 0x80010020U);
    EXPECT_TRUE(Psb().GetBit(335));
    EXPECT_EQ(Psw().GetDWord(304), 0x3344U);
    EXPECT_EQ(Psw().GetDWord(306) + Psw().GetWord(308), 0U);
    EXPECT_EQ(Psw().GetWord(4095), 9);
    EXPECT_FALSE(exitFailed);
}

TEST_F(RegisterTest, AnUnknownAreaEndsTheRunWithALineInTheLog)
{
    Start(OneScreen({WriteRegister(Area{3}, DataType::Word, 0, 1), WritePsw(300, 1)}));
    EXPECT_EQ(exitFailed, true);
    EXPECT_EQ(Psw().GetWord(300), 0);
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("register area 3"));
}

TEST_F(RegisterTest, DeviceReadsSwapWordsAndAnUnansweredOneIsNotWrittenAsZero)
{
    const CRecord reads[] = {Outer(PanelCode::ReadOuterRegister, DataType::DWord),
                             Outer(PanelCode::ReadFrame, DataType::DWord).Raw(2, 2).Raw(6, 2)};
    for (const CRecord& read : reads) {
        m_port = {.answer = 0x11223344, .swapsWords = true};
        EXPECT_EQ(ValueOf(read), 0x33441122);
        m_port = {};
        EXPECT_EQ(ValueOf(read), kNoValue);
    }
}

TEST_F(RegisterTest, NothingThatIsWorkedOutFromAnUnansweredReadGoesToADevice)
{
    CTestProject project;
    const auto onDevice = [&](auto variable) {
        variable->SetWordObject(kPlcLink);
        variable->objectType = 3;
        variable->address.value = 100;
        return variable;
    };
    auto plusOne = project.Make<CUnitActOpteGeneral>();
    plusOne->operation = ArithmeticOperator::Plus;
    plusOne->AttachContained(plusOne->operand.link, onDevice(project.Make<CUnitActVarRead>()));
    plusOne->rightOperand.value = 1;
    auto write = onDevice(project.Make<CUnitActVarWrite>());
    write->AttachContained(write->data.link, std::move(plusOne));
    project.Screen(1).AddNewUnit(std::move(write));
    Start(project.Compile());
    EXPECT_THAT(m_port.writes, testing::IsEmpty());

    m_port.answer = 0x40;
    Step();
    EXPECT_THAT(m_port.writes, testing::ElementsAre(testing::Pair(testing::_, Hex("4100"))));
}

TEST_F(RegisterTest, DeviceWritesCarryTheirRequestAndBytes)
{
    const CRecord twoHundred = CRecord(PanelCode::DataValue).I32(200);
    m_port.swapsWords = true;
    Start(OneScreen({WriteOuter(DataType::Bit, twoHundred, 1), WriteOuter(DataType::Byte, twoHundred, 1),
                     WriteOuter(DataType::Word, -2, 2), WriteOuter(DataType::DWord, 1.5F, 4),
                     WriteOuter(DataType::Block, twoHundred, 3), WriteOuter(DataType::DDWord, 1, 8)}));
    ASSERT_THAT(m_port.writes, testing::ElementsAre(
                                   testing::Pair(testing::_, Hex("01")), testing::Pair(testing::_, Hex("c8")),
                                   testing::Pair(testing::_, Hex("feff")), testing::Pair(testing::_, Hex("c03f 0000")),
                                   testing::Pair(testing::_, Hex("c80000"))));
    EXPECT_EQ(m_port.writes[0].first, (tagCOM_REQUEST{RequestKind::Write, 7, 3, DataType::Bit, 100, 2, 1}));
}

TEST_F(RegisterTest, ABackgroundWindowRunsUnseenOnceItsDataHaveBeenPolled)
{
    const Records parts{FilledBox({0, 0, 9, 9}, kRed), IncrementPsw(300), If(ReadPsb(16), {IncrementPsw(301)})};
    Start(HandProject{.screens = {{1, {If(ReadPsb(31), {OpenWindow(1, {}, 2)})}}}, .windows = {{1, {{9, 9}, parts}}}}
              .RunData());
    Advance(Milliseconds(100));
    EXPECT_EQ(Psw().GetDWord(300), 1U);
    EXPECT_EQ(m_port.shown, (std::vector{FrameListId{0}, FrameListId{1}}));

    m_port.hasPolled = true;
    Advance(Milliseconds(100));
    EXPECT_EQ(Psw().GetDWord(300), 1U << 16 | 3);
    EXPECT_EQ(m_port.shown, std::vector{FrameListId{0}});
    EXPECT_EQ(pictureChanges, 1);
    EXPECT_EQ(Pixel(0, 0), kWhite);
}

} // namespace
} // namespace kestrum
