#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// A page number. Those from 32768 on, such as the system's windows, reach a link as negative words.
int PageNumber(CRunContext& run, const LinkedInt& number)
{
    CHmiDigital value;
    return number.link.GetValue(run, value) ? value.GetLong() : number.stored;
}

/// Goes to another screen, or ends the runtime; either ends the action list.
class CScreenHop final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand = in.U16(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        constexpr int kExit = 65535;
        const int number = PageNumber(run, m_operand);
        if (number == 0 || number == run.CurrentScreen().GetNumber())
            return true;
        CHmiPic* screen = run.Envir().FindScreen(number);
        if (number != kExit && !screen) {
            // Ending the pass over a wrong number from a PLC would freeze the picture.
            run.Log().WriteOnce(QCoreApplication::translate("Kestrum", "There is no screen %1.").arg(number));
            return true;
        }

        if (run.capturedTouch)
            run.capturedTouch->OnTouchCancel(run);
        if (number == kExit)
            run.Host().RequestExit(false);
        else
            run.RequestScreen(*screen);
        Done(result);
        return false;
    }
};

/// An action on the window that its operand names.
class CWindowAction : public CActUnit
{
protected:
    void LoadFields(CRecordReader& in) override { m_operand = in.U16(); }
    CHmiPic* Window(CRunContext& run) const { return run.Envir().FindWindowPic(PageNumber(run, m_operand)); }
};

/// A window action with a place on the LCD.
class CPlacedWindowAction : public CWindowAction
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        m_x = in.Coordinate();
        m_y = in.Coordinate();
        CWindowAction::LoadFields(in);
    }

    LinkedInt m_x;
    LinkedInt m_y;
};

/// Opens a window: shown, hidden, or for one run in the background.
class CWindowOpen final : public CPlacedWindowAction
{
    void LoadFields(CRecordReader& in) override
    {
        CPlacedWindowAction::LoadFields(in);
        m_mode = in.U8();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        value.Clear();
        return AnswerParam(number, value, m_x, m_y, m_operand, m_mode);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        const QPoint origin{m_x(run), m_y(run)};
        CHmiPic* window = Window(run);
        const auto mode = static_cast<WindowMode>(m_mode(run));
        if (!window || run.Windows().IsOpen(*window))
            return true;

        run.Windows().Open(*window, mode == WindowMode::Background);
        if (mode == WindowMode::Background) {
            run.Regs().psb.SetBit(psb::kBackgroundRun, false);
        } else {
            window->SetOrigin(origin);
            window->SetDrawn(mode != WindowMode::Hidden);
        }
        return Done(result);
    }

    LinkedInt m_mode;
};

/// Closes a window.
class CWindowClose final : public CWindowAction
{
    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        const CHmiPic* window = Window(run);
        if (!window)
            return true;
        run.Windows().Close(*window);
        return Done(result);
    }
};

/// Tells whether a window is open.
class CWindowStatus final : public CWindowAction
{
    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (const CHmiPic* window = Window(run); window && result)
            result->SetBool(run.Windows().IsOpen(*window));
        return true;
    }
};

/// Keeps a window open while a condition holds.
class CCallWindow final : public CPlacedWindowAction
{
    void LoadFields(CRecordReader& in) override
    {
        CPlacedWindowAction::LoadFields(in);
        m_condition = in.U8().link;
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        value.Clear();
        return AnswerParam(number, value, m_x, m_y, m_operand, m_held);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        const std::optional<bool> holds = m_condition.Get<bool>(run);
        if (!holds)
            return Done(result);
        const QPoint origin{m_x(run), m_y(run)};
        CHmiPic* window = Window(run);
        const bool held = std::exchange(m_held, *holds);
        if (window && *holds && (!held || !run.Windows().IsOpen(*window))) {
            window->SetOrigin(origin);
            run.Windows().Open(*window);
        } else if (window && !*holds && held) {
            run.Windows().Close(*window);
        }
        return Done(result);
    }

    CUnitLink m_condition;
    bool m_held = false;
};

/// Gives the coordinate at which a pop-up fits beside the part's box.
class CWindowCoord final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_extent = in.Coordinate();
        m_size = in.Coordinate();
        m_isVertical = in.RawFlag();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        constexpr int64_t kGap = 5;
        constexpr int64_t kMargin = 3;
        if (!result)
            return true;
        const Rect box = GetBox(run).Translated(Page().Origin());
        const int64_t extent = m_extent(run);
        const int64_t size = m_size(run);
        const int64_t after = (m_isVertical ? box.bottom : box.right) + kGap;
        const int64_t before = (m_isVertical ? box.top : box.left) - kGap - size;
        const int64_t overflowAfter = after + size - extent;

        int64_t place = -before < overflowAfter ? kMargin : extent - size - kMargin;
        if (overflowAfter <= 0)
            place = after;
        else if (before >= 0)
            place = before;
        result->SetLong(static_cast<int32_t>(place));
        return true;
    }

    LinkedInt m_extent;
    LinkedInt m_size;
    bool m_isVertical = false;
};

/// Calls the compiled text of a code part.
class CHmiCode final : public CHmiUnit
{
    void LoadFields(CRecordReader& in) override { m_number = in.Raw().I32(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital*) override
    {
        if (!m_function)
            m_function = run.Code().Find(m_number);
        // The user's code may take its time, and touches nothing but registers.
        if (*m_function)
            run.Outside([&] { (*m_function)(run.Regs()); });
        return true;
    }

    int m_number = 0;
    std::optional<CCodeLibrary::Function> m_function;
};

/// Calls a macro function, which only a real panel has.
class CInvokeMacroFunc final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { in.Raw().Skip(sizeof(uint8_t) + sizeof(int32_t)); }
    bool Execute(CRunContext&, CCanvas&, CHmiDigital*) override { return true; }
};

} // namespace

void AddScreenParts(CUnitFactory& factory)
{
    factory.Add<CScreenHop>(PanelCode::ScreenHop);
    factory.Add<CCallWindow>(PanelCode::CallWindow);
    factory.Add<CWindowOpen>(PanelCode::WindowOpen);
    factory.Add<CWindowClose>(PanelCode::WindowClose);
    factory.Add<CWindowStatus>(PanelCode::WindowStatus);
    factory.Add<CWindowCoord>(PanelCode::WindowCoord);
    factory.Add<CHmiCode>(PanelCode::Code);
    factory.Add<CInvokeMacroFunc>(PanelCode::InvokeMacroFunc);
}

} // namespace kestrum
