/*
 * Opens the property sheet of a number display and lets its value be scaled. Show takes the part's
 * last child as the text, builds the data, display, font, colour and position pages around it and
 * runs the sheet. The display page keeps the scaling switch and the conversion in members of its
 * own, and WriteText copies them to the text before the base class writes the rest.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/Kit/Plugin.h"

namespace plcshow {

/// The "Display" page of a number that may be scaled.
class CPageScaledNumber : public CPageNumberEx
{
    Q_DECLARE_TR_FUNCTIONS(plcshow::CPageScaledNumber)

public:
    CPageScaledNumber(CUnit& part, CUnitText& text)
        : CPageNumberEx(part, text, {&text}), m_scaled(text.GetUseConvert()), m_convert(text, text.convert)
    {
        AddNumberFormat(*this);
        AddAspectAndAlignment(*this);
        AddCoilControl(*this);

        // Bound to a function, not to a number, so the result limits follow the display format now
        // chosen on this page; the source limits follow the source type instead.
        const BoundInt shownFormat([this] { return GetNumberFormat().format; });
        Check(tr("Convert"), m_scaled);
        CForm& scale = Group({}).EnabledWhen(m_scaled);
        scale.FormatCombo(tr("Source type"), m_convert.mode);
        AddOperand(scale, tr("Source upper"), m_convert.sourceUp, m_convert.mode);
        AddOperand(scale, tr("Source lower"), m_convert.sourceLow, m_convert.mode);
        AddOperand(scale, tr("Result upper"), m_convert.targetUp, shownFormat);
        AddOperand(scale, tr("Result lower"), m_convert.targetLow, shownFormat);
    }

protected:
    void WriteText(CUnitText& text) override
    {
        text.SetUseConvert(m_scaled);
        // With scaling off the draft is left out and just the switch is written.
        if (m_scaled)
            m_convert.WriteTo(text, text.convert);
        CPageNumberEx::WriteText(text);
    }

private:
    bool m_scaled;
    ConvertDraft m_convert;
};

void Show(CUnit& part, QWidget* view)
{
    auto& text = LastChild<CUnitText>(part);

    CProperty sheet(CPageScaledNumber::tr("Display Data"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(SubPart<CUnitActVar>(text, {-1})).AddStation().AddDataType();
    auto& display = sheet.Add<CPageScaledNumber>(part, text);
    display.AddFontPage(sheet);
    display.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace plcshow

EXPORT_PROPERTY_SHEET(plcshow::Show)
