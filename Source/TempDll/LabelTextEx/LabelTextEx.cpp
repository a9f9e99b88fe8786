/*
 * Builds the property sheet of a fixed text, whose text unit is the part's last child. The
 * language editor is loaded from that unit once, then writes to the gallery's sample on a refresh
 * and to the unit through WriteText.
 */
#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TextStateGallery/TextGallery.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/Kit/Plugin.h"

namespace labeltext {

/// The "Display" page of a fixed text, with the editor of its languages and fonts.
class CPageLabel : public CPageTextEx
{
    Q_DECLARE_TR_FUNCTIONS(labeltext::CPageLabel)

public:
    CPageLabel(CUnit& part, CUnitText& text) : CPageTextEx(part, text), m_text(part.GetPanel())
    {
        m_text.SetLanguageInfo(text);
        Embed(m_text).OnRefresh([this] { m_text.GetLanguageInfo(Gallery().GetSample()); });
        AddAspectAndAlignment(*this, tr("&Change"), AlignmentNames::VerticalCenter);
        AddCoilControl(*this);
    }

protected:
    void WriteText(CUnitText& text) override { m_text.GetLanguageInfo(text); }

private:
    CDlgMultiLanguage m_text;
};

void Show(CUnit& part, QWidget* view)
{
    CProperty sheet(CPageLabel::tr("Text string"), part, view);
    // A part without children, or whose last one isn't a text, throws CShapeError here, before the
    // sheet is shown.
    sheet.Add<CPageLabel>(part, LastChild<CUnitText>(part)).AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace labeltext

EXPORT_PROPERTY_SHEET(labeltext::Show)
