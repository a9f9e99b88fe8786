#pragma once

#include "Forms/FormDialog.h"

/// Asks for a password; the caller checks it.
class CDlgPassword : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgPassword)

public:
    enum class Mode { Text, Numeric };

    explicit CDlgPassword(Mode mode, QWidget* parent = nullptr);

    const QString& GetText() const { return m_text; }
    /// 0 without digits.
    int GetNumber() const;

private:
    QString m_text;
};

/// Sets or lifts the protection of a macro function.
class CEncryDialog : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CEncryDialog)

public:
    explicit CEncryDialog(QWidget* parent = nullptr);

    bool isProtected = false;
    QString password;
};
