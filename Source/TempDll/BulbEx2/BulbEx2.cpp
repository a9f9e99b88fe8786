#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/Blink.h"
#include "TempDll/Kit/PageLampFigure.h"
#include "TempDll/Kit/Plugin.h"

namespace bulb {

/// The lamp's figures and texts. A figure's first child is a condition that can hide its drawing.
class CPageLamp : public CPageLampFigure
{
    Q_DECLARE_TR_FUNCTIONS(bulb::CPageLamp)

public:
    explicit CPageLamp(CUnit& lamp)
        : CPageLampFigure(tr("Lamp"), lamp, {{1, 1}, {2, 1}}, "LampExGallery",
                          {{"LampColor", tr("Lamp Color")}, {"GroundColor", tr("Background color")}}),
          m_visible(ParameterWord(lamp, {1, 1, 1}) == CUnitAlterIf::kTrueBranch),
          m_control(lamp, lamp.control.link, ObjectKind::Bit)
    {
        CForm& aspect = Group(tr("Aspect"), 2);
        AddPreview(aspect.Column());
        CForm& buttons = aspect.Column();
        buttons.Check(tr("&Visible"), m_visible);
        AddFigureButtons(buttons, tr("C&hange Aspect"), tr("User &Defined"), tr("&Save Aspect"),
                         [this] { return m_visible; });
        AddTextControls(*this, tr("&Use Text"));
        AddOptionalRegister(*this, tr("Coil control"), m_control);
    }

protected:
    UnitPtr MakeDrawing(UnitPtr picture) const override
    {
        auto group = std::make_unique<CUnitGroup>(picture->GetOwner());
        auto condition = std::make_unique<CUnitAlterIf>(picture->GetOwner());
        group->SetStoredRect(picture->GetRect());
        condition->SetStoredRect(picture->GetRect());
        group->AddChild(std::move(picture));
        condition->AddChild(std::move(group));
        return condition;
    }

    void UpdateFigures() override
    {
        CPageLampFigure::UpdateFigures();
        for (int state = 0; state < Gallery().GetStatusCount(); ++state) {
            if (auto* drawing = Gallery().GetStatusGroup(state)->GetChild<CUnitAlterIf>(0))
                drawing->SetCondition(m_visible);
        }
    }

    bool OnApply() override
    {
        m_control.WriteTo(Part(), Part().control.link);
        return CPageLampFigure::OnApply();
    }

private:
    bool m_visible;
    OptionalRegister m_control;
};

/// Which state of the lamp blinks, and how fast.
class CPageTwinkle : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(bulb::CPageTwinkle)

public:
    explicit CPageTwinkle(CUnit& lamp) : CFormPage(tr("Twinkle")), m_branches(lamp), m_blink(m_branches.Read())
    {
        AddBlinkControls(*this, m_blink);
    }

protected:
    bool OnApply() override
    {
        m_branches.Write(m_blink);
        return true;
    }

private:
    CBlinkBranches m_branches;
    Blink m_blink;
};

void Show(CUnit& part, QWidget* view)
{
    CProperty sheet(CPageLamp::tr("Lamp"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(SubPart<CUnitActVar>(part, {-1})).AddStation();
    auto& figures = sheet.Add<CPageLamp>(part);
    sheet.Add<CPageTwinkle>(part);
    figures.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace bulb

EXPORT_PROPERTY_SHEET(bulb::Show)
