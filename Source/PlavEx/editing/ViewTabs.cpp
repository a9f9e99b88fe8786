/*
 * Keeps the open pictures as tabs, where each page is a CChildFrame holding one view. Open reuses
 * a node's view or adds one, and Close deletes the frame it takes out. Tabs can be dragged, so
 * views are known by pointer and their index is looked up when needed.
 */
#include "PlavEx/editing/ViewTabs.h"

#include "Forms/FormDialog.h"
#include "PlavEx/editing/commands/Icons.h"

#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QToolButton>

CViewTabs::CViewTabs()
{
    setDocumentMode(true);
    setTabsClosable(true);
    setMovable(true);
    connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) { Close(GetView(index)); });

    auto* documents = new QToolButton;
    documents->setAutoRaise(true);
    documents->setIcon(EditorIcon("screen"));
    documents->setToolTip(tr("Open screens and windows"));
    documents->setPopupMode(QToolButton::InstantPopup);
    documents->setMenu(new QMenu(documents));
    connect(documents->menu(), &QMenu::aboutToShow, this, [this, menu = documents->menu()] {
        // Rebuilt at each showing, so the captured indexes match the present tab order.
        menu->clear();
        for (int index = 0; index < count(); ++index)
            menu->addAction(tabText(index), [this, index] { setCurrentIndex(index); });
    });
    setCornerWidget(documents);
}

CChildView* CViewTabs::GetView(int index) const
{
    // The cast is unchecked: each page must be a CChildFrame. For an index out of range, such as
    // -1 with no tabs, widget() is null and so is the result.
    const auto* frame = static_cast<CChildFrame*>(widget(index));
    return frame ? &frame->GetView() : nullptr;
}

CChildView* CViewTabs::FindView(const CHsty& node) const
{
    for (int index = 0; index < count(); ++index) {
        if (&GetView(index)->GetNode() == &node)
            return GetView(index);
    }
    return nullptr;
}

int CViewTabs::IndexOf(const CChildView* view) const
{
    // Counts down to -1, which is the answer for a null or unknown view.
    int index = count() - 1;
    while (index >= 0 && GetView(index) != view)
        --index;
    return index;
}

CChildView& CViewTabs::Open(CHstyProject& project, CHstyPic& node)
{
    CChildView* view = FindView(node);
    if (!view) {
        view = GetView(addTab(new CChildFrame(project, node), {}));
        UpdateTitles();
        emit ViewOpened(view);
    }
    setCurrentIndex(IndexOf(view));
    view->setFocus();
    return *view;
}

void CViewTabs::UpdateTitles()
{
    // A tab takes a single ampersand as a shortcut mark, so "A&B" is set as "A&&B" to show as A&B.
    for (int index = 0; index < count(); ++index)
        setTabText(index, GetView(index)->GetNode().GetTreeText().replace('&', "&&"));
}

void CViewTabs::Close(const CChildView* view)
{
    if (const int index = IndexOf(view); index >= 0) {
        // removeTab doesn't delete the page, so this pointer does, at the end of the block and
        // thus after ViewClosed has gone out.
        const std::unique_ptr<QWidget> frame(widget(index));
        removeTab(index);
        emit ViewClosed();
    }
}

void CViewTabs::CloseAllBut(const CChildView* kept)
{
    // From the back, since closing a tab shifts those after it: with three tabs and the middle one
    // kept, 2 goes, 1 stays, 0 goes.
    for (int index = count() - 1; index >= 0; --index) {
        if (GetView(index) != kept)
            Close(GetView(index));
    }
}

void CViewTabs::ShowWindowList()
{
    QStringList titles;
    for (int index = 0; index < count(); ++index)
        titles.append(GetView(index)->GetNode().GetTreeText());

    int chosen = currentIndex();
    CFormDialog dialog(tr("Windows"), this);
    auto& list = static_cast<QListWidget&>(dialog.List(tr("&Select window"), chosen, titles).Widget());
    // A double click chooses, as in any list to choose from.
    connect(&list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.DoModal())
        setCurrentIndex(chosen);
}

void CViewTabs::paintEvent(QPaintEvent* event)
{
    if (count() > 0) {
        QTabWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().window().color().darker(108));
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText).darker(130));
    painter.drawText(
        rect(), Qt::AlignCenter,
        tr("Start a project with File > New, or open one.\nClick a screen in the project tree to edit it."));
}
