#include "Dll/ObjPage/ObjPageCommon.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "TempDll/Kit/BitOperation.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Plugin.h"

namespace bitkey {

/// What the key does to its bit.
class CPageBitprocess : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(bitkey::CPageBitprocess)

public:
    explicit CPageBitprocess(const CBitOperation& operation)
        : CFormPage(tr("Operate")), m_operation(operation), m_mode(operation.GetMode())
    {
        Group(tr("Button")).Radios(m_mode, {tr("Set O&N"), tr("Set O&FF"), tr("&Reverse"), tr("On &Instant")}, 1);
    }

protected:
    bool OnApply() override
    {
        m_operation.SetMode(m_mode);
        return true;
    }

private:
    CBitOperation m_operation;
    BitMode m_mode;
};

void Show(CUnit& part, QWidget* view)
{
    const CBitOperation operation(part);

    CKeyPartSheet sheet(CPageBitprocess::tr("Button"), part, view);
    operation.AddItemTo(sheet.Add<CObjPageCommon>());
    sheet.Add<CPageBitprocess>(operation);
    sheet.AddKeyPages(Expect<CUnitKey>(&part));
    sheet.DoModal();
}

} // namespace bitkey

EXPORT_PROPERTY_SHEET(bitkey::Show)
