#pragma once

#include <QCoreApplication>
#include <QDockWidget>

class QListWidget;

/// The pane that lists each undone and redone step, and what a compile left out.
class COutputWnd : public QDockWidget
{
    Q_DECLARE_TR_FUNCTIONS(COutputWnd)

public:
    explicit COutputWnd(QWidget* parent);

    void AddLine(const QString& text);
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
};
