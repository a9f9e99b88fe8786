#include "Forms/controls/PartPreview.h"

#include "PlavEx/parts/Unit.h"

#include <QPainter>
#include <QWidget>

namespace {

/// Where the part's bounds go in the area; empty if nowhere.
QRectF FittedBounds(const QRect& area, const Rect& bounds, PreviewFit fit)
{
    if (fit == PreviewFit::Fill) {
        // A part of no size can't be scaled to anything.
        if (bounds.Width() <= 0 || bounds.Height() <= 0 || area.isEmpty())
            return {};
        const double width = bounds.Width();
        const double height = bounds.Height();
        if (width * area.height() > height * area.width()) {
            const int fitted = int(height * (area.width() / width));
            return QRectF(area.left(), area.top() + (area.height() - fitted) / 2, area.width(), fitted);
        }
        const int fitted = int(width * (area.height() / height));
        return QRectF(area.left() + (area.width() - fitted) / 2, area.top(), fitted, area.height());
    }

    constexpr int kPreviewMargin = 4;
    const double width = std::max(1, bounds.Width());
    const double height = std::max(1, bounds.Height());
    const double scale =
        std::min({1.0, (area.width() - 2 * kPreviewMargin) / width, (area.height() - 2 * kPreviewMargin) / height});
    if (scale <= 0)
        return {};
    return QRectF(area.left() + qRound((area.width() - width * scale) / 2),
                  area.top() + qRound((area.height() - height * scale) / 2), width * scale, height * scale);
}

} // namespace

void DrawPartPreview(QPainter& painter, const QRect& area, const CUnit* part, PreviewFit fit)
{
    painter.fillRect(area, Qt::white);
    if (!part)
        return;
    const Rect bounds = part->GetRect().Normalized();
    const QRectF target = FittedBounds(area, bounds, fit);
    if (target.isEmpty())
        return;

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    painter.scale(target.width() / std::max(1, bounds.Width()), target.height() / std::max(1, bounds.Height()));
    painter.translate(-bounds.left, -bounds.top);
    part->Draw(painter);
    painter.restore();
}

CPartPreview::CPartPreview(const QSize& size, std::function<const CUnit*()> part, PreviewFit fit)
    : CPreviewField(size,
                    [part, fit](QPainter& painter, const QRect& area) { DrawPartPreview(painter, area, part(), fit); })
{
    if (fit == PreviewFit::Fill)
        Widget().setFixedSize(Widget().minimumSize());
}
