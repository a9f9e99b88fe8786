/*
 * Edits the network settings of a port and the PSW address where the state of the link is
 * reported. Choosing another device replaces the settings with that device's defaults, except for
 * the status fields. One function words both the hint under the address and the message that
 * refuses it, so the two always agree. SetStatusLimit supplies the upper bound that both depend
 * on.
 */
#include "Dll/LinkPage/ModbusTCPDeviceDlg.h"

#include "Forms/controls/Paragraph.h"

#include <QShortcut>

CModbusTCPDeviceDlg::CModbusTCPDeviceDlg()
{
    constexpr int kLongestTime = std::numeric_limits<int32_t>::max();

    CForm& device = Group(tr("Device"));
    CField& list = device.List({}, m_device, [this] { return DeviceChoices(); });
    list.Named(tr("Device")).OnChange([this] { OnDeviceChange(); });
    list.Widget().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    list.Widget().setMinimumHeight(4 * fontMetrics().height());

    CForm& address = device.Row();
    // Both conditions count: a device that can't be searched for needs its address typed, even if
    // the flag is still set.
    address.IpAddress(tr("IP"), m_para.ip).EnabledWhen([this] {
        return !(m_connection.supportsFindDevice && m_para.findDevSelf);
    });
    address.Number(tr("Port"), m_para.port, 0, kHighestIpPort).EnabledWhen(m_connection.canEditPort);
    device.Radios(tr("Protocol"), m_para.protocol, {tr("TCP"), tr("UDP")}).EnabledWhen(m_connection.canEditProtocol);
    device.Check(tr("Auto Find"), m_para.findDevSelf).VisibleWhen(m_connection.supportsFindDevice);

    CForm& requests = Group(tr("Communicate Parameters"), 2);
    requests.Number(tr("Waiting time"), m_para.sendDataDelayTime, 0, kLongestTime).Suffix(tr("ms"));
    requests.Number(tr("Timeout"), m_para.rcvDataTimeOut, 0, kLongestTime).Suffix(tr("ms"));
    requests.Number(tr("Retries"), m_para.tryAgainTimes);
    requests.Check(tr("Word exchange"), m_para.isChangeWord);

    CForm& status = Row();
    status.Check(tr("Communicate status register"), m_para.commStatusOn);
    m_statusEdit = &status.Number(tr("PSW"), m_para.commStatusAddr).EnabledWhen(m_para.commStatusOn);
    // Enter in the address confirms it, and doesn't close the sheet.
    (new QShortcut(QKeySequence::InsertParagraphSeparator, &m_statusEdit->Widget()))->setContext(Qt::WidgetShortcut);
    AddParagraph(*this, {}, [this] { return DescribeStatus(); }).EnabledWhen(m_para.commStatusOn);
}

void CModbusTCPDeviceDlg::SetStatusLimit(int limit)
{
    // Compared as int, so that a negative limit isn't taken for a huge one. A limit of 512 allows
    // addresses 256 to 511; 0 falls back to 1024.
    m_statusLimit = limit >= int(kFirstStatusAddress) ? uint32_t(limit) : kUsualStatusLimit;
}

void CModbusTCPDeviceDlg::SetComInfo(CComInfo& port)
{
    LoadPort(port, ReadNetDevices());
    m_para = port.GetModbusPara();
    // A port without a device gets the first of the list. The status address is set before
    // OnDeviceChange, which carries it over into the settings of that device.
    if (m_device == kNoDevice && !DeviceChoices().empty()) {
        m_device = 0;
        m_para.commStatusAddr = kFirstStatusAddress;
        OnDeviceChange();
    }
}

void CModbusTCPDeviceDlg::OnDeviceChange()
{
    if (!TakeChosenDevice())
        return;
    // The defaults of the device come in whole, then the two status fields are restored, as they
    // describe the panel's registers and not the device.
    const ModbusPara before = std::exchange(m_para, m_connection.network);
    m_para.commStatusOn = before.commStatusOn;
    m_para.commStatusAddr = before.commStatusAddr;
}

bool CModbusTCPDeviceDlg::IsStatusAddressValid() const
{
    return m_para.commStatusAddr >= kFirstStatusAddress && m_para.commStatusAddr < m_statusLimit;
}

QString CModbusTCPDeviceDlg::DescribeStatus() const
{
    constexpr uint32_t kStatusWords = 4;
    if (!m_para.commStatusOn)
        return tr("Communication status information is not exported!");
    if (!IsStatusAddressValid()) {
        return tr("Reasonable communication between the state address should between %1 and %2!")
            .arg(kFirstStatusAddress)
            .arg(m_statusLimit - 1);
    }
    // Both places marked %1 are filled by the first arg. Address 300 gives PSW[300] ~ PSW[303], as
    // four words are used.
    return tr("Communication state occupies address %1[%2] ~ %1[%3]!")
        .arg("PSW")
        .arg(m_para.commStatusAddr)
        .arg(m_para.commStatusAddr + kStatusWords - 1);
}

bool CModbusTCPDeviceDlg::OnValidate()
{
    // The address matters only while the status is reported; with the box cleared, a value out of
    // range doesn't prevent saving.
    return !m_para.commStatusOn || IsStatusAddressValid() || m_statusEdit->Refuse(DescribeStatus());
}

void CModbusTCPDeviceDlg::WriteData()
{
    m_port->SetDeviceFile(ChosenFile());
    m_port->SetModbusPara(m_para);
}
