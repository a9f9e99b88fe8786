#pragma once

#include "DriverApi/DriverExports.h"
#include "HmiExecute/comm/ComSpecInfo.h"
#include "HmiExecute/comm/Connection.h"
#include "HmiExecute/core/Communication.h"
#include "Platform/Module.h"

#include <functional>
#include <memory>
#include <mutex>

namespace kestrum {

class CFrame;
class CRegister;

/// How a request ended after all its attempts.
enum class Outcome {
    Done,
    Rejected, ///< The station is there, but didn't do what was asked.
    Silent,
};

/// A real device: its driver, its connection, and the attempts that a request gets.
class CDeviceBase
{
public:
    /// The device of a serial or network port; null, with the reason in `fault`, when its driver can't be used.
    static std::unique_ptr<CDeviceBase> Open(const CComSpecInfo& settings, const QString& runtimeFolder, CRegister& psw,
                                             QString& fault);
    virtual ~CDeviceBase() = default;

    QString Describe() const;
    /// Why the port can't be used, once its line has refused the project's settings; else empty.
    QString Unusable() const;

    /// Only for the port's worker, which also calls Close at its end.
    Outcome Execute(const tagCOM_REQUEST& request, const CHmiDigital& value, CHmiDigital& result);
    void Close();
    /// What the last attempt of the last request came to.
    ComResult LastResult() const { return m_lastResult; }

    /// Any thread may call these.
    /// The bits of an element of the object type, 0 for one that the device doesn't have.
    int ElementBits(int objectType) const;
    /// The most elements of the object type that one read takes, 0 where reads mustn't be joined.
    int MostElements(int objectType) const;
    Reading SetReadResult(const tagCOM_REQUEST& request, CHmiDigital& value, const CFrame& frame, int offset) const;
    bool WithPort(const std::function<void(ICommuPort&)>& use);
    void Cancel() { m_connection->Cancel(); }
    /// The driver's "_TerminalComm@0", or null. It ends the rule sets of all the driver's devices.
    TerminalCommFunction* GetTerminal() const { return m_driver.Find<TerminalCommFunction>("_TerminalComm@0"); }

protected:
    CDeviceBase(const CComSpecInfo& settings, const CModule& driver, std::unique_ptr<CConnection> connection,
                CRegister& psw, void* rules);

    virtual ComResult CallDriver(ICommuPort& port, const tagCOM_REQUEST& request, const CHmiDigital& value,
                                 CHmiDigital& result) = 0;

    const CComSpecInfo& Settings() const { return m_settings; }
    void* Rules() const { return m_rules; }

private:
    /// The four status words.
    enum class Status { Successes, Errors, Timeouts, LastResult };

    bool IsNetwork() const { return m_settings.kind == LinkKind::Network; }
    void Record(ComResult result);

    const CComSpecInfo m_settings;
    const CModule m_driver;
    SetReadResultFunction* const m_setReadResult;
    GetMostElementsFunction* const m_mostElements;
    const std::unique_ptr<CConnection> m_connection;
    CRegister& m_psw;
    void* const m_rules;
    std::mutex m_portMutex;
    ComResult m_lastResult = ComResult::Done;
};

} // namespace kestrum
