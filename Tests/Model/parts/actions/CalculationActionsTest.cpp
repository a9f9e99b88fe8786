/*
 * Checks the actions that calculate: what Evaluate returns for constant operands, and the bytes
 * that each stores and sends to the panel. Operands are held as 32 raw bits, so an operand means
 * something just together with its format. A value that depends on a register can't be evaluated
 * here and gives NoValue, and its action has to stay in the record.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActExponent.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"

namespace {

class CalculationActions : public PartTest
{
protected:
    static void SetOperands(auto& action, const char* left, const char* right, OperandFormat format)
    {
        // The cast keeps the 32 bits: unsigned 2147483648 is held as a negative int32_t, and a
        // float as its bit pattern.
        action.operand.value = int32_t(ParseOperand(QString(left), format));
        action.rightOperand.value = int32_t(ParseOperand(QString(right), format));
    }
};

TEST_F(CalculationActions, CompareInTheFormatOfTheirOperands)
{
    using enum CompareOperator;
    // The unsigned case fails if the bits are read as signed, since 2147483648 would then be below
    // 1. 1.0000005 and 1 differ as floats, so their equality shows that the comparison has a
    // tolerance.
    const std::tuple<OperandFormat, const char*, CompareOperator, const char*, bool> cases[] = {
        {OperandFormat::Dec, "-1", Less, "1", true},
        {OperandFormat::Dec, "2", LessOrEqual, "1", false},
        {OperandFormat::Unsigned, "2147483648", Greater, "1", true},
        {OperandFormat::Float, "1.0000005", Equal, "1", true},
        {OperandFormat::Float, "1.0000005", NotEqual, "1", false},
        {OperandFormat::OldFloat, "-2.5", GreaterOrEqual, "-1.5", false},
    };
    for (const auto& [format, left, operation, right, expected] : cases) {
        CUnitActOpteCompare compare(m_project);
        compare.format = format;
        compare.operation = operation;
        SetOperands(compare, left, right, format);
        EXPECT_EQ(compare.Evaluate(), CVariantData::Bit(expected)) << left << " and " << right;
    }
}

TEST_F(CalculationActions, ArithmeticTruncatesAndKeepsToItsLimits)
{
    using enum ArithmeticOperator;
    // Integer division drops the fraction, and division by zero gives 0. The product 4000000000
    // exceeds int32_t and needs the unsigned format. With the limits enabled at their default
    // values, -4 is raised to 0 and 130 is lowered to 100.
    const std::tuple<OperandFormat, const char*, ArithmeticOperator, const char*, bool, const char*> cases[] = {
        {OperandFormat::Dec, "7", Divide, "2", false, "3"},
        {OperandFormat::Float, "7", Divide, "2", false, "3.500000"},
        {OperandFormat::Dec, "5", Divide, "0", false, "0"},
        {OperandFormat::Unsigned, "2000000000", Multiply, "2", false, "4000000000"},
        {OperandFormat::Dec, "5", Minus, "9", false, "-4"},
        {OperandFormat::Dec, "5", Minus, "9", true, "0"},
        {OperandFormat::Dec, "60", Plus, "70", true, "100"},
    };
    for (const auto& [format, left, operation, right, limited, expected] : cases) {
        CUnitActOpteGeneral action(m_project);
        action.leftFormat = action.rightFormat = format;
        action.operation = operation;
        action.lowerLimit.enabled = action.upperLimit.enabled = limited;
        SetOperands(action, left, right, format);
        EXPECT_EQ(action.Evaluate().GetText(), expected);
    }
}

TEST_F(CalculationActions, ArithmeticStoresItsLowerLimitFirstAndDownloadsItLast)
{
    CUnitActOpteGeneral action(m_project);
    action.operation = ArithmeticOperator::Multiply;
    action.rightFormat = OperandFormat::Unsigned;
    SetOperands(action, "4", "5", OperandFormat::Dec);
    action.SetLowerLimit(true, 6, nullptr);
    // The pointer is valid until the end of this statement, as the temporary word is destroyed
    // there.
    action.SetUpperLimit(true, 7, Psw(300).get());

    // The upper limit comes from a word of the panel, so there is no result yet, although both
    // operands are constants.
    EXPECT_EQ(action.Evaluate(), CVariantData::NoValue());
    EXPECT_EQ(OwnStoredFields(action),
              Hex("04000000 00 02 05000000 00 00 03 01000000 06000000 00 01000000 07000000 01 01000000"));
    EXPECT_EQ(Record(action), Hex("28 ff 0000 0100") + kPsw300Record
                                  + Hex("02 00 04000000 00 03 05000000 00 01 07000000 01 0100 01 06000000 00"));

    // A disabled limit drops its word even if one is passed, so the record has no sub-unit and
    // just the lower limit.
    action.SetUpperLimit(false, 7, Psw(300).get());
    EXPECT_EQ(Record(action), Hex("28 00 0000 0000 02 00 04000000 03 05000000 00 01 06000000"));
}

TEST_F(CalculationActions, AnOldArithmeticActionHasNoLimits)
{
    const QByteArray noLink = Hex("ffffffff ffffffff");
    const UnitPtr part = Load(OldCommonForm(InsertCommand::ActOpteGeneral) + Hex("0100 c8000000") + noLink
                                  + Hex("0100 01 03000000") + noLink + Hex("0100 00 00"),
                              99);
    // 200 - 3 = 197 lies above the default upper limit of 100, so an enabled limit would show.
    EXPECT_EQ(part->Evaluate(), CVariantData::Int(197));
}

TEST_F(CalculationActions, NotLeavesItsRightOperandOutOfTheRecord)
{
    CUnitActOpteLogic logic(m_project);
    logic.operand.value = 1;
    logic.operation = LogicOperator::Or;
    // The right operand is still 0, so Or gives true and And gives false.
    EXPECT_EQ(logic.Evaluate(), CVariantData::Bit(true));
    EXPECT_EQ(Record(logic), Hex("2a 00 0000 0000 01 00"));
    logic.operation = LogicOperator::And;
    EXPECT_EQ(logic.Evaluate(), CVariantData::Bit(false));

    Bind(logic, logic.rightOperand.link);
    EXPECT_EQ(Record(logic), Hex("29 ff 0000 0100") + kPsw300Record + Hex("01 00 00 01 0100"));
    // The word attached to the right operand is still sent as a sub-unit, but the fields after it
    // hold the left operand alone.
    logic.operation = LogicOperator::Not;
    EXPECT_EQ(Record(logic), Hex("17 00 0000 0100") + kPsw300Record + Hex("01"));
}

TEST_F(CalculationActions, PowerAndRootReadEachOperandInItsFormat)
{
    CUnitActExponentPow power(m_project);
    power.operand.value = 10;
    power.rightFormat = OperandFormat::Float;
    // The bits of 0.5f read as an integer would be a huge exponent, so the right format matters.
    power.rightOperand.value = int32_t(ToBits(0.5f));
    // The square root of 10 is 3.16, cut to 3 because the left operand is an integer; the root
    // action below returns a float even for integer operands.
    EXPECT_EQ(power.Evaluate(), CVariantData::Int(3));
    EXPECT_EQ(OwnStoredFields(power), Hex("0a000000 00 00 0000003f 02 00"));
    EXPECT_EQ(Record(power), Hex("42 00 0000 0000 00 0a000000 02 0000003f"));

    CUnitActExponentSqrt root(m_project);
    SetOperands(root, "16", "2", OperandFormat::Dec);
    EXPECT_EQ(root.Evaluate(), CVariantData::Float(4));
    EXPECT_EQ(Record(root), Hex("43 00 0000 0000 00 10000000 00 02000000"));
}

TEST_F(CalculationActions, WhatChangesWhileThePanelRunsIsNeverFolded)
{
    CUnitActOpteCompare compare(m_project);
    compare.operation = CompareOperator::Less;
    compare.format = OperandFormat::Hex;
    auto& data = *compare.AttachContained(compare.operand.link, Make<CUnitActDataValue>());
    data.operand.value = 9;
    auto& edge = *compare.AttachContained(compare.rightOperand.link, Make<CUnitActEdge>());
    edge.edge = EdgeKind::Descend;
    // The edge refers to the data action that the comparison owns and doesn't attach one itself,
    // so the data action is recorded once and two links point to it.
    edge.SetLink(edge.operand.link, data, 0);

    // Folding constants must leave both operands in place, even though the data action holds a
    // plain 9.
    compare.ApplyStaticConfig(true);
    EXPECT_EQ(Record(compare), Hex("2b ff 0000 0200 31 00 0000 0000 09000000 2d ff 0000 0000 00 02 0100 00"
                                   "02 01 00000000 01 0100 00000000 01 0200"));
}

} // namespace
