#pragma once

#include "HmiExecute/core/Clock.h"
#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/Host.h"
#include "HmiExecute/window/Browsers.h"

#include <QTimer>
#include <QWidget>

#include <atomic>

namespace kestrum {

class CRuntime;

/// The runtime's window: the panel's LCD, with the mouse for a finger.
class CHmiWnd final : public QWidget, private IHost
{
public:
    /// Loads the project and starts it. Throws CLoadError.
    CHmiWnd(const Folders& folders, COperateLog& log);
    ~CHmiWnd() override;

    /// See CRuntime::Stop: a thread that is at a data base's server is left to it.
    bool StopRuntime();
    bool LeftThreads();

    /// The window was closed over a fault in the project.
    bool HasFailed() const { return m_hasFailed; }

    CRuntime& Runtime() const { return *m_runtime; }

private:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void OnPictureChanged() override;
    void Beep(BeepKind kind) override;
    void ShowError(const QString& text) override;
    void ShowBrowsers(const std::vector<BrowserPlace>& places) override;
    void Print(const QImage& picture) override;
    void RequestExit(bool failed) override;
    void EditText(const TextRequest& request, std::function<void(std::optional<QString>)> done) override;

    /// Runs a function on the window's thread, later.
    void Post(std::function<void()> function);

    CSystemClock m_clock;
    CBrowsers m_browsers;
    QTimer m_continuousBeep;
    Milliseconds m_beepEnd{0};
    std::atomic<bool> m_isUpdatePosted = false;
    bool m_hasFailed = false;
    std::unique_ptr<CRuntime> m_runtime;
};

} // namespace kestrum
