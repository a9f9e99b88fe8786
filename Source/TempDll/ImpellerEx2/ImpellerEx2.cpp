/*
 * Serves three kinds of part with one property sheet. LookOf picks the caption, the gallery and
 * the colours by kind, and Show hands them to the sheet and to the figure page. That page edits
 * the three frames and the direction in which they play, while the speed is edited on a page of
 * its own.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "TempDll/Kit/FlowFrames.h"
#include "TempDll/Kit/PageSpeed.h"
#include "TempDll/Kit/PageStateFigure.h"
#include "TempDll/Kit/Plugin.h"

namespace impeller {

/// What the three kinds that share this sheet call themselves, and the colours that their figures publish.
struct KindLook
{
    QString caption;
    QString gallery;
    std::vector<FigureColor> colors;
};

KindLook LookOf(PartKind kind);

/// The three frames of the animation, and the order in which they are played.
class CPageAspect : public CPageStateFigure
{
    Q_DECLARE_TR_FUNCTIONS(impeller::CPageAspect)

public:
    CPageAspect(CUnit& part, const KindLook& look)
        : CPageStateFigure(tr("Aspect"), part, {{1, 1}, {1, 2}, {1, 3}}, look.gallery, look.colors,
                           {tr("State1"), tr("State2"), tr("State3")}),
          m_frames(SubPart(part, {1})), m_reversed(m_frames.IsReversed()), m_reversedAtStart(m_reversed)
    {
        AddFigureControls(*this, tr("C&hange Aspect"), tr("User &Defined"), tr("&Save Aspect"));
        Group(tr("Direction")).Radios(m_reversed, {tr("&Order"), tr("&Reverse")});
    }

protected:
    // Changed figures count as being in forward order, whatever order was read from the part. The
    // chosen direction in m_reversed stays, so the next apply still carries it out.
    void OnFiguresChanged() override { m_reversedAtStart = false; }

    bool OnApply() override
    {
        // The base page writes the figures first, so that the direction is then applied to the
        // frames as they now stand.
        CPageStateFigure::OnApply();
        m_frames.Write(m_reversed, m_reversedAtStart);
        // The frames now have the chosen direction, and a second apply must start from that. Going
        // from forward to reverse calls Write(1, 0) first and Write(1, 1) the next time.
        m_reversedAtStart = m_reversed;
        return true;
    }

private:
    // Must stay above m_reversed, which is initialised from it.
    CFlowFrames m_frames;
    int m_reversed;
    int m_reversedAtStart;
};

// Defined after the page because it translates its texts in the page's context.
KindLook LookOf(PartKind kind)
{
    const auto tr = [](const char* text) { return CPageAspect::tr(text); };
    std::vector<FigureColor> colors{{"AspectColor", tr("Appearance color")}, {"GroundColor", tr("Background Color")}};
    const FigureColor liquid{"LiquidColor", tr("Fluid color")};
    switch (kind) {
    case PartKind::PipeEx2: colors.push_back(liquid); return {tr("Pipe"), "PipeExGallery", colors};
    case PartKind::ImpellerEx2:
        colors.push_back({"PumpColor", tr("Pump") + tr("Color")});
        colors.push_back(liquid);
        return {tr("Pump"), "PumpExGallery", colors};
    case PartKind::GustorEx2:
        colors.push_back({"PumpColor", tr("Gustor") + tr("Color")});
        return {tr("Gustor"), "GustorExGallery", colors};
    // Another kind still gets the two common colours, but an empty caption and gallery.
    default: return {{}, {}, colors};
    }
}

void Show(CUnit& part, QWidget* view)
{
    const KindLook look = LookOf(part.GetKind());
    auto& speed = SubPart<CUnitActConvert>(part, {2, -1, -3});
    CProperty sheet(look.caption, part, view);
    sheet.Add<CObjPageCommon>().AddItem(SubPart<CUnitActVar>(part, {2, -1, -2})).AddStation();
    // Kept so that the colour and position pages can be added after the speed page, which sets the
    // order of the pages.
    auto& figures = sheet.Add<CPageAspect>(part, look);
    sheet.Add<CPageSpeed>(speed);
    figures.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace impeller

EXPORT_PROPERTY_SHEET(impeller::Show)
