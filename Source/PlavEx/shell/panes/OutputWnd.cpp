#include "PlavEx/shell/panes/OutputWnd.h"

#include <QAction>
#include <QListWidget>
#include <QTabWidget>

COutputWnd::COutputWnd(QWidget* parent) : QDockWidget(tr("Operating"), parent), m_list(new QListWidget)
{
    setObjectName("Output");
    m_list->setMinimumHeight(40);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_list->addAction(tr("&Clear"), m_list, &QListWidget::clear);

    auto* tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    tabs->setTabPosition(QTabWidget::South);
    tabs->addTab(m_list, tr("Operating Information"));
    setWidget(tabs);
}

void COutputWnd::AddLine(const QString& text)
{
    m_list->addItem(text);
    m_list->setCurrentRow(m_list->count() - 1);
}

void COutputWnd::Clear()
{
    m_list->clear();
}
