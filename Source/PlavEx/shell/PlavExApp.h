#pragma once

#include <QApplication>
#include <QTranslator>

#include <memory>

class CMainFrame;
class CMessageBoxes;

/// The editor's process: it loads the language and the user's settings, and shows the main frame.
class CPlavExApp : public QApplication
{
public:
    CPlavExApp(int& argc, char** argv);
    ~CPlavExApp() override;

    /// False, after a message, if the editor can't start.
    bool InitInstance();

    struct CommandLine
    {
        bool showSplash = true;
        /// The project to open; empty for none.
        QString file;
    };
    /// Reads the arguments after the program's name.
    static CommandLine ParseCommandLine(QStringList arguments);

    /// How much of the machine's memory is in use, in percent, by the text of /proc/meminfo.
    static int GetMemoryLoad(const QByteArray& memoryInfo);

private:
    bool LoadLanguage();
    void TrimMemory();

    QTranslator m_language;
    std::unique_ptr<CMessageBoxes> m_messageBoxes;
    std::unique_ptr<CMainFrame> m_frame;
};
