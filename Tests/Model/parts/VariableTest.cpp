/*
 * Checks variables, the actions that read or write a register, from their bytes to their editing.
 * Holding makes the PLC counterpart of the fixture's Psw, and many tests compare the two kinds of
 * register. The tests cover stored and panel records, places in communication frames, the old file
 * layout, lost devices, address shifts, listing, renaming and macro text.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"

namespace {

class Variable : public PartTest
{
protected:
    static constexpr uint8_t kHoldingRegisters = 3;

    template <class Unit = CUnitActVarRead>
    std::unique_ptr<Unit> Holding(int address)
    {
        auto variable = Make<Unit>();
        variable->SetWordObject(kPlcLink);
        variable->objectType = kHoldingRegisters;
        variable->SetStation(7);
        variable->address.value = address;
        return variable;
    }
};

TEST_F(Variable, HasItsStoredFormAndItsRecords)
{
    EXPECT_EQ(Record(*Psw(300)), kPsw300Record);

    const auto read = Holding(0x1234);
    EXPECT_EQ(OwnStoredFields(*read), Hex("01 01000000 03 01 34120000 00 04 07 00 00000000 00"));
    EXPECT_EQ(Record(*read), Hex("1c 00 0000 0000 03 01 0000 0700 03 34120000 00000000 0000"));

    read->SetAddress2(0x1234, 5);
    // A computed address brings a sub-unit, whose record goes between the header and the
    // variable's own fields.
    Bind(*read, read->address.link);
    EXPECT_EQ(OwnStoredFields(*read), Hex("01 01000000 03 02 34120000 05000000 01 01000000 00 04 07 00 00000000 00"));
    EXPECT_EQ(Record(*read),
              Hex("1c ff 0000 0100") + kPsw300Record + Hex("03 01 0000 0700 00 03 34120000 01 0100 05000000 00 0000"));
}

TEST_F(Variable, AReadHasTheFrameCodeOnlyTogetherWithItsPlaceInAFrame)
{
    CDownContext context(DownKind::OnlineSimulation);
    CFrameList& frames = context.CreateFrameList(m_project.GetComList());
    frames.AddPart(Holding(10)->GetRegister());
    frames.AddPart(Holding(11)->GetRegister());
    // Frames are planned after the registers are added and before the records are written, since a
    // record takes its place from the plan in this context.
    frames.PlanFrames(context);

    CTArchive ar;
    CRecordWriter::WriteTree(*Holding(11), ar, context);
    // Register 5000 was not added to a frame, so its record keeps the plain read code and lacks
    // the four closing bytes.
    CRecordWriter::WriteTree(*Holding(5000), ar, context);
    EXPECT_EQ(ar.GetBufferBytes(), Hex("1d 00 0000 0000 03 01 0000 0700 03 0b000000 00000000 0000 0000 0200"
                                       "1c 00 0000 0000 03 01 0000 0700 03 88130000 00000000 0000"));
}

// The length follows the data type, not the count of 2, except for Regs, where two registers make
// 4 bytes and "ABC" is padded with a zero. Three bytes travel as four: 66051 is 0x010203, sent as
// 03 02 01 00. A text with a decimal point is sent as a 32-bit float, with zeros filling the upper
// half of a DDWord.
TEST_F(Variable, AWriteCarriesExactlyTheBytesThatItAnnounces)
{
    const std::tuple<DataType, const char*, const char*> cases[] = {
        {DataType::Bit, "1", "01000000 01"},
        {DataType::Word, "-2", "02000000 feff"},
        {DataType::DWord, "4294967294", "04000000 feffffff"},
        {DataType::DWord, "1.5", "04000000 0000c03f"},
        {DataType::ThreeBytes, "66051", "04000000 03020100"},
        {DataType::DDWord, "-2", "08000000 feffffffffffffff"},
        {DataType::DDWord, "1.5", "08000000 0000c03f00000000"},
        {DataType::Regs, "ABC", "04000000 41424300"},
    };
    for (const auto& [type, text, expected] : cases) {
        CUnitActVarWrite write(m_project);
        write.SetMultiWordObject(kLocalLink);
        write.count = 2;
        write.dataType = type;
        write.data.value = text;
        const QByteArray record = Record(write);
        EXPECT_EQ(record[0], 30);
        // The fixed part of this write is as long as the record of a plain read, so what remains
        // is the length and the data.
        EXPECT_EQ(record.mid(kPsw300Record.size()), Hex(expected)) << text;
    }
}

TEST_F(Variable, ReadsItsOldLayout)
{
    const QByteArray noLink = Hex("ffffffff ffffffff");
    const UnitPtr part = Load(OldCommonForm(InsertCommand::ActVarWrite) + Hex("0100 00 01 02 02 2c01 0300 02") + noLink
                                  + noLink + Hex("04 09") + noLink + Hex("05 0100 00000000 02 3432") + noLink,
                              99);
    // A cast to a reference throws on the wrong class, which fails the test before a field is
    // read.
    const auto& write = dynamic_cast<const CUnitActVarWrite&>(*part);
    EXPECT_EQ(write.GetRegister(),
              (RegisterAddress{kLocalLink, 0, 9, ObjectKind::Register, kObjectPfw, DataType::Word, 2, 300, 3, 5}));
    EXPECT_EQ(write.data.value, "42");
}

TEST_F(Variable, WithoutItsDeviceMovesToTheDefaultLinkOrIntoThePanel)
{
    const auto variable = Holding(1000);
    variable->linkIndex = kExpandLink;
    // Renumbering gives the variable the new link and leaves the rest, so it matches a fresh
    // register 1000 on the PLC.
    variable->OnDeviceRenumbered(kPlcLink, FitFlags::None);
    EXPECT_TRUE(variable->MatchesAll(*Holding(1000)));

    variable->linkIndex = kExpandLink;
    const std::vector otherLinks{kPlcLink};
    // The list doesn't contain the variable's link, so it stays; the call without a list moves it
    // to PSW256.
    variable->OnDevicesChanged(FitFlags::None, &otherLinks);
    EXPECT_EQ(variable->linkIndex, kExpandLink);
    variable->OnDevicesChanged(FitFlags::None);
    EXPECT_EQ(variable->GetText(), "PSW256");
}

TEST_F(Variable, AShiftCarriesIntoTheAddressAndStaysInRange)
{
    const auto bit = Make<CUnitActVarRead>();
    bit->SetBitObject(kLocalLink);
    bit->objectType = kObjectPsw;
    bit->SetAddress2(300, 3);
    ASSERT_EQ(bit->GetText(), "PSW300.3");
    // A word has 16 bits: 300 * 16 + 3 - 4 = 4799, which is word 299, bit 15. Adding 33 gives
    // 4832, word 302, bit 0.
    bit->ShiftAddressCarry(-4);
    EXPECT_EQ(bit->GetText(), "PSW299.15");
    bit->ShiftAddressCarry(33);
    EXPECT_EQ(bit->GetText(), "PSW302.0");
    // 302 - 1000 would be negative, so the address stops at 0.
    bit->ShiftAddress(false, -1000);
    EXPECT_EQ(bit->GetText(), "PSW0.0");
}

TEST_F(Variable, ACopyOfAPartShiftsIndexedAddressesButNoSystemRegisters)
{
    CUnitActJump part(m_project);
    auto& indexed = part.AddChild(Holding(10));
    auto& outer = *indexed.AttachContained(indexed.address.link, Make<CUnitActOpteGeneral>());
    auto& inner = *outer.AttachContained(outer.operand.link, Make<CUnitActOpteGeneral>());
    const CUnitActVar& index = Bind(inner, inner.operand.link, 30);

    part.OnVariablesChanged(false, 5);
    // The address is computed, so the shift shows up in the outer action's constant: 10 + 5 = 15.
    // The index, PSW30, is a system register and keeps its address.
    EXPECT_EQ(outer.rightOperand.value, 15);
    EXPECT_EQ(index.address.value, 30);

    const auto copy = indexed.CreateLike();
    copy->CopyFrom(indexed);
    // Copying a part onto itself must not lose its contents or its attached parts.
    copy->CopyFrom(*copy);
    EXPECT_TRUE(copy->IsEqualTo(indexed));
}

TEST_F(Variable, IsListedOnceAndReplacedWhateverItsWidth)
{
    CUnitActJump part(m_project);
    auto& word = part.AddChild(Holding(10));
    part.AddChild(Holding<CUnitActVarWrite>(10));
    auto& doubleWord = part.AddChild(Holding(10));
    doubleWord.dataType = DataType::DWord;
    part.AddChild(Psw(30));

    std::vector<CUnitActVar*> variables;
    part.CollectVariables(variables);
    // The write repeats the register of the first read and is dropped, the double word differs in
    // width and is listed, and the system register PSW30 is left out.
    EXPECT_THAT(variables, testing::ElementsAre(&word, &doubleWord));

    // The pattern is one word wide but also matches the double word, which keeps its span of 2.
    part.RenameVariables(*Holding(10), *Psw(500));
    EXPECT_EQ(doubleWord.GetText(), "PSW500");
    EXPECT_EQ(doubleWord.GetAddressSpan(), 2);
}

TEST_F(Variable, NamesItselfInTheMacroLanguage)
{
    EXPECT_EQ(Psw(300)->GetMacroText(), "HMI_LOCAL_MCH, 0, TYPE_PSW, 300, 0, TYPE_WORD, ***");
    const auto write = Holding<CUnitActVarWrite>(10);
    write->data.value = "12.5";
    // A word takes the whole part of the text, so 12.5 becomes 12. As a block, the text gives the
    // count instead of the bit number and no value.
    EXPECT_EQ(write->GetMacroText(), "PLC, 7, MODBUS_RTU_REG_4X, 10, 0, TYPE_WORD, 12");
    write->kind = ObjectKind::Block;
    write->count = 4;
    EXPECT_EQ(write->GetMacroText(), "PLC, 7, MODBUS_RTU_REGS_4X, 10, 4, ***");
}

} // namespace
