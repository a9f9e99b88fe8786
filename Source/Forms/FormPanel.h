#pragma once

#include "Forms/Form.h"

#include <QWidget>

/// A form with a class of its own, to be embedded in pages and dialogs.
class CFormPanel : public QWidget, public CForm
{
public:
    using CForm::tr;

    explicit CFormPanel(int columns = 1) : CForm(this, columns) {}
};
