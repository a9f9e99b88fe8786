/*
 * Turns a form into a modal dialog. Controls are declared after construction, and the first
 * showing, which exec brings about, starts the form, appends the buttons and fits the height. OK
 * closes the dialog only if Validate and then OnOK succeed, whereas Cancel rejects at once.
 */
#include "Forms/FormDialog.h"

#include "Forms/MessageBoxes.h"

#include <QBoxLayout>
#include <QPushButton>

// Until the first showing, m_buttonLine owns the buttons; then the layout makes them children of
// the dialog.
CFormDialog::CFormDialog(const QString& caption, QWidget* parent)
    : QDialog(parent ? parent : FrontWindow()), CForm(this), m_buttonLine(std::make_unique<QWidget>()),
      m_buttons(new QHBoxLayout(m_buttonLine.get())), m_ok(new QPushButton(tr("OK"))),
      m_cancel(new QPushButton(tr("Cancel")))
{
    constexpr int kDialogMargin = 12;
    constexpr int kButtonGap = 6;
    constexpr int kNarrowestDialog = 280;
    setWindowTitle(caption);
    Frame().setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
    // In a vertical layout, a strut sets the least width.
    Frame().addStrut(kNarrowestDialog);
    Frame().addSpacing(kDialogMargin);
    m_buttons->setContentsMargins({});
    m_buttons->setSpacing(kButtonGap);
    m_buttons->addStretch();
    m_buttons->addWidget(m_ok);
    m_buttons->addWidget(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CFormDialog::DoModal()
{
    return exec() == Accepted;
}

QPushButton& CFormDialog::AddDialogButton(const QString& text, Hook action)
{
    auto* button = new QPushButton(text);
    // Otherwise the button would become the default while it has the focus, and Enter would press
    // it instead of OK.
    button->setAutoDefault(false);
    // Own buttons go before the stretch, in the order of the calls.
    m_buttons->insertWidget(m_ownButtons++, button);
    On(button, &QPushButton::clicked, [this, action = std::move(action)] {
        action();
        Refresh();
    });
    return *button;
}

void CFormDialog::accept()
{
    if (Validate() && OnOK())
        QDialog::accept();
}

void CFormDialog::setVisible(bool visible)
{
    if (visible && !IsStarted()) {
        Initialize();
        // Added only now, the buttons come last for the Tab key.
        Frame().addWidget(m_buttonLine.release());
        m_ok->setDefault(true);
        // Qt makes every window at least 100 pixels high, which leaves a gap above the buttons of a one-line dialog.
        if (!testAttribute(Qt::WA_Resized)) {
            adjustSize();
            resize(width(), std::min(height(), sizeHint().height()));
        }
    }
    QDialog::setVisible(visible);
}

bool CFormDialog::OnOK()
{
    return true;
}
