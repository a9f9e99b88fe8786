/*
 * Builds two small password forms whose entries land in members that the caller reads after
 * DoModal().
 */
#include "PlavEx/shell/dialogs/PasswordDialogs.h"

#include "Platform/NumberText.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

CDlgPassword::CDlgPassword(Mode mode, QWidget* parent) : CFormDialog(tr("Password"), parent)
{
    // The cast is unchecked: it relies on the form making its password field a QLineEdit.
    auto& edit = static_cast<QLineEdit&>(Password(tr("Please Input Password"), m_text).Widget());
    if (mode == Mode::Numeric)
        edit.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
}

int CDlgPassword::GetNumber() const
{
    return static_cast<int>(LeadingInteger(m_text));
}

CEncryDialog::CEncryDialog(QWidget* parent) : CFormDialog(tr("Encrypt"), parent)
{
    CForm& row = Row();
    row.Check(tr("Password"), isProtected);
    row.Password({}, password).Named(tr("Password text")).EnabledWhen(isProtected);
}
