#pragma once

#include "HmiExecute/core/VisualUnit.h"
#include "HmiExecute/parts/charts/Plot.h"

namespace kestrum {

/// Plots pairs of register values into a picture that it keeps, so that a curve can be drawn once, added to, cleared,
/// or redrawn at every pass.
class CXyCurveEx final : public CVisualUnit
{
    enum class Style : uint8_t { Line, Points, LineAndPoints };
    enum class DrawState : uint8_t { Never, Once, Always };
    enum class Action { None, Show, DrawIfNone, Redraw, Add, Clear };

    struct Axis
    {
        int32_t address = 0;
        CUnitLink reader;
        NumberFormat format = NumberFormat::Signed;
        NumberRange range;
        int addressStep = 0;
        int bits = 0;
        int32_t readAddress = 0; ///< What the reader's address follows.

        void LoadSource(CRecordReader& in);
        void LoadScale(CRecordReader& in);
        size_t ValueSize() const { return (bits + 7) / 8; }
        double ValueAt(const CHmiDigital& chunk, size_t offset) const;
    };

    void LoadFields(CRecordReader& in) override;
    bool GetParam(int number, CHmiDigital& value) const override;
    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override;

    Action ChooseAction(CRunContext& run);
    Action Enter(DrawState state, Action action);
    QPolygon ReadPoints(CRunContext& run, const Rect& box);
    void Plot(CRunContext& run, const QPolygon& points, bool clears);

    bool m_hasDynamicCount = false;
    LinkedInt m_count;
    bool m_isShared = false; ///< The pairs lie in the x axis's block.
    Axis m_xAxis;
    Axis m_yAxis;
    Style m_style = Style::Line;
    DrawState m_state = DrawState::Always;
    CUnitLink m_control;
    bool m_isTransparent = false;
    LinkedColor m_frameColor;
    LinkedColor m_backColor;
    LinkedColor m_lineColor;
    LinkedColor m_pointColor;
    int m_pointSize = 0;
    bool m_hasRoundPoints = false;
    int m_lineWidth = 1;
    bool m_isDashed = false;

    bool m_hasSeenControl = false;
    QImage m_kept; ///< As large as the page, and clear but for the curves.
};

} // namespace kestrum
