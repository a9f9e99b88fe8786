/*
 * Ends the run on a fault, notes the screen that the next pass switches to, and gathers where the
 * running pass draws touchable parts and browsers on the LCD.
 */
#include "HmiExecute/core/RunContext.h"

#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/core/OperateLog.h"

namespace kestrum {

CRunContext::CRunContext(CHmiEnvir& envir, IHost& host, const IClock& clock, CTurn& turn)
    : m_envir(envir), m_host(host), m_clock(clock), m_turn(turn),
      m_code(envir.GetFolders().data, envir.GetFolders().runtime, envir.Log()), m_lcd(envir.LcdSize()),
      m_screen(&envir.StartScreen())
{}

bool CRunContext::Fail(const QString& reason)
{
    // Once the run is stopping, further faults are neither logged nor passed to the host.
    if (!IsStopping()) {
        Log().Write(reason);
        m_turn.Stop();
        m_host.RequestExit(true);
    }
    return false;
}

void CRunContext::RequestScreen(CHmiPic& screen)
{
    m_requestedScreen = &screen;
    // The old screen's parts take no more touches, though the switch itself waits for the next
    // pass.
    m_touchables.clear();
}

void CRunContext::AddTouchable(CHmiTouch& part, const CCanvas& canvas)
{
    if (&canvas == &m_lcd)
        m_nextTouchables.push_back({&part, Rect::FromSize(canvas.Origin(), part.Page().Size())});
}

void CRunContext::AddBrowser(const BrowserPlace& place, const CCanvas& canvas)
{
    if (&canvas == &m_lcd)
        m_nextBrowsers.push_back(place);
}

} // namespace kestrum
