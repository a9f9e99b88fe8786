#pragma once

#include "HmiExecute/core/ActionWorkers.h"
#include "HmiExecute/core/Canvas.h"
#include "HmiExecute/core/CodeLibrary.h"
#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/Host.h"
#include "HmiExecute/core/Turn.h"
#include "HmiExecute/core/WindowList.h"

namespace kestrum {

/// An input that is waiting for the keys of a keypad.
class IPendingInput
{
public:
    virtual void OnKey(CRunContext& run, int keyCode) = 0;
    virtual void Cancel(CRunContext& run) = 0;

protected:
    ~IPendingInput() = default;
};

/// The state of a run, as the parts see it. It is only used with the turn.
class CRunContext
{
public:
    /// A part that can be touched where the last pass drew it.
    struct Touchable
    {
        CHmiTouch* part;
        Rect page; ///< On the LCD.
    };

    CRunContext(CHmiEnvir& envir, IHost& host, const IClock& clock, CTurn& turn);

    CHmiEnvir& Envir() const { return m_envir; }
    Registers& Regs() const { return m_envir.Regs(); }
    ICommunication& Ports() const { return m_envir.Ports(); }
    COperateLog& Log() const { return m_envir.Log(); }
    IHost& Host() const { return m_host; }
    const IClock& Clock() const { return m_clock; }
    CCodeLibrary& Code() { return m_code; }
    CCanvas& NoCanvas() { return m_noCanvas; }

    /// See CTurn for these: other parts run meanwhile.
    bool Wait(const CTurn::Condition& condition, std::optional<Milliseconds> timeout = {})
    {
        return m_turn.Wait(condition, timeout);
    }
    template <class Function>
    auto Outside(Function function)
    {
        return m_turn.Outside(function);
    }
    template <class Function>
    auto OutsideAtServer(Function function)
    {
        return m_turn.OutsideAtServer(function);
    }

    /// Starts a thread of ours, which runs `body` with the turn; it is to end once the run is stopping.
    void Spawn(std::function<void()> body) { m_turn.Spawn(std::move(body)); }

    /// Makes a function that any thread may call later, without the turn, as long as the run exists.
    template <class Function>
    auto WithTurn(Function function)
    {
        return [&turn = m_turn, function](auto&&... arguments) {
            const std::lock_guard lock(turn);
            function(arguments...);
        };
    }

    /// Ends the run over a fault in the project, with a line in the log. Gives false, for Execute to return.
    bool Fail(const QString& reason);
    bool IsStopping() const { return m_turn.IsStopping(); }

    CHmiPic& CurrentScreen() const { return *m_screen; }

    /// The next pass switches to it.
    void RequestScreen(CHmiPic& screen);
    CWindowList& Windows() { return m_windows; }

    /// The next pass is to come at once, not at its time.
    void RequestPass() { m_passRequested = true; }

    // Both do nothing when the part isn't being drawn on the LCD.
    void AddTouchable(CHmiTouch& part, const CCanvas& canvas);
    void AddBrowser(const BrowserPlace& place, const CCanvas& canvas);

    CActionWorkers& Actions() { return m_actions; }

    /// The pending location command, which is thereby cleared.
    uint32_t TakeLocationCommand() { return std::exchange(locationCommand, 0); }

    /// What a location command action has asked of the first display that takes it; 0 for nothing.
    uint32_t locationCommand = 0;
    CHmiTouch* capturedTouch = nullptr;
    IPendingInput* pendingInput = nullptr;
    bool dialogInputOpen = false;

private:
    friend class CPassRunner;

    CHmiEnvir& m_envir;
    IHost& m_host;
    const IClock& m_clock;
    CTurn& m_turn;
    CCodeLibrary m_code;
    CCanvas m_noCanvas;
    CCanvas m_lcd;
    CActionWorkers m_actions;
    CHmiPic* m_screen;
    CHmiPic* m_requestedScreen = nullptr;
    CWindowList m_windows;
    std::vector<Touchable> m_touchables;     ///< Of the picture that is shown.
    std::vector<Touchable> m_nextTouchables; ///< Of the pass that is running.
    std::vector<BrowserPlace> m_browsers;
    std::vector<BrowserPlace> m_nextBrowsers;
    bool m_passRequested = false;
};

} // namespace kestrum
