#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QAction;
class QMouseEvent;
class QToolBar;
class QToolButton;

/// Lets the user move toolbar buttons, within a bar or to another, by dragging them with the Alt key held, and keeps
/// their order for the next start.
class CToolBarCustomizer : public QObject
{
public:
    /// The bars as they are made are the factory layout.
    CToolBarCustomizer(std::vector<QToolBar*> bars, QObject* parent);

    /// One line for each bar: the places of its entries in the factory layout.
    QStringList SaveButtons() const;
    /// Ignores an order that doesn't fit the bars, such as one from another version or another user mode.
    void RestoreButtons(const QStringList& order);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void Watch(QToolBar& bar);
    void Drop(const QMouseEvent& event);
    QToolBar* BarAt(QPoint globalPosition) const;

    std::vector<QToolBar*> m_bars;
    std::vector<QAction*> m_factory;
    QPointer<QToolButton> m_dragged;
    bool m_showsDragCursor = false;
};
