#include "Support/PrivateApplication.h"

#include "Platform/Folders.h"
#include "Platform/Paths.h"

#include <QDir>

CPrivateApplication::CPrivateApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString folder = m_home.filePath(name);
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }

    // Without a display, Qt warns of every dialog that changes its smallest size.
    static const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith("This plugin does not support"))
                usual(type, context, text);
        });

    m_application.emplace(argc, argv);
    QApplication::setStyle("Fusion");
    SetProgramFolder(QDir::cleanPath(QApplication::applicationDirPath() + "/../bin"));
    TreatAsReadOnly(ProgramFolder());
}
