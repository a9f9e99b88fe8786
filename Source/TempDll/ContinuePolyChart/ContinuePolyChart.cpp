#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/Refusal.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "TempDll/Kit/FoldChart.h"
#include "TempDll/Kit/Plugin.h"

namespace continuepolychart {

/// The registers that one value takes, or none for a width that the chart can't draw.
std::optional<int> Stride(const CUnitActVar& base)
{
    const CDeviceObject* object = base.GetObjectDef();
    if (!object || object->GetBitLength() <= 0 || !CFoldChart::MemberType(base))
        return std::nullopt;
    const int bits = base.GetBitWidth();
    return (bits + object->GetBitLength() - 1) / object->GetBitLength();
}

/// The range, and how many values follow the first register.
class CPageDisplayMode : public ::CPageDisplayMode
{
    Q_DECLARE_TR_FUNCTIONS(continuepolychart::CPageDisplayMode)

public:
    static constexpr int kFewestValues = 2;
    static constexpr int kMostValues = 127;

    CPageDisplayMode(CFoldChart& chart, CUnitActVar& base)
        : ::CPageDisplayMode(chart, {tr("Ma&x"), tr("M&in"), tr("D&ot")}), m_base(base),
          m_count(int(chart.Record().members.size()))
    {
        // More is refused when the page applies, with the chart's own message.
        Number(tr("&Number"), m_count, kFewestValues, INT16_MAX);
    }

protected:
    bool ApplyValues() override
    {
        if (m_count > kMostValues)
            return RefuseAsError(*this, tr("The data count is more than 127!"));
        // The register page has written the first register by now.
        const std::optional<int> stride = Stride(m_base);
        if (!stride)
            return RefuseAsError(
                *this, tr("%1 can't be charted: a chart draws bytes, words and double words.").arg(m_base.GetText()));
        std::vector<std::unique_ptr<CUnitActVar>> registers;
        for (int index = 0; index < m_count; ++index) {
            std::unique_ptr<CUnitActVar> copy = m_base.CreateLike();
            copy->CopyFrom(m_base);
            copy->ShiftAddressCarry(index * *stride);
            registers.push_back(std::move(copy));
        }
        Chart().SetRegisters(std::move(registers));
        return true;
    }

private:
    CUnitActVar& m_base;
    int m_count;
};

/// The first register is edited in a copy, since the chart's members are made anew from it.
void Show(CUnit& part, QWidget* view)
{
    CFoldChart chart(part);
    auto& first = SubPart<CUnitActVar>(chart.Record(), {-1});
    const std::unique_ptr<CUnitActVar> base = first.CreateLike();
    base->CopyFrom(first);

    CProperty sheet(CPageDisplayMode::tr("Continue Fold Trend"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(*base).AddStation().AddDataType();
    // It always applies, after the register page.
    sheet.Add<CPageDisplayMode>(chart, *base).Create();
    chart.AddColors(sheet.Add<CTintPageCommon>(part.GetPanel()));
    sheet.Add<CPlacePageStdCommon>(part);
    // The sheet opens on the values, which are what is changed most.
    sheet.SetActivePage(1);
    sheet.DoModal();
}

} // namespace continuepolychart

EXPORT_PROPERTY_SHEET(continuepolychart::Show)
