/*
 * Turns numbers from links or stored fields into answers for other parts: comparisons, limit
 * checks, range mappings, variables and edge counts. The parts that only derive a result do so in
 * Compute, from operands read afresh on each call; those that hold a number or write one elsewhere
 * work in Execute. A stored number is 32 raw bits, and the part's format decides how they become a
 * double. LoadFields takes the fields in the order of the record, so swapping two reads would
 * misplace what follows.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/LinearScale.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/kit/ValueUnit.h"

namespace kestrum {

namespace {

/// Compares two numbers.
class CCompare final : public CValueUnit
{
    enum class Relation : uint8_t { Greater, Equal, Less, GreaterOrEqual, LessOrEqual, NotEqual };

    void LoadFields(CRecordReader& in) override
    {
        m_relation = in.Code<Relation>();
        m_format = in.Code<NumberFormat>();
        m_a = in.I32();
        m_b = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        value.Clear();
        return AnswerParam(number, value, m_a, m_b);
    }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        const double a = ReadNumberBits(run, m_a, m_format);
        // Without an answer from Holds the result keeps what it had, and the call still returns
        // true.
        if (const std::optional<bool> holds = Holds(a, ReadNumberBits(run, m_b, m_format)))
            result.SetBool(*holds);
        return true;
    }

    /// A word of the slot against a number that the walk leaves alone, such as a constant or a loop's value.
    bool AddSlotTests(CRunContext& run, const SlotWalk& walk, std::vector<SlotTest>& tests) const override
    {
        // The left operand qualifies only when it is linked to the output of a unit that can name
        // its slot word.
        const LinkTarget* left = m_a.link.Target();
        const std::optional<SlotWord> word =
            left && left->kind == LinkKind::Output ? left->unit->AsSlotWord(run, walk) : std::nullopt;
        const LinkTarget* right = m_b.link.Target();
        // The right number may have no link, or a link to a parameter of a unit other than the
        // walker. Anything else could change from slot to slot, while b is read just once below.
        if (!word || (right && (right->kind != LinkKind::Parameter || right->unit == &walk.walker)))
            return false;
        const double b = ReadNumberBits(run, m_b, m_format);
        // The test keeps a copy of b and a pointer to this part, so it holds only while b stays
        // the same and must not outlive the part.
        tests.push_back({*word, [this, b](uint16_t bits) {
                             // As the read gives the word to the operand.
                             CHmiDigital value;
                             value.SetWord(bits);
                             // For a float the word is taken as bits, not as a count: word 1
                             // becomes a minute fraction, not 1.0.
                             const double a = m_format == NumberFormat::Float ? FromBits(value.GetLong(), m_format)
                                                                              : FromValue(value, m_format);
                             return Holds(a, b).value_or(false);
                         }});
        return true;
    }

    // Equality allows a gap of kTiny, so that rounding in the doubles does not part equal numbers,
    // while the ordering relations compare exactly. With half of kTiny between a and b, Equal
    // holds and so does either Greater or Less. An unlisted relation gives an empty answer, which
    // each caller handles for itself.
    std::optional<bool> Holds(double a, double b) const
    {
        switch (m_relation) {
        case Relation::Greater: return a > b;
        case Relation::Equal: return std::abs(a - b) <= kTiny;
        case Relation::Less: return a < b;
        case Relation::GreaterOrEqual: return a >= b;
        case Relation::LessOrEqual: return a <= b;
        case Relation::NotEqual: return std::abs(a - b) >= kTiny;
        }
        return {};
    }

    Relation m_relation = Relation::Equal;
    NumberFormat m_format = NumberFormat::Signed;
    LinkedInt m_a;
    LinkedInt m_b;
};

/// Tells whether a number keeps within its limits.
class CCheckData final : public CValueUnit
{
    // The value is read even when isOn is false, but then has no say in the result.
    struct Limit
    {
        bool isOn = false;
        LinkedInt value;
    };

    void LoadFields(CRecordReader& in) override
    {
        m_format = FromDoubleWordFormat(in.Code<NumberFormat>());
        m_value = in.I32();
        // Braces evaluate their entries from left to right, so the flag is sure to be read before
        // its number; function arguments would not promise that.
        m_upper = {in.RawFlag(), in.I32()};
        m_lower = {in.RawFlag(), in.I32()};
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_value, m_upper.value, m_lower.value);
    }

    bool Compute(CRunContext& run, CHmiDigital& result) override
    {
        // Without a known format the bits cannot be read as a number, so there is no result.
        if (!IsKnown(m_format))
            return false;
        const double value = ReadNumberBits(run, m_value, m_format);
        const double upper = ReadNumber(run, m_upper.value, m_format);
        const double lower = ReadNumber(run, m_lower.value, m_format);
        // Both limits are inclusive, and one that is off lets everything through on its side. With
        // limits 10 and 100, the value 100 passes because 100 < 100 is false, and 101 fails.
        result.SetBool(!(m_upper.isOn && upper < value) && !(m_lower.isOn && lower > value));
        return true;
    }

    NumberFormat m_format = NumberFormat::Signed;
    LinkedInt m_value;
    Limit m_upper;
    Limit m_lower;
};

/// Maps a number, clamped to its source range, onto a target range.
class CConvert : public CValueUnit
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        m_scale.valueType = in.Code<NumberFormat>();
        m_scale.first = LinkedRange::Read(in);
        m_source = in.I32();
        m_targetFormat = in.Code<NumberFormat>();
        m_scale.second = LinkedRange::Read(in);
    }

    // Stored bits are decoded by the side they belong to: parameters 0 to 2 in the source type, 3
    // and 4 in the target format. No link is followed here.
    bool GetParam(int number, CHmiDigital& value) const override
    {
        const auto source = [this](const LinkedInt& field) { return NumberValue(field.stored, m_scale.valueType); };
        const auto target = [this](const LinkedInt& field) { return NumberValue(field.stored, m_targetFormat); };
        value.Clear();
        return AnswerParam(number, value, source(m_source), source(m_scale.first.low), source(m_scale.first.high),
                           target(m_scale.second.low), target(m_scale.second.high));
    }

    // Final, so that a derived conversion replaces just Map and the target format is applied here
    // for both. An empty mapping leaves the result alone and returns false.
    bool Compute(CRunContext& run, CHmiDigital& result) final
    {
        const std::optional<double> mapped = Map(run);
        if (mapped)
            PutNumber(result, *mapped, m_targetFormat);
        return mapped.has_value();
    }

    virtual std::optional<double> Map(CRunContext& run) const
    {
        return m_scale.ToDisplay(run, ReadNumber(run, m_source, m_scale.valueType), m_targetFormat);
    }

    LinearScale m_scale;
    LinkedInt m_source;
    NumberFormat m_targetFormat = NumberFormat::Signed;
};

/// Maps a number without clamping it, from a source range that a percentage narrows or widens at both ends.
class CConvertEx final : public CConvert
{
    void LoadFields(CRecordReader& in) override
    {
        CConvert::LoadFields(in);
        m_percent = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        // The base answers parameters 0 to 4, so number 5 becomes the first entry of the short
        // list here. Asking the base first also clears the value.
        constexpr int kPercentParam = 5;
        return CConvert::GetParam(number, value) || AnswerParam(number - kPercentParam, value, m_percent);
    }

    std::optional<double> Map(CRunContext& run) const override
    {
        const double x = ReadNumberBits(run, m_source, m_scale.valueType);
        const NumberRange from = NumberRange::Of(run, m_scale.first, m_scale.valueType);
        const NumberRange to{ReadNumber(run, m_scale.second.high, m_targetFormat),
                             ReadNumberBits(run, m_scale.second.low, m_targetFormat)};
        // The inset moves both ends inward above 100 percent and outward below it. For a source of
        // 0 to 100, 110 percent gives an inset of 10 and a range of 10 to 90; 90 percent gives -10
        // and a range of -10 to 110. At 150 percent both ends meet at 50.
        const double inset = (from.high - from.low) * (m_percent(run) - 100.0) / 100;
        return MapLinearly(x, {from.high - inset, from.low + inset}, to);
    }

    LinkedInt m_percent;
};

/// A variable: holds one number, which its link or an assignment changes.
class CDataValue final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand = in.I32(); }

    // An assigned number waits in the stored field for the next Execute; parameters other than 0
    // are ignored.
    void SetParam(int32_t value, int number) override
    {
        if (number == 0)
            m_operand.stored = value;
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // The number read goes back into the field that SetParam writes, so one field carries it
        // from run to run.
        m_operand.stored = m_operand(run);
        if (result)
            result->SetLong(m_operand.stored);
        return true;
    }
};

/// Writes a number into a parameter of another part.
class CDataAssign final : public CActUnit
{
    enum class Width : uint8_t { Byte, Word, DWord, String };

    void LoadFields(CRecordReader& in) override
    {
        m_width = in.Code<Width>();
        m_isSigned = in.Code<NumberFormat>() == NumberFormat::Signed;
        const uint8_t stringLength = in.Raw().U8();
        // Reads one constant in the record's width. It relies on m_width and m_isSigned, which
        // therefore have to be loaded first. The length byte is read for every width but used for
        // strings alone.
        const auto stored = [&] {
            CHmiDigital value;
            if (m_width == Width::Byte)
                value.SetByte(in.Raw().U8());
            else if (m_width == Width::Word)
                value.SetWord(in.Raw().U16());
            else if (m_width == Width::DWord)
                value.SetDWord(in.Raw().U32());
            else if (m_width == Width::String)
                value.SetBuffer(in.Raw().Bytes(stringLength));
            // Narrowed gives 0 for a string, so the stored number is taken from the buffer
            // directly.
            return m_width == Width::String ? value.GetLong() : Narrowed(value);
        };
        // The record holds a constant ahead of the target's link too. It is dropped, but has to be
        // read to bring the reader to the link.
        stored();
        m_target = in.Link();
        m_source = {stored(), in.Link()};
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital*) override
    {
        CHmiDigital linked;
        // A linked number is narrowed on each run; the stored one was already narrowed, or taken
        // from its string, at load.
        m_target.SetValue(m_source.link.GetValue(run, linked) ? Narrowed(linked) : m_source.stored);
        return true;
    }

    // Cuts a number to the width and then extends it by sign or with zeros. The byte 0xFF becomes
    // -1 when signed and 255 otherwise.
    int32_t Narrowed(const CHmiDigital& value) const
    {
        switch (m_width) {
        case Width::Byte: return m_isSigned ? int32_t{value.GetChar()} : value.GetByte();
        case Width::Word: return m_isSigned ? int32_t{value.GetShort()} : value.GetWord();
        case Width::DWord: return m_isSigned ? value.GetInt() : value.GetLong();
        default: return 0;
        }
    }

    Width m_width = Width::Byte;
    bool m_isSigned = true;
    CUnitLink m_target;
    LinkedInt m_source;
};

/// Counts rising edges, and turns on at the preset until it is reset.
class CCounter final : public CHmiUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_signal = in.Flag();
        m_reset = in.Flag();
        m_preset = in.U16();
        in.Raw().Skip(sizeof(uint16_t) + sizeof(uint8_t)); // the editor's preview of count and output
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        // Parameters 3 and 4 give the running count and output, not fields of the record.
        return AnswerParam(number, value, int{m_signal.stored}, m_reset, m_preset, m_count, m_output);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        const bool signal = m_signal(run);
        const bool reset = m_reset(run);
        const int preset = m_preset(run);
        // The last signal is updated on every run, even during a reset, so a signal that rises
        // under reset and stays on is not counted afterwards. A signal already on at the first run
        // counts as an edge.
        const bool rises = !std::exchange(m_lastSignal, signal) && signal;
        // Reset comes first and so wins over an edge in the same run.
        if (reset) {
            m_count = 0;
            m_output = false;
        } else if (rises && ++m_count >= preset) {
            // The count starts over while the output stays on. With a preset of 3, the third edge
            // sets the output and a count of 0; the fourth makes the count 1 and leaves the output
            // on.
            m_count = 0;
            m_output = true;
        }
        if (result)
            result->SetBool(m_output);
        return true;
    }

    LinkedFlag m_signal;
    LinkedFlag m_reset;
    LinkedInt m_preset;
    int m_count = 0;
    bool m_output = false;
    bool m_lastSignal = false;
};

} // namespace

// The classes above have internal linkage, so other files get at them through the codes registered
// here.
void AddValueParts(CUnitFactory& factory)
{
    factory.Add<CCheckData>(PanelCode::CheckData);
    factory.Add<CCompare>(PanelCode::Compare);
    factory.Add<CDataValue>(PanelCode::DataValue);
    factory.Add<CConvert>(PanelCode::Convert);
    factory.Add<CCounter>(PanelCode::Counter);
    factory.Add<CDataAssign>(PanelCode::DataAssign);
    factory.Add<CConvertEx>(PanelCode::ConvertEx);
}

} // namespace kestrum
