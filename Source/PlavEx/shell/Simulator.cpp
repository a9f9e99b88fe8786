#include "PlavEx/shell/Simulator.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Folders.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "Platform/RuntimeInstance.h"
#include "Platform/SafeSave.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/project/HstyProject.h"

#include <QFile>
#include <QProcess>

namespace {

constexpr std::chrono::seconds kRuntimeExitPatience(5);

struct SimulatorTexts
{
    Q_DECLARE_TR_FUNCTIONS(CMainFrame)
};

bool FailWith(const QString& message)
{
    ShowError(message);
    return false;
}

bool WriteRunData(CHstyProject& project, RunMode mode, RunData& data)
{
    try {
        const CompiledProject compiled = CompileForRuntime(project, mode);
        data.notices = compiled.notices;
        const QString library = data.dataFolder + "/StdMacro.so";
        data.hasCodeLibrary = !compiled.codeLibrary.isEmpty();
        // The old library goes first: whatever fails after this, the new image never runs with old code.
        if (data.hasCodeLibrary)
            QFile::remove(library);
        QString error;
        const bool written = SafeSave(data.dataFolder + "/RunData.vom", compiled.runData, &error)
                             && (!data.hasCodeLibrary || SafeSave(library, compiled.codeLibrary, &error));
        return written || FailWith(error);
    } catch (const CArchiveException& error) {
        return FailWith(error.GetErrorMessage());
    }
}

} // namespace

std::optional<RunData> PrepareRunData(CHstyProject& project, RunMode mode)
{
    const QString runtime = CProfile(ProgramPath("Config.ini")).String("Config", "KestrumEx");
    RunData data{ProgramPath(runtime), UserDataFolder()};
    if (runtime.isEmpty())
        ShowError(SimulatorTexts::tr("The Kestrum SoftWare isn't installed!"));
    else if (!project.GetPanel().CanSimulate())
        ShowError(SimulatorTexts::tr("RK & RJ & RL can't emulate"));
    else if (WriteRunData(project, mode, data))
        return data;
    return std::nullopt;
}

bool RunSimulator(CHstyProject& project, RunMode mode, QStringList* notices)
{
    const std::optional<RunData> data = PrepareRunData(project, mode);
    if (!data)
        return false;
    if (notices)
        *notices = data->notices;

    // Without its files of retentive registers, the runtime starts from the project's values.
    const auto remove = [&](const char* name) {
        QFile retained(data->dataFolder + '/' + name);
        return !retained.exists() || retained.remove();
    };
    if (!AskRuntimeToExit(data->dataFolder, kRuntimeExitPatience) || !remove(kRetainedRegistersFile)
        || !remove(kRetainedJournalFile) || !remove(kRetainedChecksumFile))
        return FailWith(
            SimulatorTexts::tr("Simulation software load failed, please check whether close all simulation software!"));

    const QString program = ResolvePath(data->runtimeFolder, "Kestrum.exe");
    return QProcess::startDetached(program, {})
           || FailWith(SimulatorTexts::tr("The runtime %1 could not be started.").arg(program));
}
