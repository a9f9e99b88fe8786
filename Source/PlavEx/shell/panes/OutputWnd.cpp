/*
 * Keeps a list of text lines in a dock pane, with a context menu entry that clears it, and filters
 * the list's key events.
 */
#include "PlavEx/shell/panes/OutputWnd.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabWidget>

COutputWnd::COutputWnd(QWidget* parent) : QDockWidget(tr("Operating"), parent), m_list(new QListWidget)
{
    setObjectName("Output");
    m_list->setMinimumHeight(40);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_list->addAction(tr("&Clear"), m_list, &QListWidget::clear);
    m_list->installEventFilter(this);

    auto* tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    tabs->setTabPosition(QTabWidget::South);
    tabs->addTab(m_list, tr("Operating Information"));
    setWidget(tabs);
}

void COutputWnd::AddLine(const QString& text)
{
    m_list->addItem(text);
    // Making the new line current also scrolls the list down to it.
    m_list->setCurrentRow(m_list->count() - 1);
}

void COutputWnd::Clear()
{
    m_list->clear();
}

bool COutputWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Copy in the list copies nothing: it must neither reach the frame, which would copy the screen's selected parts,
    // nor the list itself.
    const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // Accepting the ShortcutOverride makes Qt deliver the key as a KeyPress instead of running a
    // shortcut, and returning true then stops that KeyPress before the list sees it.
    if (watched == m_list && isKey && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return event->type() == QEvent::KeyPress;
    }
    return QDockWidget::eventFilter(watched, event);
}
