/*
 * Makes one state of a lamp blink by attaching a read of a clock bit as the condition of that
 * state's branch. Nothing else records the blink, so Read deduces state and speed from the
 * variable it finds there.
 */
#include "TempDll/Kit/Blink.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubPart.h"

namespace {

struct BlinkControls
{
    Q_DECLARE_TR_FUNCTIONS(BlinkControls)
};

constexpr int kSlowClockBit = 4;
constexpr int kFastClockBit = 6;

void SetBlinking(CUnitAlter& branch, std::optional<BlinkSpeed> speed)
{
    if (branch.DeleteContained(branch.current.link))
        branch.contained.clear();
    if (!speed)
        return;
    auto clock = std::make_unique<CUnitActVarRead>(branch.GetOwner());
    clock->SetBitObject(kLocalLink);
    clock->address.value = speed == BlinkSpeed::Fast ? kFastClockBit : kSlowClockBit;
    branch.ClearLink(branch.current.link);
    branch.AttachContained(branch.current.link, std::move(clock));
}

} // namespace

CBlinkBranches::CBlinkBranches(CUnit& lamp)
    : m_on(SubPart<CUnitAlter>(lamp, {1})), m_off(SubPart<CUnitAlter>(lamp, {2}))
{}

Blink CBlinkBranches::Read() const
{
    // The ON branch goes first and wins if both have a variable. An address other than the fast
    // bit reads as slow.
    const auto* on = m_on.current.link.GetContainUnit<CUnitActVar>();
    const auto* clock = on ? on : m_off.current.link.GetContainUnit<CUnitActVar>();
    if (!clock)
        return {};
    return {on ? BlinkState::On : BlinkState::Off,
            clock->address.value == kFastClockBit ? BlinkSpeed::Fast : BlinkSpeed::Slow};
}

void CBlinkBranches::Write(const Blink& blink) const
{
    // Both branches are set each time, so a move from ON to OFF also removes the old clock. Stop
    // matches neither and leaves both without one.
    SetBlinking(m_on, blink.state == BlinkState::On ? std::optional(blink.speed) : std::nullopt);
    SetBlinking(m_off, blink.state == BlinkState::Off ? std::optional(blink.speed) : std::nullopt);
}

void AddBlinkControls(CForm& form, Blink& blink, const QString& stateTitle)
{
    form.Group(stateTitle.isEmpty() ? BlinkControls::tr("State") : stateTitle)
        .Radios(blink.state, {BlinkControls::tr("S&top"), BlinkControls::tr("O&N"), BlinkControls::tr("O&FF")});
    // The condition keeps a reference to `blink`, which must therefore live as long as the form.
    form.Group(BlinkControls::tr("Speed"))
        .Radios(blink.speed, {BlinkControls::tr("S&low"), BlinkControls::tr("F&ast")})
        .EnabledWhen([&blink] { return blink.state != BlinkState::Stop; });
}
