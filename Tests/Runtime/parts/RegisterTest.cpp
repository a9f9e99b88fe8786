/*
 * Checks how compiled register reads and writes reach the panel's own areas and a PLC, which is
 * played by scripted ports. A test sets the PLC's answer in m_port, runs passes with Start and
 * Step, and then looks at the traffic recorded there or at the PSW area. A read without an answer
 * yields no value, and that state carries through expressions and stops the writes that depend on
 * it. Accesses that leave the PSW area are dropped, while an unknown area ends the run.
 */
#include "RuntimeSupport/RigTest.h"

#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/ScriptedPorts.h"

namespace kestrum {
namespace {

class RegisterTest : public CRigTest
{
protected:
    RegisterTest()
    {
        // The ports share m_port with the test, so an answer set between two steps counts for the
        // next pass and recorded writes can be read back from it.
        makePorts = [this](const CommunicationSetup&) { return std::make_unique<CScriptedPorts>(m_port); };
    }

    /// A variable of the PLC's holding registers at station 7, as its sheet sets one.
    template <class Variable>
    std::unique_ptr<Variable> OnDevice(int address, ::DataType type = ::DataType::Word)
    {
        auto variable = m_project.Make<Variable>();
        variable->SetWordObject(kPlcLink);
        variable->objectType = 3;
        variable->operand.value = 7;
        variable->address.value = address;
        variable->dataType = type;
        return variable;
    }

    PortScript m_port;
    CTestProject m_project;
};

TEST_F(RegisterTest, InnerAreasAreAddressedByBitWordAndBlock)
{
    // Taken from the project's sizes so that the accesses below meet the exact end of the area.
    const int lastWord = m_project.GetMemorySizes().pswVisible + m_project.GetMemorySizes().pswInvisible - 1;
    CHstyScreen& screen = m_project.Screen(1);
    const auto typed = [](auto variable, ::DataType type) {
        variable->dataType = type;
        return variable;
    };
    const auto write = [&](UnitPtr variable, auto source) {
        auto& written = static_cast<CUnitActVarWrite&>(*screen.AddNewUnit(std::move(variable)).GetPart());
        // The two branches don't compile for the same argument: a text goes in as a constant,
        // anything else as a linked part.
        if constexpr (std::is_convertible_v<decltype(source), const char*>)
            written.data.value = source;
        else
            written.AttachContained(written.data.link, std::move(source));
    };
    const auto block = [&](auto variable, int registers) {
        const int address = variable->address.value; // which choosing the object resets
        variable->SetMultiWordObject(kLocalLink);
        variable->address.value = address;
        variable->dataType = ::DataType::Regs;
        variable->count = registers;
        return variable;
    };

    auto bit = typed(m_project.Psw<CUnitActVarWrite>(300), ::DataType::Bit);
    bit->SetAddress2(300, 5);
    write(std::move(bit), "1");
    write(typed(m_project.Psb<CUnitActVarWrite>(320), ::DataType::Word), "32769");
    write(m_project.Psw<CUnitActVarWrite>(301), typed(m_project.Psb(327), ::DataType::Word));
    write(typed(m_project.Psw<CUnitActVarWrite>(302), ::DataType::DWord), "287454020");
    write(block(m_project.Psw<CUnitActVarWrite>(304), 1), block(m_project.Psw(302), 1));
    write(typed(m_project.Psw<CUnitActVarWrite>(306), ::DataType::Byte), "5");
    write(m_project.Psw<CUnitActVarWrite>(lastWord), "9");
    write(typed(m_project.Psw<CUnitActVarWrite>(lastWord), ::DataType::DWord), "-1");
    write(block(m_project.Psw<CUnitActVarWrite>(307), 2), block(m_project.Psw(lastWord), 2));
    write(typed(m_project.Psw<CUnitActVarWrite>(308), ::DataType::DDWord), "1");
    // The texts of a real panel's file functions, which the PC doesn't keep.
    auto text = m_project.Make<CUnitActVarWrite>();
    text->SetStringObject(0);
    write(std::move(text), "name");
    Start(m_project.Compile());
    // Bit 5 gives PSW300 = 0x0020. The 32769 (0x8001) written at PSB320 sets PSB320 and PSB335,
    // and the word read at PSB327 starts at PSB320 as well, so PSW301 is 0x8001.
    EXPECT_EQ(Psw().GetDWord(300), 0x80010020U);
    EXPECT_TRUE(Psb().GetBit(335));
    // 287454020 is 0x11223344, and the block of one word copies just its lower half from PSW302.
    EXPECT_EQ(Psw().GetDWord(304), 0x3344U);
    // Nothing arrives here: the byte write, the block that would read past the last word and the
    // DDWord write are all dropped.
    EXPECT_EQ(Psw().GetDWord(306) + Psw().GetWord(308), 0U);
    // The double word would need one word beyond the end, so it is dropped whole and the 9 stays.
    EXPECT_EQ(Psw().GetWord(lastWord), 9);
    EXPECT_FALSE(exitFailed);
}

// No sheet takes an address below 0, so only a record made by hand holds one.
TEST_F(RegisterTest, AWriteBeforeTheStartOfAnAreaIsDropped)
{
    Start(OneScreen({WritePsw(-1, 1), WritePsw(300, 2)}));
    EXPECT_EQ(Psw().GetWord(300), 2);
    EXPECT_FALSE(exitFailed);
}

// The panel's own device has no area 3 for a sheet to choose.
TEST_F(RegisterTest, AnUnknownAreaEndsTheRunWithALineInTheLog)
{
    Start(OneScreen({WriteRegister(Area{3}, DataType::Word, 0, 1), WritePsw(300, 1)}));
    EXPECT_EQ(exitFailed, true);
    // The run ends at the first write, so the one after it isn't made.
    EXPECT_EQ(Psw().GetWord(300), 0);
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("register area 3"));
}

TEST_F(RegisterTest, DeviceReadsSwapWordsAndAnUnansweredOneIsNotWrittenAsZero)
{
    // PSW900 is marked first. Words 100, 200 and 300 fill the first two frames that the page polls and begin the
    // third, so that online the watched double word lies in frame 2, six bytes in: the scripted ports answer only
    // there.
    CHstyScreen& screen = m_project.Screen(1);
    for (const int address : {100, 200, 300}) {
        auto copy = m_project.Psw<CUnitActVarWrite>(address);
        copy->AttachContained(copy->data.link, OnDevice<CUnitActVarRead>(address));
        screen.AddNewUnit(std::move(copy));
    }
    auto mark = m_project.Psw<CUnitActVarWrite>(900);
    mark->dataType = ::DataType::DWord;
    // The mark is set ahead of the device read, so it stays when that read gives nothing, and a
    // written 0 would show.
    mark->data.value = QString::number(kNoValue);
    screen.AddNewUnit(std::move(mark));
    auto write = m_project.Psw<CUnitActVarWrite>(900);
    write->dataType = ::DataType::DWord;
    write->AttachContained(write->data.link, OnDevice<CUnitActVarRead>(303, ::DataType::DWord));
    screen.AddNewUnit(std::move(write));

    for (const RunMode mode : {RunMode::Offline, RunMode::Online}) {
        SCOPED_TRACE(mode == RunMode::Online ? "online" : "offline");
        // Assigning the whole script also clears the recorded frame reads, so the check below sees
        // this run alone.
        m_port = {.answer = 0x11223344, .swapsWords = true};
        Start(m_project.Compile(mode));
        EXPECT_EQ(int32_t(Psw().GetDWord(900)), 0x33441122);
        // Word 303 is three words into the frame that begins at 300, which makes six bytes; frames
        // count from 0.
        if (mode == RunMode::Online)
            EXPECT_THAT(m_port.frameReads, testing::Contains(std::pair(2, 6)));
        else
            EXPECT_THAT(m_port.frameReads, testing::IsEmpty());
        m_port = {};
        Start(m_project.Compile(mode));
        EXPECT_EQ(int32_t(Psw().GetDWord(900)), kNoValue);
    }
}

TEST_F(RegisterTest, NothingThatIsWorkedOutFromAnUnansweredReadGoesToADevice)
{
    auto plusOne = m_project.Make<CUnitActOpteGeneral>();
    plusOne->operation = ArithmeticOperator::Plus;
    plusOne->AttachContained(plusOne->operand.link, OnDevice<CUnitActVarRead>(100));
    plusOne->rightOperand.value = 1;
    auto write = OnDevice<CUnitActVarWrite>(100);
    write->AttachContained(write->data.link, std::move(plusOne));
    m_project.Screen(1).AddNewUnit(std::move(write));
    Start(m_project.Compile());
    // Without an answer the sum has no value; taking the read as 0 would send a made-up 1 to the
    // PLC.
    EXPECT_THAT(m_port.writes, testing::IsEmpty());

    m_port.answer = 0x40;
    Step();
    // 0x40 + 1 = 0x41, sent as a word with its low byte first.
    EXPECT_THAT(m_port.writes, testing::ElementsAre(testing::Pair(testing::_, Hex("4100"))));
}

TEST_F(RegisterTest, AnArrayOfADeviceRegisterReadsItAtEveryPass)
{
    // What the array gives goes to PSW900; its register's poll lives as long as each pass asks for it.
    auto array = m_project.Make<CUnitActArray>();
    array->Resize(1, PROPERTYTYPE::Int);
    array->AttachContained(array->arrayData.link, OnDevice<CUnitActVarRead>(100, ::DataType::DWord));
    auto write = m_project.Psw<CUnitActVarWrite>(900);
    write->dataType = ::DataType::DWord;
    write->AttachContained(write->data.link, std::move(array));
    m_project.Screen(1).AddNewUnit(std::move(write));
    m_port.answer = 0x10001;
    Start(m_project.Compile());
    // The repeated 0x20002 shows that the register is read again even when its value hasn't
    // changed. Both words of an answer are equal, so their order doesn't matter.
    for (const uint32_t answer : {0x10001U, 0x20002U, 0x20002U, 0x30003U}) {
        m_port.answer = answer;
        const int reads = m_port.reads;
        Step();
        EXPECT_GT(m_port.reads, reads);
        EXPECT_EQ(Psw().GetDWord(900), answer);
    }
}

TEST_F(RegisterTest, DeviceWritesCarryTheirRequestAndBytes)
{
    const std::pair<::DataType, const char*> writes[] = {
        {::DataType::Bit, "200"},   {::DataType::Byte, "200"}, {::DataType::Word, "-2"},
        {::DataType::DWord, "1.5"}, {::DataType::Regs, "AB"},  {::DataType::DDWord, "1"},
    };
    for (const auto& [type, value] : writes) {
        auto write = OnDevice<CUnitActVarWrite>(100, type);
        if (type == ::DataType::Bit)
            write->SetAddress2(100, 2); // the bit of the register
        if (type == ::DataType::Regs)
            write->count = 2;
        write->data.value = value;
        m_project.Screen(1).AddNewUnit(std::move(write));
    }
    m_port.swapsWords = true;
    Start(m_project.Compile());
    // Five writes come from six, as the DDWord one is dropped. The float 1.5 is 0x3FC00000: low
    // byte first it would be 00 00 c0 3f, and swapping the words makes it c0 3f 00 00. The text AB
    // is filled up to its two words with zeros and is not swapped.
    ASSERT_THAT(m_port.writes, testing::ElementsAre(
                                   testing::Pair(testing::_, Hex("01")), testing::Pair(testing::_, Hex("c8")),
                                   testing::Pair(testing::_, Hex("feff")), testing::Pair(testing::_, Hex("c03f 0000")),
                                   testing::Pair(testing::_, Hex("4142 0000"))));
    EXPECT_EQ(m_port.writes[0].first, (tagCOM_REQUEST{RequestKind::Write, 7, 3, DataType::Bit, 100, 2, 0}));
    // Regs on the sheet becomes Block in the request, with the count of words in the last field.
    EXPECT_EQ(m_port.writes[4].first, (tagCOM_REQUEST{RequestKind::Write, 7, 3, DataType::Block, 100, 0, 2}));
}

TEST_F(RegisterTest, ABackgroundWindowRunsUnseenOnceItsDataHaveBeenPolled)
{
    auto& atStart = m_project.Add<CUnitAlterIf>(m_project.Screen(1));
    atStart.AttachContained(atStart.current.link, m_project.Psb(31));
    auto& open = atStart.AddChild(m_project.Make<CUnitActWindow>({0, 0, 1, 1}));
    open.operand.value = 1;
    open.mode.value = WindowOpenMode::Independent;
    CHstyWindow& window = m_project.Window(1, {9, 9});
    window.AddNewUnit(ColouredBox(m_project, {0, 0, 9, 9}, kRed));
    window.AddNewUnit(Incrementing(m_project, 300));
    auto& inTheRun = m_project.Add<CUnitAlterIf>(window);
    inTheRun.AttachContained(inTheRun.current.link, m_project.Psb(16));
    inTheRun.AddChild(Incrementing(m_project, 301));
    Start(m_project.Compile());
    Advance(Milliseconds(100));
    // The window's increment has run once; further passes wait until its data have been polled.
    EXPECT_EQ(Psw().GetDWord(300), 1U);
    EXPECT_EQ(m_port.shown, (std::vector{FrameListId{0}, FrameListId{1}}));

    m_port.hasPolled = true;
    Advance(Milliseconds(100));
    // PSW301 is the upper half. Since the poll the window has run twice more, and its branch on
    // PSB16 has been taken once.
    EXPECT_EQ(Psw().GetDWord(300), 1U << 16 | 3);
    EXPECT_EQ(m_port.shown, std::vector{FrameListId{0}});
    EXPECT_EQ(pictureChanges, 1);
    // The window's red box would cover this pixel if the window were drawn.
    EXPECT_EQ(Pixel(0, 0), kWhite);
}

} // namespace
} // namespace kestrum
