#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlavExLib/Environment.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/Kit/Plugin.h"

namespace textshow {

/// The register page of a text, which is as long as its registers have bytes.
class CAscObject : public CObjPageCommon
{
public:
    explicit CAscObject(CUnitText& text) : m_text(text), m_variable(SubPart<CUnitActVar>(text, {-1}))
    {
        AddItem(m_variable).AddStation().AddRegNumber();
    }

protected:
    bool OnApply() override
    {
        if (!CObjPageCommon::OnApply())
            return false;
        m_text.digits.value = uint8_t(std::min<int>(TextLengthOf(m_variable), std::numeric_limits<uint8_t>::max()));
        return true;
    }

private:
    CUnitText& m_text;
    CUnitActVar& m_variable;
};

/// The "Display" page of a text that is held in registers.
class CPageCharacters : public CPageTextEx
{
    Q_DECLARE_TR_FUNCTIONS(textshow::CPageCharacters)

public:
    CPageCharacters(CUnit& part, CUnitText& text) : CPageTextEx(part, text), m_useChinese(text.useChinese)
    {
        AddAspectAndAlignment(*this, tr("Chan&ge..."));
        AddCoilControl(*this);
        if (CEnvironment::Instance().GetLanguage().compare("Chinese", Qt::CaseInsensitive) == 0)
            Check(tr("Use Chinese"), m_useChinese);
    }

protected:
    void WriteText(CUnitText& text) override { text.useChinese = m_useChinese; }

private:
    bool m_useChinese;
};

void Show(CUnit& part, QWidget* view)
{
    auto& text = LastChild<CUnitText>(part);

    CProperty sheet(CPageCharacters::tr("Display ASC"), part, view);
    sheet.Add<CAscObject>(text);
    auto& display = sheet.Add<CPageCharacters>(part, text);
    display.AddFontPage(sheet);
    display.AddColorAndPositionPages(sheet, CPageCharacters::tr("Fore Color"));
    sheet.DoModal();
}

} // namespace textshow

EXPORT_PROPERTY_SHEET(textshow::Show)
