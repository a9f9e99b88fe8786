/*
 * Lays out a table whose records hold durations: their times are running sums, so Gather always
 * reads from the first record on, wherever the window begins. Prepare obeys the command, writes
 * the labels from the new start and span, and stores the table's address. It must run before
 * Window, Records and Gather, which all use that stored address.
 */
#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/charts/trend/TimeAxis.h"
#include "Platform/Numeric.h"

#include "HmiExecute/core/ByteReader.h"

namespace kestrum {

namespace {

/// A window in seconds on a table that begins at time 0.
class CTableAxis final : public CTimeAxis
{
public:
    explicit CTableAxis(const Setup& setup) : CTimeAxis(setup)
    {
        for (const TimeUnit& unit : kTimeUnits) {
            if (m_buffer.timeBits & unit.bit)
                m_units.push_back(unit.seconds);
        }
        // The span limits take the first and the last unit, so there must be one.
        if (m_units.empty())
            ThrowDamaged();
    }

private:
    bool Prepare(CRunContext& run, const TrendCommand& command) override
    {
        Apply(command);
        BuildLabels();
        m_buffer.start.stored = m_buffer.start(run);
        return true;
    }

    std::vector<double> Window() const override { return {m_start, m_span, double(m_buffer.start.stored)}; }

    RecordSpan Records() const override
    {
        // The second address is that of the last record itself: ten records of 3 words from 100 on
        // give 100 and 127.
        const int64_t first = m_buffer.start.stored;
        return {first, first + (int64_t{m_buffer.capacity} - 1) * RecordWords(), RecordWords()};
    }

    int64_t RecordWords() const { return m_buffer.valueWords + std::ssize(m_units); }

    std::vector<TrendSample> Gather(CRunContext& run, const Rect& plot) override
    {
        const NumberRange window{.high = std::trunc(m_start + m_span), .low = std::trunc(m_start)};
        const auto place = [&](double time) { return PixelOf(time, window, plot.left, plot.right); };
        const int64_t recordWords = RecordWords();
        const int64_t first = m_buffer.start.stored;

        std::vector<TrendSample> samples{{place(0)}};
        std::optional<TrendSample> beforeWindow;
        double time = 0;
        // The time tested is that of the record before, so the first one past the window is still
        // taken: for 0 to 60 with records every 25 seconds, 75 is the last.
        for (uint32_t index = 0; index < m_buffer.capacity && time < m_start + m_span + 0.5; ++index) {
            const CHmiDigital& record = m_buffer.Read(run, first + index * recordWords);
            const double duration = DurationOf(record);
            if (duration == 0)
                break;
            time += duration;
            // Only the latest record up to the start is held back, and it is added once a later
            // one follows, so that the line enters from the left.
            if (time <= m_start) {
                beforeWindow = m_buffer.Sample(place(time));
                continue;
            }
            if (beforeWindow)
                samples.push_back(*std::exchange(beforeWindow, std::nullopt));
            samples.push_back(m_buffer.Sample(place(time)));
        }
        return samples;
    }

    double DurationOf(const CHmiDigital& record) const
    {
        int64_t seconds = 0;
        // With units of 60 and 1 seconds, words of 2 and 30 give 150.
        for (int index = 0; index < std::ssize(m_units); ++index)
            seconds += m_buffer.TimeWord(record, index) * m_units[index];
        return static_cast<double>(seconds);
    }

    // A span above this keeps neighbouring labels more than one smallest unit apart.
    double SmallestSpan() const { return static_cast<double>(LabelCount() * m_units.back()); }

    double LargestSpan() const
    {
        constexpr int kMostYears = 20;
        const int64_t unit = m_units.front();
        // One second less than 100 of the unit, so that its field doesn't wrap: 60 gives 5999, or
        // 99:59.
        return static_cast<double>(unit * (unit == kTimeUnits.front().seconds ? kMostYears : kFieldLimit) - 1);
    }

    void Apply(const TrendCommand& command)
    {
        using enum TrendCommand::Verb;
        switch (command.verb) {
        // Stops at time 0: from 10, a step of 30 takes off just 10.
        case Back: m_start -= std::min(command.share * m_span, m_start); break;
        case Forward: m_start += command.share * m_span; break;
        case Narrow:
            if (const double span = m_span / command.factor; span > SmallestSpan())
                Zoom(span);
            break;
        case Widen: {
            const double wish = m_span * command.factor;
            // Too wide a wish is cut to the limit for a large command and dropped for others: with
            // a limit of 5999, doubling 4000 gives 5999 or leaves 4000.
            if (m_span < LargestSpan() && (command.isLarge || wish <= LargestSpan()))
                Zoom(std::min(wish, LargestSpan()));
            break;
        }
        case Reset:
            m_span = m_initialSpan;
            m_start = 0;
            break;
        default: break;
        }
    }

    void Zoom(double span)
    {
        m_start = std::max(m_start + (span - m_span) / 2, 0.0);
        m_span = span;
    }

    void BuildLabels()
    {
        for (int index = 0; index < LabelCount(); ++index) {
            QByteArray& label = m_labels[index];
            label.clear();
            // A single label shows the span itself, as the spacing below would divide by zero.
            if (LabelCount() == 1)
                return AppendField(label, SaturatingCast<int64_t>(m_span));
            // The labels run from the window's start to its end: 120 seconds over five are 30
            // apart, and 90 reads 01:30 in units of 60 and 1.
            auto rest = SaturatingCast<int64_t>(m_start + index * m_span / (LabelCount() - 1));
            for (const int64_t unit : m_units) {
                AppendField(label, rest / unit % kFieldLimit);
                rest %= unit;
            }
        }
    }

    static constexpr int kFieldLimit = 100; ///< A label has two digits for each unit.

    std::vector<int64_t> m_units; ///< The seconds of each time word, the largest first.
    double m_start = 0;
};

} // namespace

std::unique_ptr<CTimeAxis> CreateTableAxis(const CTimeAxis::Setup& setup)
{
    return std::make_unique<CTableAxis>(setup);
}

} // namespace kestrum
