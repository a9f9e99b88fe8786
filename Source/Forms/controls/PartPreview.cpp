#include "Forms/controls/PartPreview.h"

#include "PlavEx/parts/Unit.h"

#include <QPainter>

void DrawPartPreview(QPainter& painter, const QRect& area, const CUnit* part)
{
    constexpr int kPreviewMargin = 4;
    painter.fillRect(area, Qt::white);
    if (!part)
        return;
    const Rect bounds = part->GetRect().Normalized();
    const double width = std::max(1, bounds.Width());
    const double height = std::max(1, bounds.Height());
    const double scale =
        std::min({1.0, (area.width() - 2 * kPreviewMargin) / width, (area.height() - 2 * kPreviewMargin) / height});
    if (scale <= 0)
        return;

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(area.left() + qRound((area.width() - width * scale) / 2),
                      area.top() + qRound((area.height() - height * scale) / 2));
    painter.scale(scale, scale);
    painter.translate(-bounds.left, -bounds.top);
    part->Draw(painter);
    painter.restore();
}

CPartPreview::CPartPreview(const QSize& size, std::function<const CUnit*()> part)
    : CPreviewField(size, [part](QPainter& painter, const QRect& area) { DrawPartPreview(painter, area, part()); })
{}
