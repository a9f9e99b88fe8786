#include "Browser/Browser.h"

#include <QQuickWindow>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

QWidget* CreateBrowser(QWidget& window, const QString& address)
{
    // The engine sets itself up only when a program links it, and crashes without the OpenGL context made here. It
    // draws in software all the same, so that the window that is already on the screen can stay as it is.
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    auto* view = new QWebEngineView(&window);
    // A press in the page mustn't reach a key that lies under it.
    view->setAttribute(Qt::WA_NoMousePropagation);
    view->load(QUrl::fromUserInput(address));
    return view;
}
