#pragma once

#include <QSplashScreen>

/// The picture that shows for a second while the editor starts. The first key or button closes it, and goes no further.
class CSplashWnd : public QSplashScreen
{
public:
    static void EnableSplashScreen(bool enable);
    /// Shows the splash over `frame`, unless it is disabled or was shown already.
    static void ShowSplashScreen(QWidget& frame);

private:
    CSplashWnd(QWidget& frame, const QPixmap& picture);

    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
