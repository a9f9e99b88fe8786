/*
 * Checks the actions that command the panel, such as jumps, windows, lights, passwords and file
 * copies. Most tests set the fields, then compare the panel record with literal bytes, before and
 * after a property is linked to a word. Others check which targets an action leads to and how a
 * record is refused when a list or text exceeds its length byte.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/UnitActCopyFile.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActLight.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/UnitActWindow.h"

namespace {

using CommandActions = PartTest;

TEST_F(CommandActions, CarryTheirNumberAtTheWidthOfTheirRecord)
{
    // The code and the flag; then what follows the sub-units without a link, and with one.
    const std::tuple<TypeId, const char*, const char*, const char*> cases[] = {
        {TypeId::ActDatalocationInput, "47 00", "41020100", "41020100 01 0100"},
        {TypeId::ActInput, "1a 00", "41", "41 01 0100"},
        {TypeId::ActJump, "18 00", "4102", "4102 01 0100"},
        {TypeId::ActNot, "17 00", "00", "00 01 0100"},
        {TypeId::ActOpenpassword, "21 00", "41020100", "41020100 01 0100"},
        {TypeId::ActLcd, "45 ff", "41 00", "41 01 0100"},
        {TypeId::ActRtc, "35 00", "00 41", "00 41 01 0100"},
        {TypeId::ActPassword, "20 00", "41", "41"},
        {TypeId::ActSpecial, "27 ff", "41", "41"},
    };
    for (const auto& [id, head, fixed, linked] : cases) {
        const UnitPtr part = CUnitFactory::Instance().Create(id, m_project);
        Linked<int32_t>& operand = dynamic_cast<CUnitAct&>(*part).operand;
        // Each byte differs, so the record shows how many are kept: 41 02 01 00 at full width, 41
        // 02 for a jump and 41 for a single byte.
        operand.value = 0x10241;
        EXPECT_EQ(Record(*part), Hex(head) + Hex("0000 0000") + Hex(fixed));
        Bind(*part, operand.link);
        // The code and the flag are skipped because a link can change the flag from 00 to ff. The
        // password and the special action end without a link field even when one is bound.
        EXPECT_EQ(Record(*part).mid(2), Hex("0000 0100") + kPsw300Record + Hex(linked));
    }
}

TEST_F(CommandActions, ThePasswordGateOffersNoLinkAndIsFoldedOnlyWhenItIsOpen)
{
    CUnitActPassword password(m_project);
    EXPECT_EQ(password.GetPropertyCount(), 0);
    // Level 0 is open to everyone and can be folded to true; level 3 depends on who is logged in
    // when the panel runs.
    EXPECT_EQ(password.Evaluate(), CVariantData::Bit(true));
    password.operand.value = 3;
    EXPECT_EQ(password.Evaluate(), CVariantData::NoValue());
}

TEST_F(CommandActions, OnlyAWindowThatOpensHasAPositionAndAMode)
{
    CUnitActWindow window(m_project);
    window.MoveTo({10, 20});
    window.operand.value = 60006;
    EXPECT_EQ(OwnStoredFields(window), Hex("66ea0000 00 00 01 00"));
    // The position is sent for a window that opens; Hold and Close send the number 60006, 0xEA66,
    // low byte first, without it.
    EXPECT_EQ(Record(window), Hex("2e 00 0000 0000 0a00 1400 66ea 01"));
    window.act = WindowAct::Hold;
    EXPECT_EQ(Record(window), Hex("30 00 0000 0000 66ea"));

    Bind(window, window.y.link);
    window.act = WindowAct::Close;
    // The word bound to the position is still sent as a sub-unit, though the closing action has no
    // field that refers to it.
    EXPECT_EQ(Record(window), Hex("2f ff 0000 0100") + kPsw300Record + Hex("66ea 00"));
    window.act = WindowAct::Open;
    EXPECT_EQ(Record(window), Hex("2e ff 0000 0100") + kPsw300Record + Hex("0a00 00 1400 01 0100 66ea 00 01 00"));
}

TEST_F(CommandActions, JumpsAndWindowsTellWhereTheyLead)
{
    CUnitActJump jump(m_project);
    jump.operand.value = 65001;
    jump.AddChild(Make<CUnitActWindow>()).operand.value = 60006;
    ActionTargets targets;
    jump.CollectActionTargets(targets);
    EXPECT_EQ(targets.screens, std::set{65001});
    EXPECT_EQ(targets.windows, std::set{60006});
    // One match in the set is enough. UsesTarget asks the jump itself, so its child's window 60006
    // doesn't count, while CollectActionTargets gathers from the children too.
    EXPECT_TRUE(jump.UsesTarget({1, 65001}));
    EXPECT_FALSE(jump.UsesTarget({60006}));
}

TEST_F(CommandActions, TheLedListIsNoNumberAndMustFitItsCount)
{
    CUnitActLight light(m_project);
    light.leds = {4, 9};
    // Writing the number must not disturb the list: the stored count is still 2, not 1000.
    light.GetProperty(0)->value.SetInt(1000);
    EXPECT_EQ(OwnStoredFields(light), Hex("02000000 00 04 09"));
    EXPECT_EQ(Record(*light.Clone()), Hex("38 00 0000 0000 02 04 09"));

    // The record has one byte for the count, so 255 is the most it can announce.
    light.leds.resize(256);
    EXPECT_TRUE(Refusal(light).startsWith("LED Light: "));
}

TEST_F(CommandActions, AnAssignmentParsesItsTextsByFormat)
{
    // The string length of 3 matters for the String case alone: "ABCD" is cut to three bytes and
    // the target "0" is padded with zeros to three. Numbers take the width of their type, low byte
    // first.
    const std::tuple<AssignType, OperandFormat, const char*, const char*> cases[] = {
        {AssignType::Byte, OperandFormat::Dec, "-1", "00 00 01 00 ff"},
        {AssignType::Word, OperandFormat::Hex, "1A", "01 01 02 0000 1a00"},
        {AssignType::DWord, OperandFormat::Float, "1.5", "02 02 04 00000000 0000c03f"},
        {AssignType::String, OperandFormat::Dec, "ABCD", "03 00 03 300000 414243"},
    };
    for (const auto& [type, format, source, expected] : cases) {
        CUnitActDataAssign assign(m_project);
        assign.dataType = type;
        assign.format = format;
        assign.stringLength = 3;
        assign.targetText = "0";
        assign.source.value = source;
        // Recording a clone also proves that cloning keeps the fields.
        EXPECT_EQ(Record(*assign.Clone()), Hex("39 00 0000 0000") + Hex(expected));
    }
}

TEST_F(CommandActions, APathTooLongForItsLengthByteIsRefusedWithTheNameOfThePart)
{
    CUnitActJump key(m_project);
    key.userName = "Backup";
    auto& copy = key.AddChild(Make<CUnitActCopyFile>());
    copy.filePath.value = "D:";
    copy.fileName.value = "a";
    copy.outRegister = 1;
    copy.statusOffset = 2;
    copy.progressRegister = 3;
    // The length counts the closing zero, so "D:" announces 3 bytes.
    EXPECT_EQ(Record(*copy.Clone()), Hex("60 ff 0000 0000 03 443a00 00 02 6100 00 01 00 00 01000000 0200 03000000"));

    // 254 characters and the closing zero make 255, the largest length that one byte holds; one
    // more character is refused.
    copy.targetPath.value = QString(254, 'x');
    EXPECT_EQ(Refusal(key), "");
    copy.targetPath.value += 'x';
    // The message starts with the user's name for the outer part, so the action can be found in
    // the project.
    EXPECT_TRUE(Refusal(key).startsWith("Backup / Copy File: "));
}

} // namespace
