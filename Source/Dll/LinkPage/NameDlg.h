#pragma once

#include "Forms/FormDialog.h"

/// Asks for the name of a device.
class CNameDlg : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CNameDlg)

public:
    explicit CNameDlg(QString name) : CFormDialog(tr("Name")), m_name(std::move(name)) { Text(tr("Name"), m_name); }

    const QString& GetName() const { return m_name; }

private:
    QString m_name;
};
