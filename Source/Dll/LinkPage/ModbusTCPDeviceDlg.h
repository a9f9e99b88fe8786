#pragma once

#include "Dll/LinkPage/DeviceBaseDlg.h"

/// A device on the network: its kind, its address and the timing of requests.
class CModbusTCPDeviceDlg : public CPortDlg
{
    Q_DECLARE_TR_FUNCTIONS(CModbusTCPDeviceDlg)

public:
    CModbusTCPDeviceDlg();

    /// The number of visible PSW registers, below which the link's status must begin.
    void SetStatusLimit(int limit);
    void SetComInfo(CComInfo& port);

private:
    static constexpr uint32_t kFirstStatusAddress = 256;
    static constexpr uint32_t kUsualStatusLimit = 1024;

    void OnDeviceChange();
    bool IsStatusAddressValid() const;
    QString DescribeStatus() const;
    bool OnValidate() override;
    void WriteData() override;

    ModbusPara m_para;
    uint32_t m_statusLimit = kUsualStatusLimit;
    CField* m_statusEdit;
};
