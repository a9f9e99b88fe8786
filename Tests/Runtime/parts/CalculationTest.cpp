// The calculating parts, compiled by the editor and run. Their operands come from registers: the editor works out a
// calculation of constants itself, and the runtime's part would never run.

#include "Support/Test.h"

#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActExponent.h"
#include "PlavEx/parts/actions/UnitActNot.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActCounter.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/parts/actions/values/UnitActTriangle.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/Rig.h"

namespace {

constexpr int kResult = 900;
constexpr int kFirstOperand = 310;
// ValueOf writes this mark to the result ahead of the part's own write, so finding it afterwards
// shows that the part gave no value. A case cannot use it as an ordinary expected result.
constexpr int32_t kNoValue = 0x5A5A5A5A;

/// The bits of a register's double word.
struct Bits
{
    // The three implicit constructors let a row mix whole numbers and floats, and the literal's
    // type picks the bits: 2 is 0x00000002, but 2.0F is 0x40000000. A float needs its F suffix,
    // since a double converts to all three equally well and does not compile.
    Bits(int32_t value) : value(uint32_t(value)) {}
    Bits(uint32_t value) : value(value) {}
    Bits(float value) : value(std::bit_cast<uint32_t>(value)) {}

    uint32_t value;
};

class CalculationTest : public testing::Test
{
protected:
    /// The double word at PSW310, 312 and so on, which ValueOf sets before its pass.
    UnitPtr Operand(int index)
    {
        // A double word fills two word registers, hence the step of 2. ValueOf advances its
        // address by the same 2, and the two must agree.
        auto read = m_project.Psw(kFirstOperand + 2 * index);
        read->dataType = DataType::DWord;
        return read;
    }

    template <class Unit>
    std::unique_ptr<Unit> Make()
    {
        return m_project.Make<Unit>();
    }

    /// Links the part's own operand, and `right` when it is given, to the operands 0 and 1.
    template <class Unit>
    UnitPtr Linked(std::unique_ptr<Unit> part, EXPROPERTY* right = nullptr)
    {
        // `right` has to point into the part itself. It stays valid while ownership moves, because
        // the part keeps its place on the heap.
        part->AttachContained(part->operand.link, Operand(0));
        if (right)
            part->AttachContained(*right, Operand(1));
        return part;
    }

    /// The 32 bits that a write of a double word gets from `source`; kNoValue when it gets none.
    int32_t ValueOf(UnitPtr source, std::initializer_list<Bits> operands)
    {
        // One project serves all the cases of a test, so the units of the case before are taken
        // off first; otherwise their writes to the same register would run as well.
        CHstyScreen& screen = m_project.Screen(1);
        for (CHstyUnit* node : screen.GetPartNodes())
            screen.RemoveChild(node);
        // The mark goes on the screen ahead of the write: a write that takes place replaces it,
        // and one that gets no value leaves it. It is written again in each pass, so a result from
        // the pass at the start is not taken for that of Step.
        auto mark = m_project.Psw<CUnitActVarWrite>(kResult);
        mark->dataType = DataType::DWord;
        mark->data.value = QString::number(kNoValue);
        auto write = m_project.Psw<CUnitActVarWrite>(kResult);
        write->dataType = DataType::DWord;
        write->AttachContained(write->data.link, std::move(source));
        screen.AddNewUnit(std::move(mark));
        screen.AddNewUnit(std::move(write));

        kestrum::CRig rig;
        rig.Start(m_project.Compile());
        int address = kFirstOperand;
        for (const Bits& operand : operands) {
            rig.Psw().SetDWord(address, operand.value);
            address += 2;
        }
        rig.Step();
        return int32_t(rig.Psw().GetDWord(kResult));
    }

    CTestProject m_project;
};

TEST_F(CalculationTest, EachPartGivesItsValue)
{
    using enum OperandFormat;
    // Returned with its own type and not as a UnitPtr, so that `limited` can still set the limits
    // before Linked gives that type up.
    const auto arith = [this](ArithmeticOperator operation, OperandFormat left, OperandFormat right) {
        auto part = Make<CUnitActOpteGeneral>();
        part->operation = operation;
        part->leftFormat = left;
        part->rightFormat = right;
        return part;
    };
    const auto linkedArith = [&](ArithmeticOperator operation, OperandFormat left, OperandFormat right) {
        auto part = arith(operation, left, right);
        // The address is taken in a statement of its own: inside the call, the move of `part`
        // might be evaluated first and leave a null pointer to take it from.
        EXPROPERTY* second = &part->rightOperand.link;
        return Linked(std::move(part), second);
    };
    // The limits are crossed, the upper one of 100 lying below the lower one of 120. The sum 1 + 2
    // = 3 has to come out as 120, so the lower limit decides.
    const auto limited = [&] {
        auto part = arith(ArithmeticOperator::Plus, Dec, Dec);
        part->upperLimit = {true, {100}};
        part->lowerLimit = {true, {120}};
        EXPROPERTY* right = &part->rightOperand.link;
        return Linked(std::move(part), right);
    };
    const auto exponent = [&]<class Unit>(std::unique_ptr<Unit> part, OperandFormat format) {
        part->leftFormat = part->rightFormat = format;
        EXPROPERTY* right = &part->rightOperand.link;
        return Linked(std::move(part), right);
    };
    const auto trig = [&](TrigFunction function, OperandFormat format) {
        auto part = Make<CUnitActTriangle>();
        part->function = function;
        part->format = format;
        return Linked(std::move(part));
    };
    const auto arcSine = [&] {
        auto part = Make<CUnitActATriangle>();
        part->unit = AngleUnit::Degrees;
        return Linked(std::move(part));
    };
    // The right side is a whole part and not just a register, which lets `negated` be nested in
    // it: 1 and not 1 gives 0.
    const auto logic = [&](LogicOperator operation, UnitPtr right) {
        auto part = Make<CUnitActOpteLogic>();
        part->operation = operation;
        part->AttachContained(part->operand.link, Operand(0));
        part->AttachContained(part->rightOperand.link, std::move(right));
        return UnitPtr(std::move(part));
    };
    const auto negated = [&](int index) {
        auto part = Make<CUnitActNot>();
        part->AttachContained(part->operand.link, Operand(index));
        return UnitPtr(std::move(part));
    };
    const auto compare = [&](CompareOperator operation, OperandFormat format) {
        auto part = Make<CUnitActOpteCompare>();
        part->operation = operation;
        part->format = format;
        EXPROPERTY* right = &part->rightOperand.link;
        return Linked(std::move(part), right);
    };
    // A limit left empty is switched off and its 0 has no effect. Limits are inclusive: 10 lies
    // within 10 to 10. As Unsigned, an upper limit of -1 is 4294967295, so 5 lies below it.
    const auto range = [&](OperandFormat format, std::optional<int> upper, std::optional<int> lower) {
        auto part = Make<CUnitActRange>();
        part->format = format;
        part->upperEnabled = upper.has_value();
        part->upperLimit.value = upper.value_or(0);
        part->lowerEnabled = lower.has_value();
        part->lowerLimit.value = lower.value_or(0);
        return Linked(std::move(part));
    };
    // The source starts at 0, so 281 of 1000 onto 4 to 20 is 4 + 281 * 16 / 1000 = 8.496, which
    // gives 8. A source of 1200 stops at 20, and a source range from 0 to 0 yields no value.
    const auto convert = [&]<class Unit>(std::unique_ptr<Unit> part, uint32_t sourceUp, uint32_t targetLow,
                                         uint32_t targetUp) {
        part->source.up.value = sourceUp;
        part->source.low.value = 0;
        part->target.low.value = targetLow;
        part->target.up.value = targetUp;
        return Linked(std::move(part));
    };
    // At a ratio of 100 the result may pass the target's end: 150 gives 1500. The other cases fit
    // a source range narrowed at both ends: 125 leaves 25 to 75, where 35 lies a fifth of the way
    // and gives 200; 150 leaves 50 to 50, and no value.
    const auto scaled = [&](int ratio) {
        auto part = Make<CUnitActConvertEx>();
        part->ratio.value = ratio;
        return convert(std::move(part), 100, 0, 1000);
    };

    // A Dec product stops at INT32_MAX, while an Unsigned sum goes on to 0x80000000. -7 / 2 rounds
    // down to -4, and a divisor as small as 5e-7 yields no value. Comparing floats has a
    // tolerance: 1.0000005 equals 1, 1.000002 does not.
    const struct
    {
        UnitPtr part;
        // The list only views its values. They live as long as `cases` because the table is
        // initialised in place; a copy of a row must not outlive it.
        std::initializer_list<Bits> operands;
        Bits expected;
    } cases[] = {
        {linkedArith(ArithmeticOperator::Divide, Dec, Dec), {-7, 2}, -4},
        {linkedArith(ArithmeticOperator::Plus, Float, Dec), {1.25F, 2}, 3.25F},
        {linkedArith(ArithmeticOperator::Divide, Dec, Float), {1, 5e-7F}, kNoValue},
        {linkedArith(ArithmeticOperator::Minus, Hex, Unsigned), {-1, 1}, -2},
        {linkedArith(ArithmeticOperator::Multiply, Dec, Dec), {INT32_MAX, 2}, INT32_MAX},
        {linkedArith(ArithmeticOperator::Plus, Unsigned, Unsigned), {INT32_MAX, 1}, 0x80000000U},
        {limited(), {1, 2}, 120},
        {exponent(Make<CUnitActExponentPow>(), Dec), {-2, 3}, -8},
        {exponent(Make<CUnitActExponentPow>(), Unsigned), {-1, 1}, INT32_MAX},
        {exponent(Make<CUnitActExponentSqrt>(), Dec), {27, 3}, 3.0F},
        {exponent(Make<CUnitActExponentSqrt>(), Dec), {27, 0}, 27.0F},
        {trig(TrigFunction::Sine, Float), {30.0F}, 0.5F},
        {trig(TrigFunction::Cotangent, Dec), {45}, 1},
        {arcSine(), {-0.5F}, -30},
        {arcSine(), {2.0F}, 0},
        {logic(LogicOperator::And, negated(1)), {1, 1}, 0},
        {logic(LogicOperator::Or, Operand(1)), {0, 256}, 1},
        {compare(CompareOperator::Equal, Float), {1.0000005F, 1.0F}, 1},
        {compare(CompareOperator::NotEqual, Float), {1.000002F, 1.0F}, 1},
        {compare(CompareOperator::Greater, Unsigned), {-1, 1}, 1},
        {compare(CompareOperator::Greater, Dec), {-1, 1}, 0},
        {range(Dec, 10, 10), {10}, 1},
        {range(Unsigned, -1, {}), {5}, 1},
        {range(Dec, {}, 9), {5}, 0},
        {convert(Make<CUnitActConvert>(), 1000, 4, 20), {281}, 8},
        {convert(Make<CUnitActConvert>(), 1000, 4, 20), {1200}, 20},
        {convert(Make<CUnitActConvert>(), 0, 4, 20), {1}, kNoValue},
        {scaled(100), {150}, 1500},
        {scaled(125), {35}, 200},
        {scaled(150), {35}, kNoValue},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        // ValueOf consumes its source, and the table is const, so it gets a clone. Results are
        // compared as bits: 3.25F has to come back as exactly 0x40500000.
        EXPECT_EQ(uint32_t(ValueOf(cases[index].part->Clone(), cases[index].operands)), cases[index].expected.value)
            << "case " << index;
    }
}

TEST_F(CalculationTest, ACounterTurnsOnAtItsPresetUntilItIsReset)
{
    // With a preset of 2, the output turns on at the second rising edge, the fourth signal. A 1
    // that merely stays on does not count, and further edges leave the output on. R turns it off,
    // and the single edge after it is not enough to turn it on again.
    auto counter = Make<CUnitActCounter>();
    counter->operand.value = 2;
    counter->AttachContained(counter->countEdge.link, m_project.Psb(300));
    counter->AttachContained(counter->resetEdge.link, m_project.Psb(301));
    auto output = m_project.Psb<CUnitActVarWrite>(302);
    output->AttachContained(output->data.link, std::move(counter));
    m_project.Screen(1).AddNewUnit(std::move(output));

    kestrum::CRig rig;
    rig.Start(m_project.Compile());
    std::string outputs;
    for (const char signal : std::string_view("1101010R1")) {
        rig.Psb().SetBit(300, signal == '1');
        rig.Psb().SetBit(301, signal == 'R');
        rig.Step();
        outputs += rig.Psb().GetBit(302) ? '1' : '0';
    }
    EXPECT_EQ(outputs, "000111100");
}

TEST(CompiledAssignmentTest, AnAssignmentNarrowsItsValueIntoAVariable)
{
    for (const auto& [format, expected] : {std::pair{OperandFormat::Dec, -56}, {OperandFormat::Unsigned, 200}}) {
        CTestProject project;
        CWatchedGroup group(project);
        auto assign = project.Make<CUnitActDataAssign>();
        assign->dataType = AssignType::Byte;
        assign->format = format;
        auto wide = project.Make<CUnitActDataValue>();
        // 200 does not fit a signed byte: as Dec it wraps to 200 - 256 = -56, as Unsigned it stays
        // 200.
        wide->operand.value = 200;
        assign->AttachContained(assign->source.link, std::move(wide));
        CUnitActDataAssign& assignment = group.Add(std::move(assign));
        auto variable = project.Make<CUnitActDataValue>();
        // The assignment writes into property 0 of the variable. The link is made while the
        // variable is still at hand; moving it into `shown` afterwards changes its owner, not its
        // address.
        ASSERT_TRUE(assignment.SetLink(assignment.operand.link, *variable, 0));
        auto& shown = group.Add(project.Psw<CUnitActVarWrite>(300));
        shown.AttachContained(shown.data.link, std::move(variable));

        kestrum::CRig rig;
        rig.Start(project.Compile());
        // The pass that Start runs is enough, as nothing is read from a register. The cast
        // restores the sign: the word holds 0xFFC8 for -56.
        EXPECT_EQ(int16_t(rig.Psw().GetWord(300)), expected);
    }
}

} // namespace
