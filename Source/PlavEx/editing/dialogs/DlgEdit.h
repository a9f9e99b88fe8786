#pragma once

#include "Forms/FormDialog.h"

/// Asks for one line of text.
class CDlgEdit : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgEdit)

public:
    /// Changes `text`, to an empty one too, if the user confirms.
    static bool Edit(QString& text, QWidget* parent)
    {
        CDlgEdit dialog(text, parent);
        if (!dialog.DoModal())
            return false;
        text = dialog.m_text;
        return true;
    }

private:
    CDlgEdit(QString text, QWidget* parent) : CFormDialog(tr("Input"), parent), m_text(std::move(text))
    {
        Text(tr("&Content"), m_text);
    }

    QString m_text;
};
