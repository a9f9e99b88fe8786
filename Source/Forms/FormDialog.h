#pragma once

#include "Forms/Form.h"

#include <QDialog>

class QPushButton;

/// A modal form with OK and Cancel. It needs no class of its own: declare controls on it, then call DoModal.
class CFormDialog : public QDialog, public CForm
{
public:
    using CForm::tr;

    /// Without a parent the dialog belongs to the window in front.
    explicit CFormDialog(const QString& caption, QWidget* parent = nullptr);

    /// True if the dialog ended with OK.
    bool DoModal();

    /// For another text, or to hide one.
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }
    /// A further button, at the left of the line with OK.
    QPushButton& AddDialogButton(const QString& text, Hook action);

    void accept() override;
    void setVisible(bool visible) override;

protected:
    /// Runs once every control is valid. False keeps the dialog open.
    virtual bool OnOK();

private:
    std::unique_ptr<QWidget> m_buttonLine;
    QBoxLayout* m_buttons;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_ownButtons = 0;
};
