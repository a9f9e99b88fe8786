/*
 * Implements the touch key and registers the touch parts with the factory. A key adds itself to
 * the touchables each time it is drawn visible, and draws one of two looks depending on
 * m_isPressed. A press captures the touch and queues the press list; letting go clears both marks
 * and queues the release list. A cancelled touch still runs the release list, either behind its
 * waiting press or at once.
 */
#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/touch/TouchTable.h"

namespace kestrum {

namespace {

/// A button: two looks, and an action list each for the press and the release.
class CTouchkey final : public CHmiTouch
{
    // The order of the children in the record: Child() is called with these values, so they can't
    // be rearranged.
    enum ChildIndex { kReleasedLook, kPressedLook, kReleaseList, kPressList };

    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_visibility = in.Link();
        m_locked.link = in.Link();
        m_holdTime = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, Rect::Sum(m_x.stored, m_width.stored),
                           Rect::Sum(m_y.stored, m_height.stored), int{m_isPressed});
    }

    void Scale(double sx, double sy) override
    {
        CVisualUnit::Scale(sx, sy);
        ScaleChildren(sx, sy);
    }

    void Offset(int dx, int dy) override
    {
        CVisualUnit::Offset(dx, dy);
        OffsetChildren(dx, dy);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        if (IsHidden(run))
            return true;
        run.AddTouchable(*this, canvas);
        // Links are followed before the look is chosen.
        FollowLinks(run);
        CHmiUnit* look = Child(m_isPressed ? kPressedLook : kReleasedLook);
        Done(result);
        return !look || look->Execute(run, canvas, nullptr);
    }

    std::optional<TouchCell> HitTest(CRunContext& run, QPoint point) override
    {
        // The whole key counts as one cell, so a hit returns a default TouchCell.
        return GetBox(run).Contains(point) && !IsHidden(run) ? std::optional(TouchCell()) : std::nullopt;
    }

    void OnTouchDown(CRunContext& run, TouchCell) override
    {
        // The lock is asked only here, so it stops new presses but not the end of one that has
        // begun.
        if (IsHidden(run) || m_locked(run))
            return;
        run.Host().Beep(BeepKind::Single);
        run.capturedTouch = this;
        m_isPressed = true;
        run.Actions().QueueTouchActions(Child(kPressList), *this, TouchPhase::Press);
    }

    // Even a key that has become locked is released, or a momentary bit would stay on.
    void OnTouchUp(CRunContext& run) override
    {
        LetGo(run);
        run.Actions().QueueTouchActions(Child(kReleaseList), *this, TouchPhase::Release);
    }

    void OnTouchCancel(CRunContext& run) override
    {
        // The release mustn't overtake its press.
        if (run.Actions().IsPressWaiting(*this))
            return OnTouchUp(run);
        LetGo(run);
        if (CHmiUnit* list = Child(kReleaseList))
            list->Execute(run, run.NoCanvas(), nullptr);
    }

    // True when the key was held for the whole time, or when no time is set. With 500 ms, letting
    // go after 200 ms ends the wait early and gives false, as does a run that is stopping.
    bool WaitHoldTime(CRunContext& run) override
    {
        const Milliseconds holdTime(m_holdTime(run));
        if (holdTime.count() > 0)
            run.Wait([this] { return !m_isPressed; }, holdTime);
        return (holdTime.count() <= 0 || m_isPressed) && !run.IsStopping();
    }

    void LetGo(CRunContext& run)
    {
        m_isPressed = false;
        run.capturedTouch = nullptr;
    }

    LinkedFlag m_locked;
    LinkedInt m_holdTime;
    bool m_isPressed = false;
};

/// The binding of one of a panel's own keys, which a PC doesn't have.
class CEnterKey final : public CHmiUnit
{
    void LoadFields(CRecordReader& in) override
    {
        // The fields are read and dropped, to leave the reader at the end of this unit's data.
        in.Coordinate();
        in.Coordinate();
        in.U8();
        in.Link();
        in.Link();
        in.I32();
    }

    bool GetParam(int, CHmiDigital&) const override { return true; }
    bool Execute(CRunContext&, CCanvas&, CHmiDigital*) override { return true; }
};

} // namespace

void AddTouchParts(CUnitFactory& factory)
{
    factory.Add<CTouchkey>(PanelCode::Touchkey);
    factory.Add<CEnterKey>(PanelCode::EnterKey);
    factory.Add<CTouchTable>(PanelCode::TouchTable);
}

} // namespace kestrum
