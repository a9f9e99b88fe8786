#include "Browser/Browser.h"

#include <QWebEngineView>

QWidget* CreateBrowser(QWidget& window, const QString& address)
{
    auto* view = new QWebEngineView(&window);
    // A press in the page mustn't reach a key that lies under it.
    view->setAttribute(Qt::WA_NoMousePropagation);
    view->load(QUrl::fromUserInput(address));
    return view;
}
