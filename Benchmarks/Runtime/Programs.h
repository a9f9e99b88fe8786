#pragma once

#include "Support/Test.h"

#include <QProcess>
#include <QString>

#include <ctime>
#include <sys/types.h>

namespace kestrum {

/// The processor time that a running program has used.
inline double ProcessorSeconds(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    clock_getcpuclockid(process, &clock);
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

inline double ResidentMegabytes(pid_t process)
{
    const QByteArray status = FileBytes(QString("/proc/%1/status").arg(process));
    return status.mid(status.indexOf("VmRSS:")).simplified().split(' ').value(1).toDouble() / 1024;
}

/// A display of its own, for a program with a real window.
class CVirtualDisplay
{
public:
    CVirtualDisplay()
    {
        // The server finds a free display itself, and prints its number once it listens.
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        while (!m_server.canReadLine() && m_server.waitForReadyRead(20'000)) {
        }
        name = ":" + m_server.readLine().trimmed();
    }
    ~CVirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

    QString name;

private:
    QProcess m_server;
};

} // namespace kestrum
