#pragma once

#include <QSplashScreen>

/// The picture that shows for a second while the editor starts. The first key or button closes it, and goes no further.
class CSplashWnd : public QSplashScreen
{
public:
    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget& parent);

private:
    CSplashWnd(QWidget& parent, const QPixmap& picture);

    bool eventFilter(QObject* receiver, QEvent* event) override;
};
