#include "PlavEx/shell/SplashWnd.h"

#include "Platform/Paths.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

constexpr std::chrono::seconds kSplashTime(1);

bool splashEnabled = false;
QPointer<CSplashWnd> shownSplash;

} // namespace

void CSplashWnd::EnableSplashScreen(bool enable)
{
    splashEnabled = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget& frame)
{
    if (!splashEnabled || shownSplash)
        return;
    if (const QPixmap picture(ProgramPath("logo.bmp")); !picture.isNull()) {
        shownSplash = new CSplashWnd(frame, picture);
        shownSplash->show();
    }
}

CSplashWnd::CSplashWnd(QWidget& frame, const QPixmap& picture) : QSplashScreen(frame.screen(), picture)
{
    // The frame shows after the splash, and a window manager would put it on top.
    setParent(&frame, windowFlags() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this);
    QTimer::singleShot(kSplashTime, this, &QWidget::close);
}

bool CSplashWnd::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken, so that a shortcut arrives as a key press, which closes the splash instead of running a command.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: close(); return true;
    default: return false;
    }
}

void CSplashWnd::closeEvent(QCloseEvent* event)
{
    // Closed, it lives on until the event loop deletes it, and must not swallow any more input meanwhile.
    qApp->removeEventFilter(this);
    QSplashScreen::closeEvent(event);
}
