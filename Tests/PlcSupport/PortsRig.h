#pragma once

#include "HmiExecute/core/Communication.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/Register.h"
#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/transfer/ComInfo.h"

#include <QTemporaryDir>

/// A port to a server on the loopback interface.
CHstyPtr<CComInfo> LoopbackPort(uint16_t port, const QString& device = "modbus_tcp");
/// The PLC port with Modbus RTU, set up for a CSerialCable.
CHstyPtr<CComInfo> RtuPort();

/// Registers of station 1 on the PLC link.
RegisterAddress PlcBit(uint8_t objectType, int address);
RegisterAddress PlcRegisterBit(uint8_t objectType, int address, int bit);
RegisterAddress PlcWord(uint8_t objectType, int address, DataType type = DataType::Word);
RegisterAddress PlcBlock(uint8_t objectType, int address, int count);

/// Spins until the condition holds; false if it doesn't within ten seconds.
bool Eventually(const std::function<bool()>& condition);

/// The runtime's ports, started on what the editor writes for one port and one page with these fixed reads.
class CPortsRig
{
public:
    struct Options
    {
        bool online = true;
        QString runtimeFolder;
    };

    CPortsRig(const CComInfo& port, const std::vector<RegisterAddress>& fixedReads, const Options& options);
    explicit CPortsRig(const CComInfo& port, const std::vector<RegisterAddress>& fixedReads = {})
        : CPortsRig(port, fixedReads, Options{})
    {}

    kestrum::ICommunication& Ports() { return *m_ports; }
    bool FailureBit() const { return registers.psb.GetBit(15); }

    /// The value's bytes, as a part gets them: from its frame if it has one. Empty when there is no value yet.
    QByteArray Read(const RegisterAddress& address);
    /// The same, after the port has gone through all its reads.
    QByteArray ReadFresh(const RegisterAddress& address);
    void Write(const RegisterAddress& address, const QByteArray& bytes);
    void WaitForPoll();

    kestrum::Registers registers;
    QStringList errors;
    /// What the last Read found.
    kestrum::Reading lastReading = kestrum::Reading::None;

private:
    QTemporaryDir m_dataFolder;
    kestrum::COperateLog m_log{m_dataFolder.path()};
    std::vector<std::pair<RegisterAddress, kestrum::FramePosition>> m_planned;
    std::unique_ptr<kestrum::ICommunication> m_ports;
};
