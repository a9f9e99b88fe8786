/*
 * Holds the value range of a trend's scale and changes it as decoded commands ask. The range
 * starts as the loaded one, which is kept aside for Reset, and the mark labels are worked out from
 * the current one. Apply doesn't look at which scale a command names, so choosing the scale is up
 * to its caller.
 */
#include "HmiExecute/parts/charts/trend/TrendScale.h"

#include "DriverApi/ComRequest.h"
#include "HmiExecute/core/RecordReader.h"
#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/charts/trend/TrendCommand.h"

namespace kestrum {

CTrendScale::CTrendScale(CRecordReader& in) : m_format(in.Code<NumberFormat>())
{
    const auto type = in.Code<DataType>();
    m_words = type == DataType::Word ? 1 : type == DataType::DWord ? 2 : 0;
    m_initial.low = FromBits(in.Raw().I32(), m_format);
    m_initial.high = FromBits(in.Raw().I32(), m_format);
    m_range = m_initial;
}

CTrendScale::Reading CTrendScale::ReadingAt(int word) const
{
    // One word can't hold a float.
    const NumberFormat format = m_words == 1 && m_format == NumberFormat::Float ? NumberFormat::Unsigned : m_format;
    return {word * sizeof(uint16_t), m_words * sizeof(uint16_t), format};
}

uint32_t CTrendScale::MarkValue(int mark, int marks) const
{
    // With a range of 0 to 100 and 5 marks, mark 0 gives 100 and mark 1 gives 75.
    return ToBits(m_range.low + (marks - 1 - mark) * (m_range.high - m_range.low) / (marks - 1), m_format);
}

double CTrendScale::AllowedFall(double wish) const
{
    const bool isUnsigned = m_format == NumberFormat::Hex || m_format == NumberFormat::Unsigned;
    // Keeps an unsigned lower limit from going below 0: from 20, a wish of 30 is cut to 20.
    return isUnsigned ? std::min(wish, m_range.low) : wish;
}

void CTrendScale::Apply(const TrendCommand& command, int marks)
{
    const double span = m_range.high - m_range.low;
    const auto move = [this](double high, double low) { m_range = {m_range.high + high, m_range.low + low}; };

    using enum TrendCommand::Verb;
    switch (command.verb) {
    case Forward: move(command.share * span, command.share * span); break;
    case Back: {
        // Both limits fall by the same allowed amount, so the span is kept.
        const double fall = AllowedFall(command.share * span);
        move(-fall, -fall);
        break;
    }
    case Narrow:
        // Stops once the span is down to the number of marks, or each side would move by 1 or
        // less.
        if (const double cut = (span - span / command.factor) / 2; span > marks && cut > 1)
            move(-cut, cut);
        break;
    case Widen: {
        // Only the lower side is held back: 20 to 120 widened by 2 becomes 0 to 170 when unsigned.
        const double gain = (span * command.factor - span) / 2;
        move(gain, -AllowedFall(gain));
        break;
    }
    case Reset: m_range = m_initial; break;
    case Show: m_isHidden = false; break;
    case Hide: m_isHidden = true; break;
    case None: break;
    }
}

} // namespace kestrum
