#pragma once

#include "HmiExecute/core/RunContext.h"

namespace kestrum {

/// Runs the passes over the pages that are shown, and finds the part that a touch falls on. Used with the turn.
class CPassRunner
{
public:
    explicit CPassRunner(CRunContext& run) : m_run(run) {}

    /// The finished picture, until the next pass; null when a part ended the pass of its page.
    const CCanvas* RunPass();
    bool IsPassRequested() const { return m_run.m_passRequested; }

    /// `point` is on the LCD.
    void Press(QPoint point);
    void Release();

private:
    void SwitchScreen(CHmiPic& screen);
    void UpdateClock();
    bool RunScreens();
    bool RunWindows();
    bool RunWindow(CHmiPic& window);
    void RunInBackground(CHmiPic& window);
    void ReportShownPages();

    CRunContext& m_run;
    bool m_isFirstPass = true;
    Milliseconds m_nextClockUpdate{0};
    std::vector<CHmiPic*> m_pagesRun;
    std::vector<FrameListId> m_framesShown;
    std::vector<FrameListId> m_framesReported;
};

} // namespace kestrum
