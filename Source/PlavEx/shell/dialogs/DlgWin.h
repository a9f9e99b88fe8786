#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/project/HstyWindow.h"

/// A pop-up window's number, name, size, frame and colour. A window that has no number yet is given one here.
class CDlgWin : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgWin)

public:
    CDlgWin(CHstyWindow& window, QWidget* parent);

private:
    bool OnOK() override;
    bool RefuseAs(const QString& caption, const QString& text);

    CHstyWindow& m_window;
    const bool m_isNew;
    int m_number;
    QString m_name;
    int m_width;
    int m_height;
    QString m_message;
    WindowBorder m_border;
    ColorRef m_backColor;
};
