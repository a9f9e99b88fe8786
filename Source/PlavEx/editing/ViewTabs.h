#pragma once

#include "PlavEx/editing/ChildView.h"

#include <QTabWidget>

/// The open screens and windows, one on each tab.
class CViewTabs : public QTabWidget
{
    Q_OBJECT

public:
    CViewTabs();

    /// Null while no picture is open.
    CChildView* GetActiveView() const { return GetView(currentIndex()); }
    CChildView* GetView(int index) const;
    CChildView* FindView(const CHsty& node) const;

    /// Brings the picture's view to the front, after making one if there is none.
    CChildView& Open(CHstyProject& project, CHstyPic& node);
    void UpdateTitles();

    void Close(const CChildView* view);
    void CloseAllBut(const CChildView* kept);
    void CloseAll() { CloseAllBut(nullptr); }

    /// Lets the user choose among the open views.
    void ShowWindowList();

signals:
    void ViewOpened(CChildView* view);
    void ViewClosed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int IndexOf(const CChildView* view) const;
};
