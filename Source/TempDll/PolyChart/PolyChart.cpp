/*
 * Opens the property sheet of a chart that draws several registers as folded lines. Show checks
 * the part's shape, wraps it in one CFoldChart and hands that to the register list and display
 * mode pages and to the colour page. The list page edits registers of its own and gives the chart
 * copies on apply.
 */
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/Refusal.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/FoldChart.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RegisterListPage.h"

namespace polychart {

/// The registers that the chart draws, from left to right.
class CPageAddobject : public CRegisterListPage
{
    Q_DECLARE_TR_FUNCTIONS(polychart::CPageAddobject)

public:
    explicit CPageAddobject(CFoldChart& chart)
        : CRegisterListPage(chart.Registers(), *chart.Registers().at(0),
                            {.label = tr("Display Object &Table:"),
                             .registerCaption = tr("Fold Object"),
                             .lastRefusal = tr("At least one data can not be deleted")}),
          m_chart(chart)
    {}

protected:
    bool OnApply() override
    {
        std::vector<const CUnitActVar*> listed;
        for (const auto& variable : Registers())
            listed.push_back(variable.get());
        // The whole list is checked before the chart is touched, so a refused list leaves the
        // chart's registers as they were.
        if (const std::optional<QString> refusal = CFoldChart::Refusal(listed))
            return RefuseAsError(*this, *refusal);
        m_chart.SetRegisters(Copies());
        return true;
    }

private:
    CFoldChart& m_chart;
};

void Show(CUnit& part, QWidget* view)
{
    // This has to come before the chart is built, as the register page takes the register at index
    // 0 without a test.
    if (part.children.empty() || SubPart(part, {1}).contained.empty())
        throw CShapeError();
    // Declared before the sheet, so it outlives the pages that refer to it.
    CFoldChart chart(part);
    CProperty sheet(part.GetKindName(), part, view);
    sheet.Add<CPageAddobject>(chart);
    sheet.Add<CPageDisplayMode>(chart,
                                CPageDisplayMode::Labels{CPageDisplayMode::tr("F&ull"), CPageDisplayMode::tr("&Zero"),
                                                         CPageDisplayMode::tr("Do&t")});
    chart.AddColors(sheet.Add<CTintPageCommon>(part.GetPanel()));
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace polychart

EXPORT_PROPERTY_SHEET(polychart::Show)
