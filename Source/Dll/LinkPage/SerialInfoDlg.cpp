/*
 * Edits serial parameters in a copy, formats them as a line of text, and joins both in a button.
 * The button opens the dialog on the caller's parameters and overwrites them only when it is
 * accepted.
 */
#include "Dll/LinkPage/SerialInfoDlg.h"

CSerialInfoDlg::CSerialInfoDlg(const SerialPara& para) : CFormDialog(tr("Communicate parameters")), m_para(para)
{
    std::vector<Choice> rates;
    for (const int rate : {4800, 9600, 19200, 38400, 56000, 57600, 115200, 187500})
        rates.emplace_back(QString::number(rate), rate);
    Group(tr("Baud Rate")).Radios(m_para.baudRate, rates, 4);

    CForm& frame = Columns(2);
    frame.Group(tr("Data bit")).Radios(m_para.dataBits, {{tr("7位"), 7}, {tr("8位"), 8}});
    frame.Group(tr("Stop bit")).Radios(m_para.stopBits, {{tr("1位"), StopBits::One}, {tr("2位"), StopBits::Two}});
    Group(tr("Checksum")).Radios(m_para.parity, {tr("No parity"), tr("Odd"), tr("Even")});
    Group(tr("Delay")).Number(tr("Send delay time"), m_para.waitTime).Suffix(tr("ms"));

    Number(tr("Retry Times"), m_para.retry);
    CForm& options = Row();
    options.Check(tr("Send data"), m_para.isSend);
    options.Check(tr("Virtual Station"), m_para.virtualStation);
    options.Check(tr("Word exchange"), m_para.bigIsHighWord);
}

QString FormatSerialPara(const SerialPara& para)
{
    const QStringList parities{CSerialInfoDlg::tr("None"), CSerialInfoDlg::tr("Odd"), CSerialInfoDlg::tr("Even")};
    // The enum values serve as indexes, so both lists must keep the order of their enums. An index
    // outside a list gives an empty text instead of a failure.
    const QStringList stopBits{"1", "1.5", "2"};
    return QString("%1, %2, %3, %4")
        .arg(para.baudRate)
        .arg(para.dataBits)
        .arg(parities.value(int(para.parity)), stopBits.value(int(para.stopBits)));
}

CField& AddSerialParaButton(CForm& form, const QString& label, SerialPara& para)
{
    // The button keeps a reference to the parameters, so they must live as long as the form. False
    // tells that the dialog was cancelled and nothing changed.
    const auto edit = [&para] {
        CSerialInfoDlg dialog(para);
        if (!dialog.DoModal())
            return false;
        para = dialog.GetPara();
        return true;
    };
    return form.Chooser(
        label, [&para] { return FormatSerialPara(para); }, edit);
}
