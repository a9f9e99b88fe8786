#pragma once

#include "Forms/Field.h"
#include "Platform/Messages.h"

#include <QWidget>

/// CField::Refuse with the error icon, for a control of the page in front.
inline bool RefuseAsError(const CField& field, const QString& message, const QString& title = {})
{
    ShowMessage({.text = message, .kind = MessageKind::Error, .title = title});
    field.Widget().setFocus();
    return false;
}
