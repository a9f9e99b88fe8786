/*
 * Opens the property sheet of a key that types one character. A page with a hexadecimal code field
 * comes first, followed by the key pages. The page edits a copy of the code, and the part's own
 * word changes only when the page is applied.
 */
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/OperandFormat.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Plugin.h"

namespace userentry {

/// The character that the key types.
class CPageInput : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(userentry::CPageInput)

public:
    explicit CPageInput(int32_t& storedCode) : CFormPage(tr("Operate")), m_storedCode(storedCode), m_code(storedCode)
    {
        Operand(tr("ASCII &Code 0x"), m_code, [] { return OperandFormat::Hex; });
    }

protected:
    bool OnApply() override
    {
        m_storedCode = int32_t(m_code);
        return true;
    }

private:
    int32_t& m_storedCode;
    uint32_t m_code;
};

void Show(CUnit& part, QWidget* view)
{
    CKeyPartSheet sheet(CPageInput::tr("User Input"), part, view);
    // The page holds a reference to this word, so the part must outlive the sheet.
    sheet.Add<CPageInput>(ParameterWord(part, {4, 1}));
    sheet.AddKeyPages(Expect<CUnitKey>(&part));
    sheet.DoModal();
}

} // namespace userentry

EXPORT_PROPERTY_SHEET(userentry::Show)
