#include "Forms/RoomyFileDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

CRoomyFileDialogs::CRoomyFileDialogs(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool CRoomyFileDialogs::eventFilter(QObject* watched, QEvent* event)
{
    constexpr QSize kRoom(880, 540);
    constexpr int kPlacesMargin = 8;
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QFileDialog*>(watched) : nullptr;
    if (!dialog || !dialog->isWindow())
        return false;
    // Qt sizes the date for a short format; the last column gets what the others leave. The size column is made
    // wide enough for the longest size that Qt writes, such as "1023.99 KiB".
    constexpr int kSizeColumn = 1;
    constexpr int kSizeMargin = 16;
    constexpr qint64 kWidestSize = 1048565;
    for (const QTreeView* list : dialog->findChildren<QTreeView*>()) {
        QHeaderView& header = *list->header();
        header.setStretchLastSection(true);
        if (header.count() > kSizeColumn) {
            const int wanted =
                list->fontMetrics().horizontalAdvance(QLocale().formattedDataSize(kWidestSize)) + kSizeMargin;
            header.resizeSection(kSizeColumn, std::max(header.sectionSize(kSizeColumn), wanted));
        }
    }
    const QSize room = kRoom.boundedTo(dialog->screen()->availableSize());
    // The dialog centres itself only after this, on its new size.
    dialog->resize(dialog->size().expandedTo(room));

    // The places on the left, such as the home folder, are named whole where a quarter of the room allows.
    auto* splitter = dialog->findChild<QSplitter*>();
    const auto* places = splitter ? qobject_cast<QAbstractItemView*>(splitter->widget(0)) : nullptr;
    if (places && splitter->count() == 2) {
        const int wanted = places->sizeHintForColumn(0) + places->verticalScrollBar()->sizeHint().width()
                           + 2 * places->frameWidth() + kPlacesMargin;
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        const int width = std::min(std::max(wanted, splitter->sizes().value(0)), total / 4);
        splitter->setSizes({width, total - width});
    }
    return false;
}
