#include "PlavEx/shell/PlavExApp.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Forms/MessageBoxes.h"
#include "Platform/NumberText.h"
#include "Platform/Paths.h"
#include "Platform/SafeSave.h"
#include "PlavEx/parts/tracking/TrackerBase.h"
#include "PlavEx/shell/MainFrame.h"
#include "PlavEx/shell/SplashWnd.h"
#include "PlavEx/tree/UserMode.h"

#include <QFile>

namespace {

constexpr int kHighMemoryLoad = 90;
constexpr std::chrono::seconds kMemoryCheckPeriod(5);

} // namespace

CPlavExApp::CPlavExApp(int& argc, char** argv)
    : QApplication(argc, argv), m_messageBoxes(std::make_unique<CMessageBoxes>())
{
    setStyle("Fusion");
    setApplicationName(CEnvironment::Instance().GetCustomSoftName());
}

CPlavExApp::~CPlavExApp() = default;

bool CPlavExApp::InitInstance()
{
    const CommandLine commandLine = ParseCommandLine(arguments().mid(1));
    CSplashWnd::EnableSplashScreen(commandLine.showSplash);

    if (!LoadLanguage()) {
        ShowError("Can't Find Resource Language!");
        return false;
    }
    ReadUserMode();
    SetTrackerHandleSize(CSourceOptionDat::Instance().GetGridRadio());

    m_frame = std::make_unique<CMainFrame>();
    m_frame->showMaximized();
    if (!commandLine.file.isEmpty())
        m_frame->OpenProject(commandLine.file);

    auto* memoryCheck = new QTimer(m_frame.get());
    memoryCheck->callOnTimeout(this, &CPlavExApp::TrimMemory);
    memoryCheck->start(kMemoryCheckPeriod);
    return true;
}

CPlavExApp::CommandLine CPlavExApp::ParseCommandLine(QStringList arguments)
{
    const auto isNoLogo = [](const QString& word) {
        return word.compare("-nologo", Qt::CaseInsensitive) == 0 || word.compare("/nologo", Qt::CaseInsensitive) == 0;
    };
    const bool showSplash = arguments.removeIf(isNoLogo) == 0;
    return {showSplash, arguments.value(0)};
}

bool CPlavExApp::LoadLanguage()
{
    const QString path = ProgramPath(CEnvironment::Instance().GetLanguage() + "Res.qm");
    // The English catalogue is empty, which Qt takes for a failure.
    if (m_language.load(path))
        installTranslator(&m_language);
    return QFile::exists(path);
}

int CPlavExApp::GetMemoryLoad(const QByteArray& memoryInfo)
{
    const auto figure = [&](const char* name) { return LeadingInteger(QString(memoryInfo).section(name, 1)); };
    const qint64 total = figure("MemTotal:");
    const qint64 available = figure("MemAvailable:");
    return total > 0 && available > 0 ? int((total - available) * 100 / total) : 0;
}

void CPlavExApp::TrimMemory()
{
    CHstyProject* project = m_frame->GetProject();
    if (project && GetMemoryLoad(ReadWholeFile("/proc/meminfo").value_or(QByteArray())) > kHighMemoryLoad)
        project->ClearUndoHistory();
}
