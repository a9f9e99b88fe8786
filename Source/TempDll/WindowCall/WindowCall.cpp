#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "TempDll/Kit/Plugin.h"

namespace windowcall {

/// The panel keeps a window's number in 16 bits.
constexpr int kHighestWindow = UINT16_MAX;

/// The number of the window that the part shows.
class CPageCall : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(windowcall::CPageCall)

public:
    explicit CPageCall(CUnitActCall& call) : CFormPage(tr("Window")), m_call(call), m_window(call.operand.value)
    {
        Number(tr("Window &ID:"), m_window, 0, kHighestWindow);
    }

protected:
    bool OnApply() override
    {
        m_call.operand.value = m_window;
        return true;
    }

private:
    CUnitActCall& m_call;
    int32_t m_window;
};

/// The bit that keeps the window shown is the register that the part's signal reads.
CUnitActVar& SignalOf(const CUnitActCall& call)
{
    return Expect<CUnitActVar>(call.popUp.link.GetContainUnit());
}

void Show(CUnit& part, QWidget* view)
{
    auto& call = Expect<CUnitActCall>(&part);
    CUnitActVar& signal = SignalOf(call);
    CProperty sheet(CPageCall::tr("Call Window"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(signal).AddStation();
    sheet.Add<CPageCall>(call);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace windowcall

EXPORT_PROPERTY_SHEET(windowcall::Show)
