/*
 * Draws a linear gradient with a pair of markers at each middle stop, and moves a stop when its
 * marker is dragged. A press stores the index of the stop it hit in m_dragged, and the moves that
 * follow write that stop's position straight into the shared fill and emit Moved.
 */
#include "PlavEx/pages/shapes/StopBar.h"

#include "Platform/Numeric.h"
#include "PlavEx/display/shapes/UnitPaint.h"

#include <QMouseEvent>
#include <QPainter>

#include <span>

namespace {

// Half a marker's width, the margin at both ends of the bar, and how far from a stop a press still
// catches it.
constexpr int kMarkerReach = 5;
/// How close a stop may come to its neighbours.
constexpr float kSmallestStopGap = 3.0f / 274;

} // namespace

CStopBar::CStopBar(LinearFill& fill) : m_fill(fill)
{
    setFixedHeight(24);
}

int CStopBar::MiddleCount() const
{
    return m_fill.count - LinearFill::kMinColors;
}

int CStopBar::StopToX(float position) const
{
    // At a width of 210 the groove is 200 wide, so position 0.5 lies at 5 + 100 = 105.
    // mouseMoveEvent does the reverse and must use the same margins.
    return kMarkerReach + SaturatingCast<int16_t>(position * (width() - 2 * kMarkerReach));
}

void CStopBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect groove = rect().adjusted(kMarkerReach, 7, -kMarkerReach, -7);
    QLinearGradient colors(groove.topLeft(), groove.topRight());
    colors.setColorAt(0, ToQColor(m_fill.colors[0]));
    colors.setColorAt(1, ToQColor(m_fill.colors[m_fill.count - 1]));

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().windowText());
    for (int stop = 0; stop < MiddleCount(); ++stop) {
        // Clamped because Qt's gradients accept only positions from 0 to 1.
        colors.setColorAt(std::clamp(m_fill.positions[stop], 0.0f, 1.0f), ToQColor(m_fill.colors[stop + 1]));
        const int x = StopToX(m_fill.positions[stop]);
        // One triangle points down from the top edge, the other up from the bottom edge.
        for (const auto& [base, tip] : {std::pair{0, groove.top()}, {height(), groove.bottom() + 1}})
            painter.drawPolygon(QPolygon{{x - kMarkerReach, base}, {x + kMarkerReach, base}, {x, tip}});
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(colors);
    painter.drawRect(groove);
}

void CStopBar::mousePressEvent(QMouseEvent* event)
{
    const auto distance = [&](float position) { return std::abs(StopToX(position) - event->pos().x()); };
    const auto stops = std::span(m_fill.positions).first(MiddleCount());
    const auto nearest = std::ranges::min_element(stops, {}, distance);
    // With no middle stops the search returns the end, which must be tested before it is read.
    m_dragged = nearest != stops.end() && distance(*nearest) <= kMarkerReach ? int(nearest - stops.begin()) : -1;
}

void CStopBar::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking, moves arrive only while a button is held, so m_dragged needn't be
    // reset on release.
    if (m_dragged < 0)
        return;
    const float lowest = (m_dragged > 0 ? m_fill.positions[m_dragged - 1] : 0) + kSmallestStopGap;
    const float highest = (m_dragged + 1 < MiddleCount() ? m_fill.positions[m_dragged + 1] : 1) - kSmallestStopGap;
    const float wanted = float(event->pos().x() - kMarkerReach) / (width() - 2 * kMarkerReach);
    // The lower limit is applied last, so it wins when the neighbours are too close together to
    // leave room.
    m_fill.positions[m_dragged] = std::max(lowest, std::min(wanted, highest));
    emit Moved();
}
