/*
 * Evaluates logic, arithmetic, powers, roots and angle functions over operands that are constants
 * or links to other units. LoadFields takes a unit's fields in the order in which the record
 * stores them, so its reads can't be reordered. Compute then evaluates the operands, works in
 * double or bool, and puts the outcome into the result. Numeric operands mostly carry a
 * NumberFormat, which says how their bits are read and helps to choose the format of the result.
 * Some units also describe themselves to a slot walk, so that a caller can learn their tests or
 * offset without computing them.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/Number.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/kit/ValueUnit.h"

#include <numbers>

namespace kestrum {

namespace {

// Multiplying by it turns degrees into radians, and dividing turns radians into degrees: 90
// degrees give about 1.571.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// A number with its format.
struct Operand
{
    NumberFormat format = NumberFormat::Signed;
    LinkedInt value;

    // The braces matter: they evaluate from left to right, so the format is read before the
    // number, as the record has them. Function arguments would have no such order.
    static Operand Read(CRecordReader& in) { return {in.Code<NumberFormat>(), in.I32()}; }

    bool IsFloat() const { return format == NumberFormat::Float; }
    // Keeps Float and turns every other format into Signed.
    NumberFormat FloatOrSigned() const { return IsFloat() ? format : NumberFormat::Signed; }
    // Shows the stored number only; a link isn't evaluated here.
    CHmiDigital AsParam() const { return NumberValue(value.stored, format); }
};

/// Both operands are always evaluated: one may be an edge or a counter that has to see every pass.
template <class Operation>
class CLogic final : public CValueUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_a = in.Flag();
        m_b = in.Flag();
    }

    bool GetParam(int number, CHmiDigital& value) const override { return AnswerParam(number, value, m_a, m_b); }

    /// Both tests of an and, or the one whose other operand is a true constant.
    bool AddSlotTests(CRunContext& run, const SlotWalk& walk, std::vector<SlotTest>& tests) const override
    {
        // Only an and can be split into separate tests that must all hold, so an or refuses.
        if constexpr (!std::is_same_v<Operation, std::logical_and<>>) {
            return false;
        } else {
            for (const LinkedFlag* operand : {&m_a, &m_b}) {
                const LinkTarget* target = operand->link.Target();
                // An unlinked operand adds no test: a true constant passes and a false one
                // refuses. A linked operand must be the output of a unit that can add its own
                // tests, so nested ands end up in one flat list. If B refuses after A has agreed,
                // A's tests are already in the list although the answer is false.
                if (!target ? !operand->stored
                            : target->kind != LinkKind::Output || !target->unit->AddSlotTests(run, walk, tests))
                    return false;
            }
            return true;
        }
    }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        // Named locals settle the order, A before B. As direct arguments of the operation the two
        // links could run in either order.
        const bool a = m_a(run);
        const bool b = m_b(run);
        result.SetBool(Operation()(a, b));
        return true;
    }

    LinkedFlag m_a;
    LinkedFlag m_b;
};

using CAnd = CLogic<std::logical_and<>>;
using COr = CLogic<std::logical_or<>>;

/// Negates its operand.
class CNot final : public CValueUnit
{
    void LoadFields(CRecordReader& in) override { m_a = in.Flag(); }
    bool GetParam(int number, CHmiDigital& value) const override { return AnswerParam(number, value, m_a); }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        result.SetBool(!m_a(run));
        return true;
    }

    LinkedFlag m_a;
};

/// The four operations, with optional limits on the result.
class CArith final : public CValueUnit
{
    enum class Operator : uint8_t { Plus, Minus, Multiply, Divide };

    void LoadFields(CRecordReader& in) override
    {
        m_operator = in.Code<Operator>();
        m_a = Operand::Read(in);
        m_b = Operand::Read(in);
        // Each limit follows its own flag, the upper one first. A cleared flag has no number after
        // it, so reading one anyway would shift every later field.
        if (in.RawFlag())
            m_upper = in.I32();
        if (in.RawFlag())
            m_lower = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        value.Clear();
        return AnswerParam(number, value, m_a.AsParam(), m_b.AsParam());
    }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        // A is decoded in a statement of its own so that its link runs before B's.
        const double a = Decode(run, m_a);
        std::optional<double> value = Apply(a, Decode(run, m_b));
        // A division without a value ends here: the result is left as it was, and linked limits
        // aren't evaluated.
        if (!value)
            return false;
        const NumberFormat format = ResultFormat();
        // The limits are read in the result's format. The lower one comes last and so wins when
        // the two cross: with upper 10 and lower 20, a value of 15 becomes 10 and then 20.
        if (m_upper)
            value = std::min(*value, ReadNumber(run, *m_upper, format));
        if (m_lower)
            value = std::max(*value, ReadNumber(run, *m_lower, format));
        PutNumber(result, *value, format);
        return true;
    }

    /// The slot's address plus a whole constant, with no limits.
    std::optional<int32_t> AsSlotOffset(const SlotWalk& walk) const override
    {
        // Only A as the slot's address and B as an unlinked constant fit, in that order; a
        // constant plus the slot is not recognised. Slot plus 5 gives 5, which
        // CReadInnerRegister::AsSlotWord uses as the word's offset. A limit could change the sum,
        // so it rules the offset out.
        if (m_operator != Operator::Plus || m_upper || m_lower || m_a.IsFloat() || m_b.IsFloat()
            || !walk.IsReadBy(m_a.value.link) || m_b.value.link.IsSet())
            return {};
        return m_b.value.stored;
    }

    /// The unsigned formats only keep a word from being sign-extended: all 32 bits count as signed.
    static double Decode(CRunContext& run, const Operand& operand)
    {
        const double number = ReadNumberBits(run, operand.value, operand.format);
        return operand.IsFloat() ? number : ToBits(number, operand.format);
    }

    std::optional<double> Apply(double a, double b) const
    {
        switch (m_operator) {
        case Operator::Plus: return a + b;
        case Operator::Minus: return a - b;
        case Operator::Multiply: return a * b;
        // A divisor closer to 0 than kTiny, on either side, counts as 0 and gives no value instead
        // of a huge or infinite quotient.
        case Operator::Divide: return std::abs(b) < kTiny ? std::nullopt : std::optional(a / b);
        }
        return {};
    }

    // Float wins over Signed, and Signed over the rest: Unsigned with Float gives Float, Unsigned
    // with Signed gives Signed. The order of the list in the loop is what sets this precedence.
    NumberFormat ResultFormat() const
    {
        for (const NumberFormat format : {NumberFormat::Float, NumberFormat::Signed}) {
            if (m_a.format == format || m_b.format == format)
                return format;
        }
        return NumberFormat::Unsigned;
    }

    Operator m_operator = Operator::Plus;
    Operand m_a;
    Operand m_b;
    // Empty means that the result has no limit on this side.
    std::optional<LinkedInt> m_upper;
    std::optional<LinkedInt> m_lower;
};

/// The two operands of a power or a root.
class CPower : public CValueUnit
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        m_a = Operand::Read(in);
        m_b = Operand::Read(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_a.AsParam(), m_b.AsParam());
    }

    /// A stored integer is signed in every format.
    static double Decode(CRunContext& run, const Operand& operand)
    {
        // A linked operand keeps its own format, while a stored one is read as Signed unless it is
        // a float. A stored -2 thus stays -2 even if its format is Unsigned.
        return ReadNumber(run, operand.value, operand.value.link.IsSet() ? operand.format : operand.FloatOrSigned());
    }

    Operand m_a;
    Operand m_b;
};

/// A to the power of B.
class CPow final : public CPower
{
    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        const double base = Decode(run, m_a);
        // A float A decides the format, then a float B; otherwise the result is Signed. Whole 2
        // and 10 give a signed 1024, while 2 with a float 0.5 gives about 1.414.
        PutNumber(result, std::pow(base, Decode(run, m_b)), m_a.IsFloat() ? m_a.format : m_b.FloatOrSigned());
        return true;
    }
};

/// The root of degree B of A.
class CSqrt final : public CPower
{
    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        constexpr double kLowestDegree = 1e-9;
        const double radicand = Decode(run, m_a);
        const double degree = Decode(run, m_b);
        // Degrees below the limit, negative ones included, return the radicand unchanged, which
        // also keeps 1 / degree from dividing by 0. A radicand of 27 with degree 3 gives 27 to the
        // power 1/3, about 3. The result is a float even for whole operands.
        PutNumber(result, degree < kLowestDegree ? radicand : std::pow(radicand, 1 / degree), NumberFormat::Float);
        return true;
    }
};

enum class AngleFunction : uint8_t { Sine, Cosine, Tangent, Cotangent };

/// A function of an angle.
class CTriangle final : public CValueUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_function = in.Code<AngleFunction>();
        m_inRadians = in.RawFlag();
        m_angle = Operand::Read(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_angle.AsParam());
    }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        const NumberFormat format = m_angle.FloatOrSigned();
        // The result takes the angle's format, so the fraction of a sine is kept only when the
        // angle is a Float.
        PutNumber(result, Apply(ReadNumber(run, m_angle.value, format) * (m_inRadians ? 1 : kRadiansPerDegree)),
                  format);
        return true;
    }

    double Apply(double angle) const
    {
        switch (m_function) {
        case AngleFunction::Sine: return std::sin(angle);
        case AngleFunction::Cosine: return std::cos(angle);
        case AngleFunction::Tangent: return std::tan(angle);
        // The standard library has no cotangent, so it is taken as the reciprocal of the tangent.
        case AngleFunction::Cotangent: return 1 / std::tan(angle);
        }
        return 0;
    }

    AngleFunction m_function = AngleFunction::Sine;
    bool m_inRadians = false;
    Operand m_angle;
};

/// The angle of a function's value: whole degrees, or radians as a float.
class CATriangle final : public CValueUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_function = in.Code<AngleFunction>();
        m_inRadians = in.RawFlag();
        m_argument = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override { return AnswerParam(number, value, m_argument); }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        // The record holds no format for the argument; its bits are read as a float. For the sine,
        // 0.5 gives about 0.5236 radians, put as 30 when degrees are wanted.
        const double angle = Apply(ReadNumber(run, m_argument, NumberFormat::Float));
        if (m_inRadians)
            PutNumber(result, angle, NumberFormat::Float);
        else
            PutNumber(result, angle / kRadiansPerDegree, NumberFormat::Signed);
        return true;
    }

    double Apply(double argument) const
    {
        switch (m_function) {
        // The arcsine and arccosine are defined for arguments from -1 to 1 only; the library
        // returns NaN outside that range.
        case AngleFunction::Sine: return std::asin(argument);
        case AngleFunction::Cosine: return std::acos(argument);
        case AngleFunction::Tangent: return std::atan(argument);
        // The angle lies between -90 and 90 degrees, so a cotangent of -1 gives -45 and not 135.
        case AngleFunction::Cotangent: return std::atan(1 / argument);
        }
        return 0;
    }

    AngleFunction m_function = AngleFunction::Sine;
    bool m_inRadians = false;
    LinkedInt m_argument;
};

} // namespace

// The unit types are local to this file, so this function is the way for the factory to learn of
// them.
void AddArithmeticParts(CUnitFactory& factory)
{
    factory.Add<CNot>(PanelCode::Not);
    factory.Add<CArith>(PanelCode::Arith);
    factory.Add<CAnd>(PanelCode::And);
    factory.Add<COr>(PanelCode::Or);
    factory.Add<CTriangle>(PanelCode::Triangle);
    factory.Add<CATriangle>(PanelCode::ATriangle);
    factory.Add<CPow>(PanelCode::Pow);
    factory.Add<CSqrt>(PanelCode::Sqrt);
}

} // namespace kestrum
