#pragma once

#include "HmiExecute/comm/Ports.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/Runtime.h"

#include <QTemporaryDir>

#include <atomic>

namespace kestrum {

/// A runtime on the bench: a data folder of its own, a clock that only the test moves, and no drawing thread. Every
/// call returns when the actions that it set off have ended or are waiting, so nothing in a test needs to sleep.
class CRig : private IClock, private IHost
{
public:
    /// An edit box that the project has opened.
    struct OpenEdit
    {
        TextRequest request;
        std::function<void(std::optional<QString>)> finish;
    };

    /// The folder of the installed runtime.
    static QString RuntimeFolder();

    CRig();
    ~CRig() override;

    /// Writes RunData.vom, loads it and runs the first pass. Throws CLoadError.
    void Start(const QByteArray& runData);

    /// Loads what the data folder holds, without a pass; a run before it ends first. Throws CLoadError.
    void Load();

    void Step() { m_runtime->Step(); }

    /// Moves the clock on, with a pass every 20 ms.
    void Advance(Milliseconds time);

    // Each is followed by as many passes as its effect needs to show.
    void Press(QPoint point);
    void Release();
    void Tap(QPoint point);

    CRuntime& Runtime() { return *m_runtime; }
    CRegister& Psb() { return m_runtime->Envir().Regs().psb; }
    CRegister& Psw() { return m_runtime->Envir().Regs().psw; }
    CRegister& Pfw() { return m_runtime->Envir().Regs().pfw; }
    int CurrentScreen();

    QImage Picture() const;
    ColorRef Pixel(int x, int y) const;

    QString DataFolder() const { return m_folder.path(); }
    QString LogText() const;

    /// Runs with this SoftWare.ini, in a runtime folder that takes everything else from the installed one.
    void UseSoftwareIni(const QByteArray& text);

    // What the test may set before the start.
    CommunicationFactory makePorts = CreateCommunication;
    QString runtimeFolder = RuntimeFolder();
    QDateTime startTime{QDate(2024, 5, 6), QTime(7, 8, 9)};

    // What the window would have been told.
    std::atomic<int> pictureChanges = 0;
    std::vector<BeepKind> beeps;
    std::optional<bool> exitFailed; ///< Set once the run has asked to end.
    std::optional<OpenEdit> edit;
    std::vector<BrowserPlace> browsers;
    std::vector<QImage> printed;

private:
    Milliseconds Elapsed() const override { return m_elapsed; }
    QDateTime LocalTime() const override { return startTime.addMSecs(Elapsed().count()); }

    void OnPictureChanged() override { ++pictureChanges; }
    void Beep(BeepKind kind) override { beeps.push_back(kind); }
    void ShowError(const QString&) override {}
    void ShowBrowsers(const std::vector<BrowserPlace>& places) override { browsers = places; }
    void Print(const QImage& picture) override { printed.push_back(picture); }
    void RequestExit(bool failed) override { exitFailed = failed; }
    void EditText(const TextRequest& request, std::function<void(std::optional<QString>)> done) override
    {
        edit = {request, std::move(done)};
    }

    QTemporaryDir m_folder;
    COperateLog m_log;
    std::atomic<Milliseconds> m_elapsed{};
    std::unique_ptr<CRuntime> m_runtime;
};

} // namespace kestrum
