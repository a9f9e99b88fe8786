#include "PlavEx/shell/ToolBarCustomizer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <set>
#include <utility>

CToolBarCustomizer::CToolBarCustomizer(std::vector<QToolBar*> bars, QObject* parent)
    : QObject(parent), m_bars(std::move(bars))
{
    for (QToolBar* bar : m_bars) {
        for (QAction* action : bar->actions())
            m_factory.push_back(action);
        Watch(*bar);
    }
}

QStringList CToolBarCustomizer::SaveButtons() const
{
    QStringList order;
    for (const QToolBar* bar : m_bars) {
        QStringList places;
        for (QAction* action : bar->actions())
            places.append(QString::number(std::ranges::find(m_factory, action) - m_factory.begin()));
        order.append(places.join(','));
    }
    return order;
}

void CToolBarCustomizer::RestoreButtons(const QStringList& order)
{
    std::vector<std::vector<QAction*>> layout;
    std::set<qsizetype> used;
    for (const QString& line : order) {
        std::vector<QAction*>& actions = layout.emplace_back();
        for (const QString& place : line.split(',', Qt::SkipEmptyParts)) {
            bool isNumber = false;
            const qsizetype index = place.toLongLong(&isNumber);
            if (!isNumber || index < 0 || index >= std::ssize(m_factory) || !used.insert(index).second)
                return;
            actions.push_back(m_factory[size_t(index)]);
        }
    }
    if (layout.size() != m_bars.size() || used.size() != m_factory.size() || order == SaveButtons())
        return;

    for (size_t bar = 0; bar < m_bars.size(); ++bar) {
        for (QAction* action : layout[bar]) {
            for (QToolBar* other : m_bars)
                other->removeAction(action);
            m_bars[bar]->addAction(action);
        }
        Watch(*m_bars[bar]);
    }
}

void CToolBarCustomizer::Watch(QToolBar& bar)
{
    // A bar makes a new button for an action that it is given, and that one is watched as well; installing twice
    // changes nothing. A button with a menu opens it at once, as the frame's do.
    for (QAction* action : bar.actions()) {
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action))) {
            button->installEventFilter(this);
            if (action->menu())
                button->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

bool CToolBarCustomizer::eventFilter(QObject* receiver, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(receiver);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        if (press.button() != Qt::LeftButton || !(press.modifiers() & Qt::AltModifier))
            return false;
        // A drag whose release went elsewhere left its cursor behind.
        if (std::exchange(m_showsDragCursor, true))
            QApplication::restoreOverrideCursor();
        m_dragged = button;
        QApplication::setOverrideCursor(Qt::DragMoveCursor);
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: return button == m_dragged;
    case QEvent::MouseButtonRelease:
        if (button != m_dragged)
            return false;
        Drop(static_cast<const QMouseEvent&>(*event));
        m_dragged.clear();
        m_showsDragCursor = false;
        QApplication::restoreOverrideCursor();
        return true;
    default: return false;
    }
}

void CToolBarCustomizer::Drop(const QMouseEvent& event)
{
    QToolBar* target = BarAt(event.globalPosition().toPoint());
    const auto source = std::ranges::find_if(m_bars, [&](QToolBar* bar) { return bar == m_dragged->parentWidget(); });
    QAction* moved = m_dragged->defaultAction();
    if (!target || source == m_bars.end() || !moved)
        return;

    // Dropped on the second half of a button, it goes after that button.
    const QPoint point = target->mapFromGlobal(event.globalPosition().toPoint());
    QAction* before = target->actionAt(point);
    if (before) {
        const QRect place = target->actionGeometry(before);
        const bool after =
            target->orientation() == Qt::Horizontal ? point.x() > place.center().x() : point.y() > place.center().y();
        const QList<QAction*> actions = target->actions();
        if (after || before == moved)
            before = actions.value(actions.indexOf(before) + 1);
    }
    if (before == moved)
        return;
    (*source)->removeAction(moved);
    target->insertAction(before, moved);
    Watch(*target);
}

QToolBar* CToolBarCustomizer::BarAt(QPoint globalPosition) const
{
    const auto found = std::ranges::find_if(m_bars, [&](const QToolBar* bar) {
        return bar->isVisible() && bar->rect().contains(bar->mapFromGlobal(globalPosition));
    });
    return found == m_bars.end() ? nullptr : *found;
}
