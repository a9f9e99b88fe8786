#include "Browser/Browser.h"

#include <QQuickWindow>
#include <QWebEngineView>

QWidget* CreateBrowser(QWidget& window, const QString& address)
{
    // Drawing with OpenGL would need a shared context from the start of the program, in every run.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto* view = new QWebEngineView(&window);
    // A press in the page mustn't reach a key that lies under it.
    view->setAttribute(Qt::WA_NoMousePropagation);
    view->load(QUrl::fromUserInput(address));
    return view;
}
