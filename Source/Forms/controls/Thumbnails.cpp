#include "Forms/controls/Thumbnails.h"

#include "Dll/PlavExLib/Paint.h"
#include "Forms/controls/PartPreview.h"

#include <QScrollBar>

Rect GetStretchRect(const Rect& box, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return Rect::FromSize(box.TopLeft(), {0, 0});
    const int across = box.left + box.right;
    const int down = box.top + box.bottom;
    if (size.width() < box.Width() && size.height() < box.Height()) {
        return {(across - size.width()) / 2, (down - size.height()) / 2, (across + size.width()) / 2,
                (down + size.height()) / 2};
    }

    const auto half = [](double sum) { return static_cast<int>(sum * 0.5 + 0.5); };
    if (qint64{box.Width()} * size.height() > qint64{size.width()} * box.Height()) {
        const double width = double(size.width()) * box.Height() / size.height();
        return {half(across - width), box.top, half(across + width), box.bottom};
    }
    const double height = double(size.height()) * box.Width() / size.width();
    return {box.left, half(down - height), box.right, half(down + height)};
}

CThumbnailList::CThumbnailList(int side, QSize cells, int nameLength)
{
    constexpr int kGap = 10;
    setViewMode(IconMode);
    setMovement(Static);
    setResizeMode(Adjust);
    setIconSize({side, side});
    setTextElideMode(Qt::ElideMiddle);
    const QSize cell(std::max(side, nameLength * fontMetrics().averageCharWidth()) + kGap,
                     side + fontMetrics().height() + kGap);
    setGridSize(cell);
    setMinimumSize(cells.width() * cell.width() + verticalScrollBar()->sizeHint().width() + kGap,
                   cells.height() * cell.height() + 2 * frameWidth());
}

void CThumbnailList::AddPicture(const QString& name, const QImage& picture)
{
    const QRect fitted = GetStretchRect(Rect::FromSize({}, iconSize()), picture.size()).ToQRect();
    CPaint thumbnail(iconSize(), kWhite);
    thumbnail->drawImage(fitted.topLeft(), picture.scaled(fitted.size().expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
    AddThumbnail(name, thumbnail.DetachBitmap());
}

void CThumbnailList::AddPart(const QString& name, const CUnit& part)
{
    // Parts draw without antialiasing, so thin lines survive only by way of a larger picture.
    constexpr int kOversampling = 3;
    CPaint large(iconSize() * kOversampling, kWhite);
    large->scale(kOversampling, kOversampling);
    DrawPartPreview(large.Painter(), QRect({}, iconSize()), &part);
    AddThumbnail(name, large.DetachBitmap().scaled(iconSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void CThumbnailList::AddThumbnail(const QString& name, const QImage& thumbnail)
{
    auto* item = new QListWidgetItem(QPixmap::fromImage(thumbnail), name, this);
    item->setToolTip(name);
    item->setSizeHint(gridSize() - QSize(2, 2));
}

void CThumbnailList::Select(int row)
{
    setCurrentRow(row);
    scrollToItem(item(row));
}

void CThumbnailList::showEvent(QShowEvent* event)
{
    QListWidget::showEvent(event);
    // Only now are the places of the entries known.
    scrollToItem(Selected());
}
