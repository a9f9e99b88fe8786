/*
 * Watches the key events of the whole application and turns Shift+F10 into a context menu event
 * for the focused control.
 */
#include "Forms/ContextMenuKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace {

/// At the current item of a list or tree, else at the mouse when it is over the control, else in its middle.
QPoint MenuPoint(const QWidget& target)
{
    // The item's rectangle is in viewport coordinates, while the menu event needs those of the
    // view itself.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&target); view && view->currentIndex().isValid())
        return view->viewport()->mapTo(&target, view->visualRect(view->currentIndex()).center());
    const QPoint cursor = target.mapFromGlobal(QCursor::pos());
    return target.rect().contains(cursor) ? cursor : target.rect().center();
}

} // namespace

CContextMenuKey::CContextMenuKey(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool CContextMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    QWidget* target = QApplication::focusWidget();
    // A filter on the application also sees the key on its way through other objects, such as the
    // window, so only the event for the focused control counts.
    if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::ShiftModifier || !target || watched != target)
        return false;

    const QPoint at = MenuPoint(*target);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
    // Consumes the key, so the control doesn't handle it as well.
    return true;
}
