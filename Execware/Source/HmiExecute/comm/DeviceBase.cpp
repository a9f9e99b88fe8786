#include "HmiExecute/comm/DeviceBase.h"

#include "HmiExecute/comm/Frame.h"
#include "HmiExecute/comm/Net.h"
#include "HmiExecute/comm/Serial.h"
#include "HmiExecute/core/Register.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"

#include <QCoreApplication>

namespace kestrum {
namespace {

constexpr char kCommDeviceExport[] = "_CommDevice@28";
constexpr char kSetReadResultExport[] = "_SetReadResut@20";

/// A device on the network.
class CDeviceNet final : public CDeviceBase
{
public:
    CDeviceNet(const CComSpecInfo& settings, const CModule& driver, CRegister& psw)
        : CDeviceBase(settings, driver, std::make_unique<CNet>(settings.net), psw, nullptr),
          m_commDevice(driver.Find<NetCommDeviceFunction>(kCommDeviceExport))
    {}

private:
    ComResult CallDriver(ICommuPort& port, const tagCOM_REQUEST& request, const CHmiDigital& value,
                         CHmiDigital& result) override
    {
        const Transport transport = Settings().net.udp ? Transport::Udp : Transport::Tcp;
        return m_commDevice(&port, &request, &value, &result, transport, 0, 0);
    }

    NetCommDeviceFunction* const m_commDevice;
};

QString PortFile(const SerialSettings& serial, const QString& runtimeFolder)
{
    const CProfile ports(ResolvePath(runtimeFolder, "SoftWare.ini"));
    return ports.String("COM", QString("COM%1").arg(serial.portIndex));
}

/// A device on a serial port, whose protocol is a set of rules.
class CDeviceSerial final : public CDeviceBase
{
public:
    CDeviceSerial(const CComSpecInfo& settings, const CModule& driver, CRegister& psw, void* rules,
                  const QString& runtimeFolder)
        : CDeviceBase(settings, driver, MakePort(settings.serial, runtimeFolder), psw, rules),
          m_commDevice(driver.Find<SerialCommDeviceFunction>(kCommDeviceExport)),
          m_checksums(ResolvePath(runtimeFolder, "Device/Common.dll"))
    {}

private:
    static std::unique_ptr<CSerial> MakePort(const SerialSettings& serial, const QString& runtimeFolder)
    {
        return std::make_unique<CSerial>(PortFile(serial, runtimeFolder), serial);
    }

    ComResult CallDriver(ICommuPort& port, const tagCOM_REQUEST& request, const CHmiDigital& value,
                         CHmiDigital& result) override
    {
        const CModule* checksums = m_checksums.IsLoaded() ? &m_checksums : nullptr;
        return m_commDevice(&port, Settings().serial.portIndex, &request, checksums, &value, &result, Rules());
    }

    SerialCommDeviceFunction* const m_commDevice;
    const CModule m_checksums;
};

QString LineRefusal(const QString& deviceName, const QString& portFile, const QString& refused)
{
    return QCoreApplication::translate("kestrum", "%1 (%2) can't be used: its line can't be set to %3.")
        .arg(deviceName, portFile, refused);
}

} // namespace

std::unique_ptr<CDeviceBase> CDeviceBase::Open(const CComSpecInfo& settings, const QString& runtimeFolder,
                                               CRegister& psw, QString& fault)
{
    const QString folder = ResolvePath(runtimeFolder, "Device");
    const CProfile drivers(ResolvePath(folder, "Device.ini"));
    const QString name =
        drivers.String("DllFileName", settings.deviceName, drivers.String("DllFileName", "DefaultDLL"));
    const CModule driver(ResolvePath(folder, name));
    auto* const initRules = driver.Find<InitComRulesFunction>("_InitComRules@4");
    const bool isSerial = settings.kind == LinkKind::Serial;

    // The two kinds of driver take different arguments under one name, and only the serial kind has rules.
    if (!driver.Find<NetCommDeviceFunction>(kCommDeviceExport)
        || !driver.Find<SetReadResultFunction>(kSetReadResultExport) || isSerial != (initRules != nullptr)) {
        fault = QCoreApplication::translate("kestrum", "Can not Load ") + name;
        return nullptr;
    }
    if (!isSerial)
        return std::make_unique<CDeviceNet>(settings, driver, psw);
    const QString portFile = PortFile(settings.serial, runtimeFolder);
    if (const QString refused = CSerial(portFile, settings.serial).TryLine(); !refused.isEmpty()) {
        fault = LineRefusal(settings.deviceName, portFile, refused);
        return nullptr;
    }
    if (void* rules = initRules(settings.rules.data(), static_cast<uint32_t>(settings.rules.size())))
        return std::make_unique<CDeviceSerial>(settings, driver, psw, rules, runtimeFolder);
    fault = QCoreApplication::translate("kestrum", "The protocol rules of %1 can't be used.").arg(settings.deviceName);
    return nullptr;
}

CDeviceBase::CDeviceBase(const CComSpecInfo& settings, const CModule& driver, std::unique_ptr<CConnection> connection,
                         CRegister& psw, void* rules)
    : m_settings(settings), m_driver(driver), m_setReadResult(driver.Find<SetReadResultFunction>(kSetReadResultExport)),
      m_mostElements(driver.Find<GetMostElementsFunction>("_GetMostElements@8")), m_connection(std::move(connection)),
      m_psw(psw), m_rules(rules)
{}

QString CDeviceBase::Describe() const
{
    return QString("%1 (%2)").arg(m_settings.deviceName, m_connection->Describe());
}

QString CDeviceBase::Unusable() const
{
    const QString refused = m_connection->RefusedSettings();
    return refused.isEmpty() ? refused : LineRefusal(m_settings.deviceName, m_connection->Describe(), refused);
}

Outcome CDeviceBase::Execute(const tagCOM_REQUEST& request, const CHmiDigital& value, CHmiDigital& result)
{
    const std::scoped_lock lock(m_portMutex);
    m_connection->StartRequest();
    bool silent = true;
    for (int attempt = 0; attempt <= m_settings.retries && !m_connection->IsCancelled(); ++attempt) {
        m_connection->Pause(m_settings.sendDelay);
        const bool ready = m_connection->Prepare();
        m_connection->SetUnanswered(!ready);
        ComResult code = ready ? CallDriver(*m_connection, request, value, result) : ComResult::Failed;
        // An answer that left bytes of its datagram, or took more than one, is no answer of this request.
        if (code == ComResult::Done && !m_connection->TookWholeAnswer()) {
            result.Clear();
            code = ComResult::Failed;
        }
        Record(code);
        if (code == ComResult::Done)
            return Outcome::Done;
        silent = m_connection->IsUnanswered();
    }
    if (IsNetwork())
        m_connection->Close();
    return silent ? Outcome::Silent : Outcome::Rejected;
}

void CDeviceBase::Record(ComResult result)
{
    m_lastResult = result;
    if (!m_settings.statusAddress)
        return;
    const auto word = [this](Status status) { return int64_t{*m_settings.statusAddress} + static_cast<int>(status); };
    const int64_t counter = word(result == ComResult::Done       ? Status::Successes
                                 : result == ComResult::TimedOut ? Status::Timeouts
                                                                 : Status::Errors);
    m_psw.SetWord(counter, static_cast<uint16_t>(m_psw.GetWord(counter) + 1));
    m_psw.SetWord(word(Status::LastResult), static_cast<uint16_t>(result));
}

void CDeviceBase::Close()
{
    const std::scoped_lock lock(m_portMutex);
    m_connection->Close();
}

int CDeviceBase::ElementBits(int objectType) const
{
    const auto area = m_settings.elementBits.find(objectType);
    return area == m_settings.elementBits.end() ? 0 : area->second;
}

int CDeviceBase::MostElements(int objectType) const
{
    const tagCOM_REQUEST request{.kind = RequestKind::CyclicRead, .objectType = objectType};
    const int most = m_mostElements ? std::max(m_mostElements(&request, m_rules), 0) : 0;
    if (!m_settings.mostElements || most == 0)
        return most;
    // As the editor plans the frames: reads of bits in whole bytes.
    constexpr int kBitsPerByte = 8;
    const int catalogued = ElementBits(objectType) == 1 ? *m_settings.mostElements / kBitsPerByte * kBitsPerByte
                                                        : *m_settings.mostElements;
    return std::min(most, catalogued);
}

Reading CDeviceBase::SetReadResult(const tagCOM_REQUEST& request, CHmiDigital& value, const CFrame& frame,
                                   int offset) const
{
    const auto area = m_settings.elementBits.find(request.objectType);
    if (area == m_settings.elementBits.end())
        return Reading::None;
    const size_t size = ValueSize(request, area->second);
    if (!frame.Holds(offset, size))
        return Reading::None;
    if (IsNetwork() && request.dataType != DataType::Bit)
        frame.GetValue(request.dataType, offset, size, value);
    if (m_setReadResult(&request, &value, &frame, offset, m_rules) == 0)
        return Reading::None;
    return frame.IsLatest(offset, size) ? Reading::Latest : Reading::Kept;
}

bool CDeviceBase::WithPort(const std::function<void(ICommuPort&)>& use)
{
    if (!IsNetwork())
        return false;
    const std::scoped_lock lock(m_portMutex);
    m_connection->Prepare();
    use(*m_connection);
    return true;
}

} // namespace kestrum
