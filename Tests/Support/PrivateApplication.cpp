#include "Support/PrivateApplication.h"

#include "Platform/Folders.h"
#include "Platform/Paths.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>

CPrivateApplication::CPrivateApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    PrepareHome();

    // Without a display, Qt warns of every dialog that changes its smallest size.
    static const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith("This plugin does not support"))
                usual(type, context, text);
        });

    m_application.emplace(argc, argv);
    QApplication::setStyle("Fusion");
    m_installation = QDir::cleanPath(QApplication::applicationDirPath() + "/../bin");
    SetProgramFolder(m_installation);
    TreatAsReadOnly(m_installation);
}

void CPrivateApplication::StartAfresh()
{
    // Windows and parts that the last test let go are deleted now, before their folders go.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir home(m_home.path());
    for (const QString& name : home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!QDir(home.filePath(name)).removeRecursively())
            QFile::remove(home.filePath(name));
    }
    PrepareHome();
    // The option store made it when it was first used, and counts on it from then on.
    UserDataFolder();

    SetProgramFolder(m_installation);
    TreatAsReadOnly(m_installation);
    QApplication::clipboard()->clear();
    // A move to where the pointer already is would reach no widget.
    QCursor::setPos(0, 0);
}

void CPrivateApplication::PrepareHome()
{
    qputenv("HOME", QFile::encodeName(m_home.path()));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString folder = m_home.filePath(name);
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }
}
