#pragma once

#include "HmiExecute/core/PassRunner.h"

namespace kestrum {

/// A project that runs: what a window, or a test, holds. Its calls are made without the turn, from one thread.
class CRuntime
{
public:
    /// What a run is put together from. The references outlive it.
    struct Setup
    {
        Folders folders;
        const CUnitFactory& parts;
        CommunicationFactory makePorts;
        IHost& host;
        const IClock& clock;
        COperateLog& log;
    };

    /// Loads the project and starts its ports and action workers. Throws CLoadError.
    explicit CRuntime(const Setup& setup);
    ~CRuntime();

    /// Starts the thread that runs some 50 passes a second, and one at once after a touch.
    void StartDrawing();

    /// In place of the drawing thread: lets the actions come to rest, runs one pass, and lets them rest again.
    void Step();

    /// Ends the threads, counts the rows that wait for data bases in the log and saves the retentive registers. False
    /// if a code part is still running: the object can then not be destroyed, and the process has to end without that.
    /// The same with `leaveServers` for a thread that is in a call to a data base's server, but Stop gives true, and
    /// LeftThreads says so.
    bool Stop(bool leaveServers = false);
    bool LeftThreads() { return m_turn.HasLeft(); }

    /// `point` is on the LCD.
    void Press(QPoint point);
    void Release();

    /// Shows the last finished picture to `use`, which mustn't keep it.
    void WithPicture(const std::function<void(const QImage&)>& use) const;

    CHmiEnvir& Envir() { return m_envir; }

private:
    void DrawThreadProc();
    void RunPass();
    bool Publish(const CCanvas& lcd);

    CHmiEnvir m_envir;
    CTurn m_turn;
    CRunContext m_run;
    CPassRunner m_passes;
    QImage m_picture;
    CCanvas::Changes m_published; ///< What the picture was drawn over, and where on it.
    mutable std::mutex m_pictureMutex;
};

} // namespace kestrum
