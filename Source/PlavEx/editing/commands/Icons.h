#pragma once

#include <QIcon>

/// One of our own icons from Icons/PlavEx.svg, or else the Breeze icon of that name, drawn in the text colour of the
/// visual style. Null if there is neither.
QIcon EditorIcon(const QString& name);
