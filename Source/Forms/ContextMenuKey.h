#pragma once

#include <QObject>

/// While it lives, Shift+F10 opens the context menu of the control that has the focus, as the menu key does.
class CContextMenuKey : public QObject
{
public:
    explicit CContextMenuKey(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
