#include "HmiExecute/core/PassRunner.h"

#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/core/RetentiveFile.h"
#include "HmiExecute/core/SystemRegisters.h"

namespace kestrum {

namespace {

struct ClockBit
{
    int bit;
    Milliseconds period;
};
constexpr ClockBit kClockBits[] = {
    {psb::kClock100Ms, Milliseconds(100)}, {psb::kClock500Ms, Milliseconds(500)}, {psb::kClock1S, Milliseconds(1000)}};

uint16_t ToBcd(int value)
{
    return value % 10 | value / 10 % 10 << 4 | value / 100 % 10 << 8 | value / 1000 % 10 << 12;
}

} // namespace

const CCanvas* CPassRunner::RunPass()
{
    CRegister& bits = m_run.Regs().psb;
    m_run.m_passRequested = false;
    if (m_isFirstPass) {
        bits.SetBit(psb::kFirstPass, true);
        bits.SetBit(psb::kFreshMemory, m_run.Envir().Retentive().IsFresh());
        SwitchScreen(m_run.CurrentScreen());
    } else if (m_run.m_requestedScreen) {
        SwitchScreen(*std::exchange(m_run.m_requestedScreen, nullptr));
    }
    UpdateClock();

    m_pagesRun.clear();
    m_run.m_nextTouchables.clear();
    m_run.m_nextBrowsers.clear();
    const bool screensDone = RunScreens();
    const bool windowsDone = RunWindows();
    ReportShownPages();

    bits.SetBit(psb::kScreenChanged, false);
    if (std::exchange(m_isFirstPass, false)) {
        bits.SetBit(psb::kFirstPass, false);
        bits.SetBit(psb::kFreshMemory, false);
    }

    if (!screensDone || !windowsDone || m_run.m_requestedScreen)
        return nullptr;
    std::swap(m_run.m_touchables, m_run.m_nextTouchables);
    if (m_run.m_browsers != m_run.m_nextBrowsers) {
        m_run.m_browsers = m_run.m_nextBrowsers;
        m_run.Host().ShowBrowsers(m_run.m_browsers);
    }
    return &m_run.m_lcd;
}

void CPassRunner::SwitchScreen(CHmiPic& screen)
{
    Registers& registers = m_run.Regs();
    m_run.Windows().CloseAll();
    if (!m_isFirstPass)
        registers.psw.SetWord(psw::kPreviousScreen, m_run.CurrentScreen().GetNumber());
    m_run.m_screen = &screen;
    registers.psw.SetWord(psw::kCurrentScreen, screen.GetNumber());
    registers.psb.SetBit(psb::kScreenChanged, true);
    if (m_run.pendingInput)
        m_run.pendingInput->Cancel(m_run);
}

void CPassRunner::UpdateClock()
{
    const Milliseconds elapsed = m_run.Clock().Elapsed();
    for (const ClockBit& clock : kClockBits)
        m_run.Regs().psb.SetBit(clock.bit, elapsed % clock.period >= clock.period / 2);

    if (elapsed < m_nextClockUpdate)
        return;
    const QDateTime now = m_run.Clock().LocalTime();
    const QDate date = now.date();
    const QTime time = now.time();
    m_nextClockUpdate = elapsed + std::chrono::seconds(1) - Milliseconds(time.msec());
    int word = psw::kClock;
    for (const int field :
         {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), date.dayOfWeek() % 7})
        m_run.Regs().psw.SetWord(word++, ToBcd(field));
}

bool CPassRunner::RunScreens()
{
    CHmiPic& screen = m_run.CurrentScreen();
    const bool isUserScreen = screen.GetNumber() <= CHmiPic::kLastUserScreen;
    CCanvas& lcd = m_run.m_lcd;
    lcd.SetPage(screen.Area());
    // Over the picture of the last pass on this screen, only what that pass drew on differs from the background, but
    // what its parts kept. Whatever the pass draws from here on lies over the screen's bare background.
    lcd.StartPass(&screen, [&](const Rect& area) { screen.DrawBackground(lcd, area); });

    // A page that ends its pass doesn't hold up the others, which may be sampling or watching alarms.
    bool done = true;
    for (CHmiPic* page : {isUserScreen ? m_run.Envir().FindScreen(CHmiPic::kGlobalScreen) : nullptr, &screen,
                          m_run.Envir().FindScreen(CHmiPic::kCommonScreen)}) {
        if (page) {
            m_pagesRun.push_back(page);
            done &= page->RunParts(m_run, lcd);
        }
    }
    lcd.FinishBackground();
    return done;
}

bool CPassRunner::RunWindows()
{
    // Parts open and close windows as they run, so each step looks for the lowest one that hasn't had its turn.
    const auto hasRun = [this](const CWindowList::Entry& entry) { return std::ranges::count(m_pagesRun, entry.page); };
    const std::vector<CWindowList::Entry>& open = m_run.Windows().Entries();
    bool done = true;
    for (;;) {
        const auto next = std::ranges::find_if_not(open, hasRun);
        if (next == open.end())
            return done;
        m_pagesRun.push_back(next->page);
        if (next->inBackground)
            RunInBackground(*next->page);
        else
            done &= RunWindow(*next->page);
    }
}

bool CPassRunner::RunWindow(CHmiPic& window)
{
    if (!window.IsDrawn())
        return window.RunParts(m_run, m_run.NoCanvas());
    m_run.m_lcd.SetPage(window.Area());
    window.DrawBackground(m_run.m_lcd);
    return window.RunParts(m_run, m_run.m_lcd);
}

void CPassRunner::RunInBackground(CHmiPic& window)
{
    const std::optional<uint64_t> mark = m_run.Windows().Find(window)->pollMark;
    if (!mark) {
        // This run only makes the parts ask for their data.
        window.RunParts(m_run, m_run.NoCanvas());
        ReportShownPages();
        if (CWindowList::Entry* entry = m_run.Windows().Find(window))
            entry->pollMark = m_run.Ports().MarkPoll();
        return;
    }
    if (!m_run.Ports().HasPolledSince(*mark))
        return;

    constexpr QSize kLargestSheet(4096, 4096);
    CCanvas sheet(window.Size().boundedTo(kLargestSheet));
    // The sheet isn't wiped between the runs: the part that prints may come before those that draw.
    window.DrawBackground(sheet);
    for (const bool isFinalRun : {false, true}) {
        m_run.Regs().psb.SetBit(psb::kBackgroundRun, isFinalRun);
        window.RunParts(m_run, sheet);
    }
    m_run.Regs().psb.SetBit(psb::kBackgroundRun, false);
    m_run.Windows().Close(window);
}

void CPassRunner::ReportShownPages()
{
    m_framesShown.clear();
    const auto add = [this](const CHmiPic& page) {
        if (std::ranges::count(m_framesShown, page.Frames()) == 0)
            m_framesShown.push_back(page.Frames());
    };
    for (const CHmiPic* page : m_pagesRun)
        add(*page);
    for (const CWindowList::Entry& entry : m_run.Windows().Entries())
        add(*entry.page);

    if (m_framesShown != m_framesReported) {
        m_framesReported = m_framesShown;
        m_run.Ports().ShowPages(m_framesReported);
    }
}

void CPassRunner::Press(QPoint point)
{
    // A release can get lost to another window, and no key may stay down for that.
    Release();

    // A hit test may wait for a device, and a pass may replace the list meanwhile.
    const std::vector<CRunContext::Touchable> touchables = m_run.m_touchables;
    for (auto touchable = touchables.rbegin(); touchable != touchables.rend(); ++touchable) {
        if (!touchable->page.Contains(point))
            continue;
        if (const auto cell = touchable->part->HitTest(m_run, point - touchable->page.TopLeft())) {
            touchable->part->OnTouchDown(m_run, *cell);
            m_run.RequestPass();
            return;
        }
    }
}

void CPassRunner::Release()
{
    if (!m_run.capturedTouch)
        return;
    m_run.capturedTouch->OnTouchUp(m_run);
    m_run.RequestPass();
}

} // namespace kestrum
