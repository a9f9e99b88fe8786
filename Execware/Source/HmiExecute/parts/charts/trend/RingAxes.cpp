#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/charts/trend/TimeAxis.h"
#include "HmiExecute/parts/kit/SlotRing.h"
#include "Platform/Numeric.h"

#include <QDateTime>

#include <tuple>

namespace kestrum {

namespace {

int FromBcd(uint16_t word)
{
    return (word >> 12) * 1000 + (word >> 8 & 0xF) * 100 + (word >> 4 & 0xF) * 10 + (word & 0xF);
}

int64_t Whole(double number)
{
    return SaturatingCast<int64_t>(number);
}

/// A window on a ring of samples with time stamps. Records are numbered from 1, the oldest, to m_count, the newest.
///
/// Times are seconds of the wall clock as it was stamped, without a zone, so a label shows what its record says.
class CRingAxis : public CTimeAxis
{
public:
    explicit CRingAxis(const Setup& setup)
        : CTimeAxis(setup), m_ring{m_buffer.start.stored, SaturatingCast(m_buffer.capacity + 1.0),
                                   m_buffer.valueWords + static_cast<int>(kTimeUnits.size())}
    {}

protected:
    /// Moves m_end or changes the span; the command is one of the four that do.
    virtual void Move(CRunContext& run, const TrendCommand& command) = 0;

    const CHmiDigital& Read(CRunContext& run, int64_t number) const { return m_buffer.Read(run, AddressOf(number)); }

    /// Nothing when the record can't be had.
    std::optional<int64_t> TimeOf(const CHmiDigital& record) const
    {
        if (record.IsEmpty())
            return {};
        const auto field = [&](int index) { return FromBcd(m_buffer.TimeWord(record, index)); };
        const int64_t days = QDate(1970, 1, 1).daysTo(QDate(field(0), field(1), field(2)));
        return ((days * 24 + field(3)) * 60 + field(4)) * 60 + field(5);
    }

    /// From a label at that time on, the labels share out the span evenly.
    void ExtendLabels(int from, int64_t time)
    {
        for (int index = from; index < LabelCount(); ++index)
            SetLabel(index, time + Whole((index - from) * m_span / (LabelCount() - 1) + 0.5));
    }

    void SetLabel(int index, int64_t seconds)
    {
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        const QDate date = stamp.date();
        const QTime time = stamp.time();
        const std::array fields{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
        m_labels[index].clear();
        for (size_t unit = 0; unit < fields.size(); ++unit) {
            if (m_buffer.timeBits & kTimeUnits[unit].bit)
                AppendField(m_labels[index], fields[unit]);
        }
    }

    /// The signed steps for scrolling a window of that extent. Where it makes less than one, pressing again adds up.
    int64_t ScrollSteps(const TrendCommand& command, double extent)
    {
        const bool isBack = command.verb == TrendCommand::Verb::Back;
        const int64_t steps = Whole(command.share * extent * (isBack ? 1 / m_scrollFactor : m_scrollFactor));
        if (steps != 0)
            m_scrollFactor = 1;
        else
            m_scrollFactor *= isBack ? 1 / command.factor : command.factor;
        return isBack ? -steps : steps;
    }

    /// The span after narrowing or widening; nothing when it would be out of bounds.
    std::optional<double> ZoomedSpan(const TrendCommand& command) const
    {
        constexpr double kYear = 31536000;
        const bool narrows = command.verb == TrendCommand::Verb::Narrow;
        const double span = narrows ? m_span / command.factor : m_span * command.factor;
        return (narrows ? span > 1 : span < kYear) ? std::optional(span) : std::nullopt;
    }

    static bool Scrolls(const TrendCommand& command)
    {
        return command.verb == TrendCommand::Verb::Back || command.verb == TrendCommand::Verb::Forward;
    }

    /// Where the record lies among the slots of the ring.
    int64_t SlotOf(int64_t number) const { return (AddressOf(number) - m_ring.First()) / m_ring.slotLength; }
    int64_t Slots() const { return m_ring.count; }

    int64_t m_count = 0;
    int64_t m_end = 0; ///< The window's last record.

private:
    bool Prepare(CRunContext& run, const TrendCommand& command) final
    {
        if (!FindRecords(run))
            return false;

        if (command.verb == TrendCommand::Verb::Reset) {
            m_span = m_initialSpan;
            m_pinnedEnd.reset();
        }
        // The record at which the window was left keeps its address, not its number, as the ring turns.
        m_end = m_pinnedEnd ? std::clamp<int64_t>(NumberOf(*m_pinnedEnd), 1, m_count) : m_count;
        if (command.verb != TrendCommand::Verb::Reset && command.verb != TrendCommand::Verb::None)
            Move(run, command);
        m_pinnedEnd = m_end < m_count ? std::optional(AddressOf(m_end)) : std::nullopt;
        return true;
    }

    std::vector<double> Window() const final
    {
        return {static_cast<double>(m_buffer.newest.stored), static_cast<double>(m_buffer.oldest.stored),
                static_cast<double>(m_end), m_span};
    }

    RecordSpan Records() const final { return {m_ring.First(), m_ring.Last(), m_ring.slotLength}; }

    /// False when there are none.
    bool FindRecords(CRunContext& run)
    {
        for (LinkedInt* end : {&m_buffer.newest, &m_buffer.oldest})
            end->stored = end->link.Get<int32_t>(run).value_or(m_ring.base);
        if (!m_ring.IsValidPosition(m_buffer.newest.stored) || !m_ring.IsValidPosition(m_buffer.oldest.stored))
            return false;
        m_count = NumberOf(m_buffer.newest.stored);
        return m_count > 0;
    }

    int64_t AddressOf(int64_t number) const { return m_ring.Stepped(m_buffer.oldest.stored, number); }
    int64_t NumberOf(int64_t address) const { return m_ring.Distance(m_buffer.oldest.stored, address); }

    const SlotRing m_ring;
    std::optional<int64_t> m_pinnedEnd; ///< Nothing while the window follows the newest record.
    double m_scrollFactor = 1;
};

/// Spaces the records evenly.
class CPeriodAxis final : public CRingAxis
{
public:
    CPeriodAxis(const Setup& setup, uint32_t period) : CRingAxis(setup), m_period(std::max(period, 1U)) {}

private:
    int64_t WindowRecords() const { return std::max<int64_t>(Whole(m_span / m_period + 0.999999), 1); }
    int64_t FirstRecord() const { return std::max<int64_t>(m_end - (WindowRecords() - 1), 1); }

    void Move(CRunContext&, const TrendCommand& command) override
    {
        const auto records = static_cast<double>(WindowRecords());
        if (Scrolls(command)) {
            m_end += ScrollSteps(command, records);
        } else if (const auto span = ZoomedSpan(command)) {
            const double growth = command.verb == TrendCommand::Verb::Narrow ? 1 / command.factor : command.factor;
            m_end += Whole(records * (growth - 1) / 2);
            m_span = *span;
        }
        // The window stays full as long as there are records for it.
        m_end = std::min(std::max(m_end, WindowRecords()), m_count);
    }

    std::vector<TrendSample> Gather(CRunContext& run, const Rect& plot) override
    {
        const int64_t first = FirstRecord();
        const int64_t intervals = WindowRecords() - 1;
        BuildLabels(run, first, intervals);

        std::vector<TrendSample> samples;
        samples.reserve(static_cast<size_t>(std::min(intervals + 1, m_count)));
        for (int64_t index = 0; index <= intervals && first + index <= m_count; ++index) {
            if (!Read(run, first + index).IsEmpty())
                samples.push_back(m_buffer.Sample(PlaceOf(plot, index, intervals)));
        }
        return samples;
    }

    std::optional<std::vector<Column>> GatherColumns(CRunContext& run, const Rect& plot) override
    {
        const int64_t first = FirstRecord();
        const int64_t intervals = WindowRecords() - 1;
        BuildLabels(run, first, intervals);

        const int64_t records = std::min(intervals, m_count - first) + 1;
        // Which records share a column depends only on the plot, the window's length and how many records it has.
        const auto shapesOf = std::tuple(plot, intervals, records);
        if (m_shapesOf != shapesOf) {
            m_shapes = ColumnShapes(plot, intervals, records);
            m_shapesOf = shapesOf;
        }
        // The slots of the records follow that of the first round the ring.
        const int64_t firstSlot = SlotOf(first);
        std::vector<Column> columns(m_shapes.size());
        for (size_t index = 0; index < columns.size(); ++index) {
            const Column& shape = m_shapes[index];
            const int64_t slot = firstSlot + shape.place;
            columns[index] = {shape.x, slot < Slots() ? slot : slot - Slots(), shape.count};
        }
        return columns;
    }

    /// The columns of a window's records, each with the index of its first record in the window in place of a slot.
    static std::vector<Column> ColumnShapes(const Rect& plot, int64_t intervals, int64_t records)
    {
        // The places are in order, so each column ends where the first record of another place lies. That record is
        // near where the spacing puts it, and is found from there.
        std::vector<Column> columns;
        columns.reserve(static_cast<size_t>(std::clamp<int64_t>(plot.Width() + 1, 1, records)));
        for (int64_t index = 0; index < records;) {
            const int x = PlaceOf(plot, index, intervals);
            int64_t next = index + 1;
            if (intervals > 0 && plot.Width() > 0) {
                const double guess = std::ceil((static_cast<double>(x) - plot.left + 0.5)
                                               * static_cast<double>(intervals) / plot.Width());
                next = std::clamp(static_cast<int64_t>(std::clamp(guess, 0.0, static_cast<double>(records))), index + 1,
                                  records);
            }
            while (next > index + 1 && PlaceOf(plot, next - 1, intervals) != x)
                --next;
            while (next < records && PlaceOf(plot, next, intervals) == x)
                ++next;
            columns.push_back({x, index, next - index});
            index = next;
        }
        return columns;
    }

    static int PlaceOf(const Rect& plot, int64_t index, int64_t intervals)
    {
        const double offset = intervals ? static_cast<double>(plot.Width() * index) / intervals + 0.5 : 0;
        return PlotPixel(plot.left + std::trunc(offset));
    }

    void BuildLabels(CRunContext& run, int64_t first, int64_t intervals)
    {
        if (LabelCount() < 2)
            return;
        std::optional<int64_t> time;
        for (int index = 0; index < LabelCount(); ++index) {
            const int64_t number = first + intervals * index / (LabelCount() - 1);
            if (time && number > m_count)
                return ExtendLabels(index - 1, *time);
            time = TimeOf(Read(run, number));
            if (!time)
                return;
            SetLabel(index, *time);
        }
    }

    const uint32_t m_period;
    /// The columns of the last window gathered in columns, and the plot, intervals and records that they are of.
    std::vector<Column> m_shapes;
    std::optional<std::tuple<Rect, int64_t, int64_t>> m_shapesOf;
};

/// Spaces the records by their time stamps.
class CTriggerAxis final : public CRingAxis
{
public:
    using CRingAxis::CRingAxis;

private:
    void Move(CRunContext& run, const TrendCommand& command) override
    {
        using enum TrendCommand::Verb;
        if (Scrolls(command)) {
            const int64_t seconds = ScrollSteps(command, m_span);
            if (seconds == 0)
                return;
            m_start += seconds;
        } else if (const auto span = ZoomedSpan(command)) {
            m_start += Whole((*span - m_span) / 2);
            m_span = *span;
        } else {
            return;
        }

        const int64_t end = m_start + Whole(m_span);
        const bool isBack = command.verb == Back || command.verb == Narrow;
        for (; m_end != (isBack ? 1 : m_count); m_end += isBack ? -1 : 1) {
            const auto time = TimeOf(Read(run, m_end));
            if (!time || (isBack ? *time < end : *time > end))
                break;
        }
    }

    std::vector<TrendSample> Gather(CRunContext& run, const Rect& plot) override
    {
        const auto endTime = TimeOf(Read(run, m_end));
        if (!endTime || m_span <= 0)
            return {};
        m_start = *endTime - Whole(m_span + 0.5);

        // The records next to the window count too, so that the line enters and leaves the plot at its edges.
        int64_t number = m_end;
        for (;; --number) {
            const auto time = TimeOf(Read(run, number));
            if (!time || *time < m_start)
                break;
            if (number == 1) {
                m_start = *time;
                break;
            }
        }

        std::vector<TrendSample> samples;
        for (double seconds = 0; number <= m_count && seconds <= m_span; ++number) {
            if (const auto time = TimeOf(Read(run, number))) {
                seconds = static_cast<double>(*time - m_start);
                samples.push_back(m_buffer.Sample(PixelOf(seconds, {.high = m_span}, plot.left, plot.right)));
            }
        }
        if (LabelCount() >= 2)
            ExtendLabels(0, m_start);
        return samples;
    }

    int64_t m_start = 0;
};

} // namespace

std::unique_ptr<CTimeAxis> CreatePeriodAxis(const CTimeAxis::Setup& setup, uint32_t period)
{
    return std::make_unique<CPeriodAxis>(setup, period);
}

std::unique_ptr<CTimeAxis> CreateTriggerAxis(const CTimeAxis::Setup& setup)
{
    return std::make_unique<CTriggerAxis>(setup);
}

} // namespace kestrum
