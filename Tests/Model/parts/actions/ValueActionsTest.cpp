/*
 * Checks the value actions from two sides: Evaluate works out a result from the part's own
 * numbers, and Record gives the bytes that are sent. Evaluate returns NoValue once the result
 * hangs on a bound variable, but an input that settles the result by itself still gives one.
 * Several tests lean on default limits of 0 and 100, so a changed default shifts their expected
 * numbers.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActCounter.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/parts/actions/values/UnitActTriangle.h"

namespace {

using ValueActions = PartTest;

TEST_F(ValueActions, AConversionStoresItsLowLimitsFirstAndSendsThemLast)
{
    CUnitActConvertEx part(m_project);
    part.source = {OperandFormat::Hex, {2}, {1}};
    part.target = {OperandFormat::Unsigned, {4}, {3}};
    // The initializers above give the upper limit before the lower one, as the record does, while
    // the file has the lower one first. The file also has a zero after each number for its link,
    // which this record lacks.
    EXPECT_EQ(OwnStoredFields(part),
              Hex("32000000 00  01 01000000 00 02000000 00  03 03000000 00 04000000 00  64000000 00"));
    EXPECT_EQ(Record(part), Hex("4f 00 0000 0000  01 02000000 01000000 32000000  03 04000000 03000000  64000000"));
}

TEST_F(ValueActions, OnlyThePlainConversionClampsAndNeitherDividesByZero)
{
    CUnitActConvert plain(m_project);
    CUnitActConvertEx stretched(m_project);
    plain.target.up.value = stretched.target.up.value = 1000;
    plain.operand.value = 25;
    EXPECT_EQ(plain.Evaluate(), CVariantData::Int(250));
    plain.operand.value = stretched.operand.value = 150;
    // 150 lies beyond the source range of 0 to 100. The plain conversion stops at its upper
    // target, while the other goes on in proportion to 1500.
    EXPECT_EQ(plain.Evaluate(), CVariantData::Int(1000));
    EXPECT_EQ(stretched.Evaluate(), CVariantData::Int(1500));

    // Both source limits are now 100, a range of width 0, and the result has to be the upper
    // target limit.
    plain.source.low.value = 100;
    // The ratio acts as the divisor in place of the default 100: 150 * 1000 / 150 = 1000.
    stretched.ratio.value = 150;
    EXPECT_EQ(plain.Evaluate(), CVariantData::Int(1000));
    EXPECT_EQ(stretched.Evaluate(), CVariantData::Int(1000));
    Bind(stretched, stretched.ratio.link);
    EXPECT_EQ(stretched.Evaluate(), CVariantData::NoValue());
}

TEST_F(ValueActions, AnglesComeInDegreesOrRadians)
{
    CUnitActTriangle sine(m_project);
    sine.operand.value = 90;
    sine.format = OperandFormat::Unsigned;
    EXPECT_EQ(sine.Evaluate(), CVariantData::Float(1));
    sine.function = TrigFunction::Tangent;
    sine.unit = AngleUnit::Radians;
    // The file order is operand, format, function, unit; the record order is function, unit,
    // format, operand.
    EXPECT_EQ(OwnStoredFields(sine), Hex("5a000000 00  03 02 01"));
    EXPECT_EQ(Record(sine), Hex("40 00 0000 0000  02 01 03 5a000000"));

    CUnitActATriangle arcSine(m_project);
    // The operand holds raw bits: 0x3F800000 is the float 1.0, whose arc sine is pi / 2. In
    // degrees the result is an integer instead of a float.
    arcSine.operand.value = 0x3F800000;
    EXPECT_EQ(arcSine.Evaluate(), CVariantData::Float(1.5707964F));
    EXPECT_EQ(Record(arcSine), Hex("41 00 0000 0000  00 01 0000803f"));
    arcSine.unit = AngleUnit::Degrees;
    EXPECT_EQ(arcSine.Evaluate(), CVariantData::Int(90));
}

TEST_F(ValueActions, CounterPulseAndLoopSendOnlyTheLinksOfTheirInputs)
{
    CUnitActCounter counter(m_project);
    counter.operand.value = 5;
    counter.currentValue.value = 2;
    EXPECT_EQ(counter.Evaluate(), CVariantData::Bit(false));
    Bind(counter, counter.countEdge.link);
    EXPECT_EQ(counter.Evaluate(), CVariantData::NoValue());
    EXPECT_EQ(Record(counter), Hex("36 ff 0000 0100") + kPsw300Record + Hex("00 01 0100  00 00  0500 00  0200 00"));

    CUnitActPulse pulse(m_project);
    pulse.operand.value = 7;
    Bind(pulse, pulse.source.link);
    // Without the permit the output is false whatever the source does, so the bound variable
    // doesn't matter yet. With the permit at 1 the result hangs on it.
    EXPECT_EQ(pulse.Evaluate(), CVariantData::Bit(false));
    pulse.permit.value = 1;
    EXPECT_EQ(pulse.Evaluate(), CVariantData::NoValue());
    EXPECT_EQ(Record(pulse), Hex("37 ff 0000 0100") + kPsw300Record + Hex("01 00  00 01 0100  0700 00  01"));

    CUnitActFor loop(m_project);
    loop.endValue.value = 9;
    Bind(loop, loop.endValue.link);
    // The final 1 has no link byte, unlike the start and end values before it.
    EXPECT_EQ(Record(loop), Hex("48 ff 0000 0100") + kPsw300Record + Hex("00000000 00  09000000 01 0100  01000000"));
}

TEST_F(ValueActions, ARangeComparesInItsFormat)
{
    CUnitActRange range(m_project);
    range.operand.value = 150;
    EXPECT_EQ(Record(range), Hex("24 00 0000 0000  00 96000000  01 64000000  01 00000000"));
    EXPECT_EQ(range.Evaluate(), CVariantData::Bit(false));
    range.upperEnabled = false;
    EXPECT_EQ(range.Evaluate(), CVariantData::Bit(true));
    // Read as signed, -1 is below the lower limit of 0. The same bits are 4294967295 when unsigned
    // and pass, because the upper limit is still off.
    range.operand.value = -1;
    EXPECT_EQ(range.Evaluate(), CVariantData::Bit(false));
    range.format = OperandFormat::Unsigned;
    EXPECT_EQ(range.Evaluate(), CVariantData::Bit(true));
}

TEST_F(ValueActions, FormatsANumberAsThePanelDoes)
{
    // All cases use five digits. Short numbers are padded on the left, and longer ones such as
    // 4294967295 aren't cut. For Hex the decimals drop digits from the right: 0x1234 with 2 leaves
    // 12, and with 8 just 0. Floats are passed as bits, 0x3FC00000 being 1.5.
    const std::tuple<uint32_t, OperandFormat, int, QString> cases[] = {
        {12345, OperandFormat::Dec, 2, "123.45"},
        {7, OperandFormat::Dec, 0, "    7"},
        {0xFFFFFFFF, OperandFormat::Dec, 0, "   -1"},
        {0xFFFFFFFF, OperandFormat::Unsigned, 0, "4294967295"},
        {0x1234, OperandFormat::Hex, 2, "12"},
        {0x1234, OperandFormat::Hex, 8, "0"},
        {0x3FC00000, OperandFormat::Float, 0, "1.500000"},
        {0x3FC00000, OperandFormat::OldFloat, 1, "  1.5"},
        {1, OperandFormat::None, 0, ""},
    };
    for (const auto& [bits, format, decimals, text] : cases)
        EXPECT_EQ(CUnitActFormat::FormatValue(bits, format, 5, decimals), text);

    CUnitActFormat part(m_project);
    part.value.value = 1;
    // There can't be more decimals than digits: 5 is cut to 3, and the return value tells the
    // number in use.
    EXPECT_EQ(part.SetDigits(3, 5), 3);
    EXPECT_EQ(Record(part), Hex("66 00 0000 0000  00 0300 0300 01000000"));
}

TEST_F(ValueActions, AnAnimationSendsARangeOrAListThatFitsItsCount)
{
    CUnitActAnimalRotate rotate(m_project);
    rotate.period = 5;
    rotate.forward = true;
    // The record has two bytes for the end, so 0x10003 goes out as 0300.
    rotate.end = 0x10003;
    EXPECT_EQ(Record(rotate), Hex("56 00 0000 0000  01 00 01 01 05000000 01 0000 0300"));
    rotate.repeat = false;
    rotate.mode = AnimalSteps::List;
    rotate.list = {4, 2};
    // Without repeat, the byte behind its flag is left out. In list mode a one-byte count and the
    // entries replace start and end, which is why 256 entries are refused below.
    EXPECT_EQ(Record(*rotate.Clone()), Hex("56 00 0000 0000  01 00 00 05000000 00 02 0400 0200"));
    rotate.list.resize(256);
    EXPECT_TRUE(Refusal(rotate).startsWith("Rotate Animal: "));

    CUnitActAnimalRotateEx linked(m_project);
    linked.trip = true;
    // A file of version 107 ends one byte earlier and still has to load and give a full record.
    EXPECT_EQ(Record(*Load(Stored(linked).chopped(1), 107)), Hex("5c 00 0000 0000  01 00 01 01 00000000 01 0000 0000"));
    Bind(linked, linked.period.link);
    EXPECT_EQ(Record(linked),
              Hex("5c ff 0000 0100") + kPsw300Record + Hex("01 00  00 00  01 01  00000000 01 0100  01 0000 0000"));
}

} // namespace
