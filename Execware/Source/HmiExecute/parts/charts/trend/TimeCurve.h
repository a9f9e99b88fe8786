#pragma once

#include "HmiExecute/core/VisualUnit.h"
#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/charts/trend/SlotExtremes.h"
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

    /// The frame round the plot and, with a grid, the plot's background, grid and border, which are drawn once for
    /// where the plot lies and then copied.
    void DrawFrame(CCanvas& canvas, const Rect& frame, const Rect& plot, const Rect& shown);
    /// Takes a pending command, hands it to the scales if it is theirs, and gives what is left for the time axis.
    TrendCommand TakeCommand(CRunContext& run);
    /// Draws the channels onto a picture of the part of the plot that is shown, which is clear elsewhere.
    QImage DrawChannels(const Rect& plot, const Rect& shown, std::span<const TrendSample> samples);
    /// The same for a window that the time axis gives in columns, from the pixels kept for each slot; nothing when
    /// it can't be drawn so. With a canvas it draws right onto it, and gives a null picture.
    std::optional<QImage> DrawColumns(CRunContext& run, const Rect& plot, const Rect& shown, CCanvas* onto);
    /// Gives the records of `records` places from `start` on, round the ring, that have no pixels kept theirs, all of
    /// them in the first pass; false when one of them can't be had.
    bool GivePixels(CRunContext& run, int64_t start, int64_t records);
    /// Forgets the kept pixels unless the plot's height and the scales are as they were, and plans the pixels of each
    /// channel for them.
    void KeepPixelsFor(const Rect& plot);
    /// The pixels of each channel for a sample; those of a record that isn't kept go to `unkept`.
    const int* PixelsOf(const TrendSample& sample, int* unkept);
    /// Into m_stretches, for each column one a channel, what the lines cover in them; from the last pass's where the
    /// columns have only moved on round the ring, adding the pairs of records that came, and working a line out
    /// again only where a pair that left gave its top or bottom. False when a record of them has no pixels.
    bool ColumnStretches(std::span<const CTimeAxis::Column> columns);
    /// The stamp of the records' registers, while they are all that the records are read from.
    std::optional<uint64_t> RecordsStamp(CRunContext& run, const std::optional<BlockRead>& block) const;
    /// The block read of the records, when its value is the registers at the read pointer, or always the same.
    std::optional<BlockRead> RecordBlock(CRunContext& run) const;

    /// What the channels were drawn from, and what they drew. The same again draws the same.
    struct Drawn
    {
        Rect plot;
        Rect shown; ///< Of the plot.
        bool hasWindow = false;
        std::vector<double> window;
        std::vector<std::tuple<double, double, bool>> scales;
        uint64_t records = 0;

        bool operator==(const Drawn&) const = default;
    };

    TrendFrame m_frame;
    TrendBuffer m_buffer;
    std::vector<CTrendScale> m_scales;
    std::vector<Channel> m_channels;
    std::unique_ptr<CTimeAxis> m_axis;
    std::optional<Drawn> m_drawn;
    /// The pixels of each channel, for each kept record; those of a record that the buffer has taken hold. They are
    /// held in 16 bits while every value that the channels can read has its pixel within them.
    struct KeptPixels
    {
        std::vector<double> edges;
        size_t places = 0;
        bool isNarrow = false;
        std::vector<int16_t> narrow;
        std::vector<int> wide;

        void Resize(size_t places, size_t channels)
        {
            this->places = places;
            isNarrow ? narrow.resize(places * channels) : wide.resize(places * channels);
        }
        int At(size_t index) const { return isNarrow ? narrow[index] : wide[index]; }
        void Put(size_t index, const int* pixels, size_t count);
        void Get(size_t index, int* pixels, size_t count) const;
    };
    KeptPixels m_pixels;
    std::vector<int> m_pixelsAtHand; ///< Those of the record being worked out.
    /// Where the pixel of a channel's value comes from, for the plot's height and the scales of the kept pixels.
    struct PixelPlan
    {
        CTrendScale::Reading reading;
        NumberRange range;
        NumberRange edges;
    };
    /// As PixelOf of the value that the scale of each plan reads from each of `count` records of `recordBytes` one
    /// after the other, into `pixels`, a record's pixels side by side.
    template <class Pixel>
    static void PlannedPixels(std::span<const PixelPlan> plans, std::span<const uint8_t> records, size_t recordBytes,
                              int64_t count, Pixel* pixels);
    std::vector<PixelPlan> m_plans;
    /// Which slots have their kept pixels, with the stretches of blocks of them, and the generation of kept records
    /// that they are of.
    CSlotExtremes m_extremes;
    std::optional<uint64_t> m_extremesOf;
    /// What a line covers in a column, and the places of the latest pairs that give its top and its bottom, which are
    /// -1 while they aren't known.
    struct LineStretch
    {
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        int32_t topPair = -1;
        int32_t bottomPair = -1;
    };
    /// The columns of the last pass drawn by columns, and the stretches of its lines in each.
    struct Stretches
    {
        std::vector<CTimeAxis::Column> columns;
        std::vector<LineStretch> lines;
    };
    /// Moves the last pass's stretches of a column's lines, in `lines`, on with the column by `shift` places from
    /// `was`: a line is worked out again, alone, only where a pair that left gave its top or its bottom.
    template <class Pixel>
    void MovedStretches(const Pixel* pixels, const CTimeAxis::Column& column, int64_t was, int64_t shift,
                        LineStretch* lines) const;
    std::optional<Stretches> m_stretches;
    std::vector<uint8_t> m_afresh;
    std::vector<int64_t> m_columnStarts;
    /// The places whose pixels were worked out again in this pass, while the last pass's stretches are followed.
    std::vector<int64_t> m_repixeled;
    void Repixeled(int64_t place)
    {
        if (m_stretches)
            m_repixeled.push_back(place);
    }
    QImage m_drawnPlot;                  ///< All of the plot, with a grid.
    QImage m_framePlot;                  ///< The shown part of the plot before the channels, with a grid.
    std::pair<Rect, Rect> m_framePlotAt; ///< The plot and its shown part.
    QImage m_drawnChannels;
};

} // namespace kestrum
