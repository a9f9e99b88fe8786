#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/catalogue/PortParameters.h"

/// Edits the parameters of a serial port. A value that no button stands for stays until the user chooses another.
class CSerialInfoDlg : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CSerialInfoDlg)

public:
    explicit CSerialInfoDlg(const SerialPara& para);

    const SerialPara& GetPara() const { return m_para; }

private:
    SerialPara m_para;
};

/// As in "19200, 8, Even, 1".
QString FormatSerialPara(const SerialPara& para);

/// A button that shows the parameters and opens their dialog.
CField& AddSerialParaButton(CForm& form, const QString& label, SerialPara& para);
