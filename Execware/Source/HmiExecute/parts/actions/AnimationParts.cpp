#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

constexpr Milliseconds kTenthOfSecond(100);

/// Moves a point along a path of timed, straight steps; other parts link their position to it.
class CMoveAnimal final : public CHmiUnit
{
    struct Step
    {
        QPoint way;
        uint32_t tenths = 0;
    };

    void LoadFields(CRecordReader& in) override
    {
        m_point = {in.Raw().U16(), in.Raw().U16()};
        m_run = in.Flag();
        m_reset = in.Flag();
        m_loops = in.RawFlag();
        m_step = in.Raw().U16();
        const int points = in.Raw().U16();
        m_start = {in.RawCoordinate(), in.RawCoordinate()};
        for (int point = 1; point < points; ++point)
            m_steps.push_back({{in.RawCoordinate(), in.RawCoordinate()}, in.Raw().U32()});
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_point.x(), m_point.y(), m_run, m_reset, m_step);
    }

    void Offset(int dx, int dy) override
    {
        for (QPoint* point : {&m_start, &m_base, &m_point})
            *point = {Rect::Sum(point->x(), dx), Rect::Sum(point->y(), dy)};
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital*) override
    {
        const bool runs = m_run(run);
        const bool resets = m_reset(run);
        const Milliseconds now = run.Clock().Elapsed();
        if (std::exchange(m_isFirstPass, false) || resets) {
            Restart(now);
            return true;
        }

        const bool wasRunning = std::exchange(m_run.stored, runs);
        if (runs && !wasRunning)
            m_since = now;
        else if (!runs && wasRunning)
            m_beforePause += now - m_since;
        if (runs)
            Advance(now);
        return true;
    }

    void Advance(Milliseconds now)
    {
        if (m_step >= m_steps.size()) {
            m_point = m_base;
            if (m_loops)
                Restart(now);
            return;
        }
        const Step& step = m_steps[m_step];
        const auto share = [&](int way) {
            return step.tenths ? static_cast<int>(m_elapsedTenths * way / step.tenths) : 0;
        };
        m_point = m_base + QPoint(share(step.way.x()), share(step.way.y()));
        m_elapsedTenths = (now - m_since + m_beforePause + kTenthOfSecond - Milliseconds(1)) / kTenthOfSecond;
        if (m_elapsedTenths >= step.tenths)
            BeginStep(m_step + 1, m_base + step.way, now);
    }

    void Restart(Milliseconds now)
    {
        m_point = m_start;
        BeginStep(0, m_start, now);
    }

    void BeginStep(size_t step, QPoint base, Milliseconds now)
    {
        m_step = step;
        m_base = base;
        m_since = now;
        m_beforePause = {};
        m_elapsedTenths = 0;
    }

    LinkedFlag m_run; ///< Stores whether the point is under way.
    LinkedFlag m_reset;
    bool m_loops = false;
    QPoint m_start;
    std::vector<Step> m_steps;

    bool m_isFirstPass = true;
    QPoint m_point;
    size_t m_step = 0;
    QPoint m_base; ///< Where the step began.
    Milliseconds m_since{};
    Milliseconds m_beforePause{};
    int64_t m_elapsedTenths = 0;
};

/// Gives the values of a range or a list in turn: all of them in one period, or without a period one at each
/// evaluation.
class CValueSequence : public CActUnit
{
protected:
    void LoadControls(CRecordReader& in)
    {
        m_run = in.Flag();
        m_reset = in.Flag();
        m_loops = in.RawFlag();
    }

    void LoadValues(CRecordReader& in)
    {
        constexpr int kRangeMode = 1;
        if (in.Raw().U8() != kRangeMode) {
            m_values.resize(in.Raw().U8());
            std::ranges::generate(m_values, [&] { return in.Raw().U16(); });
            return;
        }
        const int start = in.Raw().U16();
        const int end = in.Raw().U16();
        for (int index = 0; index <= std::abs(end - start); ++index)
            m_values.push_back(start < end ? start + index : start - index);
    }

    virtual Milliseconds Period(CRunContext& run) const = 0;

    /// Whether a reset shows the first value at once, even while the sequence stands still.
    virtual bool RewindsAtOnce() const = 0;

    LinkedFlag m_run;
    LinkedFlag m_reset;
    bool m_loops = false;
    bool m_turnsBack = false;

private:
    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) final
    {
        const Milliseconds now = run.Clock().Elapsed();
        if (!m_since)
            m_since = now;
        if (!result || m_values.empty())
            return true;

        const bool runs = m_run(run);
        const bool resets = m_reset(run);
        const Milliseconds period = Period(run);
        const bool isTimed = period.count() > 0;
        if (resets && (runs || RewindsAtOnce())) {
            m_since = now;
            m_isForward = true;
            if (!isTimed || RewindsAtOnce())
                m_index = 0;
        } else if (runs && isTimed) {
            FollowTime(now, period);
        } else if (runs) {
            StepOnce();
        }
        result->SetLong(m_values[m_index]);
        return true;
    }

    void StepOnce()
    {
        const int64_t last = std::ssize(m_values) - 1;
        if (m_loops && m_index == (m_isForward ? last : 0)) {
            if (!m_turnsBack) {
                m_index = 0;
                return;
            }
            m_isForward = !m_isForward;
        }
        m_index = std::clamp<int64_t>(m_index + (m_isForward ? 1 : -1), 0, last);
    }

    void FollowTime(Milliseconds now, Milliseconds period)
    {
        if (m_loops)
            *m_since += (now - *m_since) / period * period;
        const Milliseconds elapsed = std::min(now - *m_since, period);
        const int64_t last = std::ssize(m_values) - 1;
        if (!m_turnsBack)
            m_index = std::min<int64_t>(elapsed * (last + 1) / period, last);
        else if (elapsed > period / 2)
            m_index = last - (2 * elapsed - period) * last / period;
        else
            m_index = 2 * last * elapsed / period;
    }

    std::vector<uint16_t> m_values;
    int64_t m_index = 0;
    bool m_isForward = true;
    std::optional<Milliseconds> m_since;
};

/// A sequence with a fixed period in tenths of a second.
class CRotateAnimal final : public CValueSequence
{
    void LoadFields(CRecordReader& in) override
    {
        LoadControls(in);
        m_turnsBack = m_loops && !in.RawFlag();
        m_period = in.Raw().I32() * kTenthOfSecond;
        LoadValues(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override { return AnswerParam(number, value, m_run, m_reset); }
    Milliseconds Period(CRunContext&) const override { return m_period; }
    bool RewindsAtOnce() const override { return false; }

    Milliseconds m_period{};
};

/// A sequence whose period, in milliseconds, may follow a link.
class CRotateAnimalEx final : public CValueSequence
{
    void LoadFields(CRecordReader& in) override
    {
        LoadControls(in);
        m_turnsBack = in.RawFlag();
        m_period = in.I32();
        LoadValues(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_run, m_reset, m_period);
    }

    Milliseconds Period(CRunContext& run) const override { return Milliseconds(m_period(run)); }
    bool RewindsAtOnce() const override { return true; }

    LinkedInt m_period;
};

} // namespace

void AddAnimationParts(CUnitFactory& factory)
{
    factory.Add<CMoveAnimal>(PanelCode::MoveAnimal);
    factory.Add<CRotateAnimal>(PanelCode::RotateAnimal);
    factory.Add<CRotateAnimalEx>(PanelCode::RotateAnimalEx);
}

} // namespace kestrum
