#pragma once

#include "HmiExecute/core/VisualUnit.h"
#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/charts/trend/TimeAxis.h"
#include "HmiExecute/parts/charts/trend/TrendFrame.h"
#include "HmiExecute/parts/charts/trend/TrendScale.h"

namespace kestrum {

/// Draws channels of samples, which other parts have put into registers, against time. It publishes its labels and the
/// values of its marks for text and number parts to show.
class CTimeCurve final : public CVisualUnit
{
    struct Channel
    {
        ColorRef color = kBlack;
        PlotStyle style = PlotStyle::Line;
        size_t scale = 0;
        int word = 0; ///< Where its value lies in a record.
    };

    void LoadFields(CRecordReader& in) override;
    void LoadChannels(CRecordReader& in);
    bool GetParam(int number, CHmiDigital& value) const override;
    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override;

    /// Takes a pending command, hands it to the scales if it is theirs, and gives what is left for the time axis.
    TrendCommand TakeCommand(CRunContext& run);
    void DrawChannels(CCanvas& canvas, const Rect& plot, std::span<const TrendSample> samples) const;

    TrendFrame m_frame;
    TrendBuffer m_buffer;
    std::vector<CTrendScale> m_scales;
    std::vector<Channel> m_channels;
    std::unique_ptr<CTimeAxis> m_axis;
};

} // namespace kestrum
