/*
 * Builds the property sheet of a valve that shows one closed figure and three flow frames, and
 * that acts on a bit when touched. Show binds the registers of the valve and of its flow on the
 * first page, then adds the pages for figures, speed, and colours and position. The figure page
 * and the register page each wrap the same two sub-parts, {2, 3} and {2, 4}, in a bit operation of
 * their own.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "TempDll/Kit/BitOperation.h"
#include "TempDll/Kit/FlowFrames.h"
#include "TempDll/Kit/PageSpeed.h"
#include "TempDll/Kit/PageStateFigure.h"
#include "TempDll/Kit/Plugin.h"

namespace sluice {

/// The figures of the closed valve and of the three frames of its flow, which way the flow runs, and what a touch does.
class CValveAspect : public CPageStateFigure
{
    Q_DECLARE_TR_FUNCTIONS(sluice::CValveAspect)

public:
    explicit CValveAspect(CUnit& valve)
        : CPageStateFigure(tr("Valve"), valve, {{1, 2}, {1, 1, 2, 1}, {1, 1, 2, 2}, {1, 1, 2, 3}}, "ValveExGallery",
                           {{"AspectColor", tr("Aspect Color")},
                            {"GroundColor", tr("Background Color")},
                            {"ValveColor", tr("Valve Color")},
                            {"LiquidColor", tr("Fluid color")}},
                           {tr("Close State"), tr("Open State1"), tr("Open State2"), tr("Open State3")}),
          m_frames(SubPart(valve, {1, 1, 2})), m_operation(SubPart(valve, {2, 3}), SubPart(valve, {2, 4})),
          m_reversed(m_frames.IsReversed()), m_reversedAtStart(m_reversed), m_action(int(m_operation.GetMode()))
    {
        AddFigureControls(*this, tr("C&hange Aspect"), tr("User &Defined"), tr("&Save Aspect"));
        CForm& columns = Columns(2);
        columns.Group(tr("Direction")).Radios(m_reversed, {tr("&Normal"), tr("&Reverse")}, 1);
        // The choice is cast to and from BitMode unchanged, so the order of these captions has to
        // follow the values of BitMode.
        columns.Group(tr("Operation"))
            .Radios(m_action, {tr("Set &On"), tr("Set O&ff"), tr("Re&verse"), tr("&Instant")}, 2);
    }

protected:
    void OnFiguresChanged() override
    {
        // The frames of a figure from the gallery come in their normal order.
        m_reversedAtStart = false;
    }

    bool OnApply() override
    {
        CPageStateFigure::OnApply();
        // Write gets the wanted direction and the one the frames have now. For a valve opened
        // reversed the pair is 1 and 1; after a new gallery figure it is 1 and 0.
        m_frames.Write(m_reversed, m_reversedAtStart);
        // The frames now have the chosen direction, so a second Apply without changes passes two
        // equal values.
        m_reversedAtStart = m_reversed;
        m_operation.SetMode(BitMode(m_action));
        return true;
    }

private:
    CFlowFrames m_frames;
    CBitOperation m_operation;
    int m_reversed;
    // The direction that the stored frames have at present, not just at opening: a new figure and
    // each Apply update it.
    int m_reversedAtStart;
    int m_action;
};

void Show(CUnit& part, QWidget* view)
{
    auto& speed = SubPart<CUnitActConvert>(part, {1, 1, 1, -1, -3});
    CProperty sheet(CValveAspect::tr("Valve"), part, view);
    auto& registers = sheet.Add<CObjPageCommon>();
    CObjItem& valve = CBitOperation(SubPart(part, {2, 3}), SubPart(part, {2, 4}))
                          .AddItemTo(registers)
                          .SetVar(SubPart<CUnitActVar>(part, {-1}))
                          .AddStaticFrame(CValveAspect::tr("Valve object"));
    // The flow has a register of its own, and its item names the valve's item as owner, so that
    // one must be added first.
    registers.AddItem(SubPart<CUnitActVar>(part, {1, 1, 1, -1, -2}))
        .AddStation()
        .AddCheckFrame(CValveAspect::tr("Flow of objects"))
        .SetOwner(valve);
    auto& figures = sheet.Add<CValveAspect>(part);
    sheet.Add<CPageSpeed>(speed);
    figures.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace sluice

EXPORT_PROPERTY_SHEET(sluice::Show)
