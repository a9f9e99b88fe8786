#pragma once

#include "PlavEx/display/charts/SampleCurve.h"
#include "PlavEx/display/charts/TrendStyle.h"
#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/Unit.h"

/// The values at the marks of an axis. The panel computes them, and the labels follow them through links.
using ScaleMarks = std::vector<Linked<uint32_t>>;

/// The value range of a line of a time chart.
struct TrendScale
{
    /// Word or DWord.
    SampleSize dataType = SampleSize::Word;
    OperandFormat format = OperandFormat::Dec;
    /// The bits of numbers in that format.
    uint32_t maximum = 0;
    uint32_t minimum = 0;
    bool showScale = false;
    ScaleMarks marks;
};

/// One line of a time chart.
struct tagTREND_INFO
{
    static constexpr int kMaxNameLength = 32;

    ColorRef color = kBlack;
    TrendStyle style = TrendStyle::Fold;
    QString name;
    /// The first line needs one; the others can do without and share.
    std::optional<TrendScale> scale;
    SamplePercents<6> preview;
};

enum class SamplingMode : uint8_t { Periodic, Triggered };
enum class StorageMode : uint8_t { RotateOverwrite, FullStop };

/// The plot of a time trend: its axes, its grid and its lines. The labels and the sampling are other members of its
/// group, whose plug-in edits it.
class CUnitTimeChart : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitTimeChart)

public:
    explicit CUnitTimeChart(CUnitOwner& owner) : CUnit(owner, InsertCommand::TimeChart) {}

    /// With a grid, the plot also has a background.
    bool hasGrid = true;
    /// The grid lines in each section.
    int32_t timeGridCount = 5;
    int32_t valueGridCount = 5;
    ColorRef gridColor = kBlack;
    ColorRef backColor = kWhite;
    ColorRef frameColor = kBlack;
    std::vector<tagTREND_INFO> lines;

    ScaleMarks timeMarks = ScaleMarks(kDefaultMarks);
    /// The fields that the time labels show: bit 0 the second, up to bit 5 the year.
    uint32_t timeLabelFlags = 1;
    int32_t timeLabelStep = 0;
    int32_t valueLabelStep = 0;
    /// The seconds that the time axis spans at first.
    uint32_t initialTime = 30;

    StorageMode storageMode = StorageMode::FullStop;
    /// In samples.
    int32_t storageSize = 10;
    /// Only for RotateOverwrite, as are the period (in seconds), the head and the tail.
    SamplingMode samplingMode = SamplingMode::Periodic;
    uint32_t period = 1;
    Linked<int32_t> baseAddress;
    Linked<int32_t> currentAddress;
    Linked<int32_t> currentInfo;
    Linked<int32_t> head;
    Linked<int32_t> tail;

    /// An axis has one more mark than sections.
    int GetValueMarkCount() const { return m_valueMarkCount; }
    /// The value that the panel gives a mark of a line's scale at first, as a number's text; nothing for another
    /// property.
    std::optional<QString> PreviewOfValueMark(const EXPROPERTY& mark) const;
    /// Every line's marks are made anew, without links.
    void SetValueSections(int sections);
    void SetTimeSections(int sections);

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override { return true; }

protected:
    QString GetClassName() const override { return tr("Time Chart"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    static constexpr int kDefaultMarks = 6;

    void SerializeLine(CPartArchive& ar, tagTREND_INFO& line) const;
    void DrawGrid(QPainter& painter, const Rect& plot) const;
    void DrawTicks(QPainter& painter, const Rect& plot, int first) const;

    int32_t m_valueMarkCount = kDefaultMarks;
};
