#include "HmiExecute/window/KestrumApp.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/window/HmiWnd.h"
#include "Platform/Folders.h"
#include "Platform/Paths.h"
#include "Platform/RuntimeInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace kestrum {

namespace {

/// Turns the signals that ask a process to end, the editor's among them, into the end of the event loop.
class CExitSignals
{
public:
    CExitSignals() : m_notifier(Event(), QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [] { QCoreApplication::exit(EXIT_SUCCESS); });
        for (const int number : {SIGTERM, SIGINT, SIGHUP})
            std::signal(number, [](int) { eventfd_write(Event(), 1); });
        // A pipe or socket whose reader has gone fails the write, which its part then says, instead of ending the run.
        std::signal(SIGPIPE, SIG_IGN);
    }

private:
    static int Event()
    {
        static const int event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        return event;
    }

    QSocketNotifier m_notifier;
};

/// The editor's simulator finds its project in the user's data folder. A package holds its own beside the program,
/// which must win over whatever was simulated last, and keeps what it writes there too; where that place is read-only,
/// its retentive registers and its lock stay apart from the simulator's all the same.
Folders ChooseFolders()
{
    const QString program = ProgramFolder();
    if (!QFileInfo::exists(program + "/RunData.vom"))
        return {UserDataFolder(), program};
    return {QFileInfo(WritableProgramPath("PFW.dat")).absolutePath(), program};
}

int RefuseToRun(COperateLog& log, const QString& reason)
{
    log.Write(reason);
    QMessageBox box(QMessageBox::Critical, "Kestrum", reason);
    box.setTextFormat(Qt::PlainText);
    box.show();
    QApplication::exec();
    return EXIT_FAILURE;
}

} // namespace

int RunKestrum(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kestrum");
    QApplication::setStyle("Fusion");
    const CExitSignals exitSignals;

    const Folders folders = ChooseFolders();
    COperateLog log(folders.data);
    const CRuntimeInstance instance(folders.data);
    if (instance.IsSecond())
        return RefuseToRun(log, QCoreApplication::translate("Kestrum", "Kestrum is already running."));

    std::optional<CHmiWnd> window;
    try {
        window.emplace(folders, log);
    } catch (const CLoadError& error) {
        return RefuseToRun(log, error.Reason());
    }
    window->show();
    QApplication::exec();

    if (!window->StopRuntime()) {
        log.Write(QCoreApplication::translate("Kestrum", "A code part was still running when the runtime ended."));
        std::_Exit(EXIT_FAILURE);
    }
    // A thread that waits for a server that hangs would wait for ever, and everything that it may use stays.
    if (window->LeftThreads())
        std::_Exit(window->HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS);
    return window->HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace kestrum
