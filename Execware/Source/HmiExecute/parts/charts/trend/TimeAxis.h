#pragma once

#include "HmiExecute/parts/charts/trend/TrendBuffer.h"
#include "HmiExecute/parts/charts/trend/TrendCommand.h"
#include "Platform/Rect.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace kestrum {

/// The window of a time trend on its samples: which of them are seen where, and what the labels below them say.
class CTimeAxis
{
public:
    struct Setup
    {
        TrendBuffer& buffer;
        int labelCount = 0;
        uint32_t span = 0; ///< In seconds.
    };

    explicit CTimeAxis(const Setup& setup);
    virtual ~CTimeAxis() = default;

    /// Obeys the command and finds the window; false when there is nothing to draw.
    virtual bool Prepare(CRunContext& run, const TrendCommand& command) = 0;

    /// What fixes the window besides the records. The same window, on records that are as they were, has the same
    /// samples and labels.
    virtual std::vector<double> Window() const = 0;

    /// Where the records lie that Gather may read.
    virtual RecordSpan Records() const = 0;

    /// Reads the samples of the window, and brings the labels up to date.
    virtual std::vector<TrendSample> Gather(CRunContext& run, const Rect& plot) = 0;

    /// The records of the window that share a pixel column: `count` of them from the place of the kept records
    /// `place` on, round the ring.
    struct Column
    {
        int x = 0;
        int64_t place = 0;
        int64_t count = 0;
    };
    /// The records that Gather would give, in columns from left to right, with the labels brought up to date, but
    /// without reading the records; nothing when the records' places along the plot depend on what they hold.
    virtual std::optional<std::vector<Column>> GatherColumns(CRunContext& /*run*/, const Rect& /*plot*/) { return {}; }

    const QByteArray& Label(int index) const { return m_labels[index]; }

protected:
    int LabelCount() const { return static_cast<int>(m_labels.size()); }

    /// Adds one unit's number to a label.
    static void AppendField(QByteArray& label, int64_t number);

    TrendBuffer& m_buffer;
    const double m_initialSpan;
    double m_span;
    std::vector<QByteArray> m_labels;
};

/// For a table whose records hold the time since the record before.
std::unique_ptr<CTimeAxis> CreateTableAxis(const CTimeAxis::Setup& setup);

/// For a ring of samples taken every `period` seconds, which are spaced evenly.
std::unique_ptr<CTimeAxis> CreatePeriodAxis(const CTimeAxis::Setup& setup, uint32_t period);

/// For a ring of samples taken at any time, which are spaced by their time stamps.
std::unique_ptr<CTimeAxis> CreateTriggerAxis(const CTimeAxis::Setup& setup);

} // namespace kestrum
