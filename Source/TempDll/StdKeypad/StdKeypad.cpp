#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "TempDll/Kit/Plugin.h"

namespace stdkeypad {

/// The sub-parts of the field, as its template has them.
struct Field
{
    explicit Field(CUnit& part)
        : text(SubPart<CUnitText>(part, {1, 2})), shown(SubPart<CUnitActVar>(part, {1, 2, -1})),
          stored(SubPart<CUnitActVar>(part, {4, 1})), input(SubPart<CUnitActInputchar>(part, {4, -1})),
          frame(SubPart<CUnitPaint>(part, {1, 1})), pressedFrame(SubPart<CUnitPaint>(part, {2}))
    {}

    CUnitText& text;
    CUnitActVar& shown;
    CUnitActVar& stored;
    CUnitActInputchar& input;
    CUnitPaint& frame;
    CUnitPaint& pressedFrame;
};

/// The register page, which also makes the field as long as its registers have bytes.
class CStandardObject : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(stdkeypad::CStandardObject)

public:
    explicit CStandardObject(Field& field) : m_field(field)
    {
        AddItem(field.shown).AddStation().AddRegNumber().SetVar(field.stored);
    }

protected:
    bool ValidateItems() override
    {
        if (!CObjPageCommon::ValidateItems())
            return false;
        // The panel keeps the length of the text in one byte.
        const int bytes = ByteCount();
        return bytes <= kMostBytes
               || GetItem(0).RefuseCount(
                   tr("The registers hold %1 characters; a field takes %2 at most.").arg(bytes).arg(kMostBytes));
    }

    bool OnApply() override
    {
        if (!CObjPageCommon::OnApply())
            return false;
        const int bytes = ByteCount();
        m_field.text.digits.value = uint8_t(bytes);
        m_field.input.bufferSize.value = bytes;
        return true;
    }

private:
    static constexpr int kMostBytes = std::numeric_limits<uint8_t>::max();

    int ByteCount() const
    {
        const CObjItem& item = GetItem(0);
        const int bits = item.Draft().Object() ? item.Draft().Object()->GetBitLength() : 1;
        return (bits + 7) / 8 * item.Count();
    }

    Field& m_field;
};

/// Where the text stands in the field.
class CPageTextAlign : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(stdkeypad::CPageTextAlign)

public:
    explicit CPageTextAlign(CUnitText& text)
        : CFormPage(tr("Text align")), m_text(text), m_horizontal(text.hAlign.value), m_vertical(text.vAlign.value)
    {
        Group(tr("Align Ver")).Radios(m_vertical, {tr("&Top"), tr("&Middle"), tr("&Bottom")});
        Group(tr("Align Hor")).Radios(m_horizontal, {tr("&Left"), tr("&Center"), tr("&Right")});
    }

protected:
    bool OnApply() override
    {
        m_text.SetAlignment(m_horizontal, m_vertical);
        return true;
    }

private:
    CUnitText& m_text;
    HorAlign m_horizontal;
    VerAlign m_vertical;
};

void Show(CUnit& part, QWidget* view)
{
    Field field(part);

    CProperty sheet(CStandardObject::tr("Standard keyboard"), part, view);
    sheet.Add<CStandardObject>(field);
    sheet.Add<CPageTextAlign>(field.text);
    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    colors.AddItem(CStandardObject::tr("Text color"), field.text.foreColor.value);
    const int frame = colors.AddItem(CStandardObject::tr("Frame Color"), field.frame.frameColor.value);
    colors.AppendColor(frame, field.pressedFrame.frameColor.value);
    colors.AddResourceUnit(field.text);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace stdkeypad

EXPORT_PROPERTY_SHEET(stdkeypad::Show)
