#include "PlavEx/shell/SplashWnd.h"

#include "Platform/Paths.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {
bool splashEnabled = false;
QPointer<CSplashWnd> shownSplash;
} // namespace

void CSplashWnd::EnableSplashScreen(bool enable)
{
    splashEnabled = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget& parent)
{
    if (!splashEnabled || shownSplash)
        return;
    if (const QPixmap picture(ProgramPath("logo.bmp")); !picture.isNull()) {
        shownSplash = new CSplashWnd(parent, picture);
        shownSplash->show();
    }
}

CSplashWnd::CSplashWnd(QWidget& parent, const QPixmap& picture) : QSplashScreen(parent.screen(), picture)
{
    setParent(&parent, windowFlags());
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this);
    QTimer::singleShot(std::chrono::seconds(1), this, &QWidget::close);
}

bool CSplashWnd::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::NonClientAreaMouseButtonPress)
        return false;
    qApp->removeEventFilter(this);
    close();
    return true;
}
