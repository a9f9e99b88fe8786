#pragma once

#include "Platform/Module.h"

class QWidget;

/// A web browser on its way to the address, as a hidden child of the window.
MODULE_EXPORT QWidget* CreateBrowser(QWidget& window, const QString& address);
