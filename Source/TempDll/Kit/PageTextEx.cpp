/*
 * Edits the look of a part's texts, with a CTextGallery that holds the aspect and a sample text
 * for the preview. Until the page is applied, its controls change the gallery and the page's own
 * members; OnApply then writes the settings to each text. Derived pages add to this through
 * WriteText and WritePart, as CPageNumberEx does for the format and digits of a number.
 */
#include "TempDll/Kit/PageTextEx.h"

#include "Dll/GlyphPage/GlyphPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TextStateGallery/TextGallery.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "TempDll/Kit/SubPart.h"

namespace {

constexpr QSize kAspectPreviewSize(170, 70);

// The looked-up sub-part is not used: the calls serve as a check, made before the gallery is
// constructed.
std::unique_ptr<CTextGallery> MakeTextGallery(CUnit& part, const CUnitText& text)
{
    SubPart(SubPart<CUnitAlter>(part, {1}), {1});
    return std::make_unique<CTextGallery>(part, text);
}

} // namespace

// m_aspectShown is read from the gallery, so m_gallery must stay declared before it.
CPageTextEx::CPageTextEx(CUnit& part, CUnitText& shown, std::vector<CUnitText*> texts)
    : CFormPage(tr("Display")), m_part(part), m_shown(shown), m_texts(std::move(texts)),
      m_gallery(MakeTextGallery(part, shown)), m_aspectShown(m_gallery->IsAspectShown()),
      m_horizontal(shown.hAlign.value), m_vertical(shown.vAlign.value),
      m_control(part, part.control.link, ObjectKind::Bit)
{}

// Defined here because the header only declares CTextGallery, and the unique_ptr needs the
// complete type to delete it.
CPageTextEx::~CPageTextEx() = default;

void CPageTextEx::AddFontPage(CProperty& sheet)
{
    // The shown text is added first, whatever its place in m_texts, and the loop skips it so that
    // it is not added twice.
    auto& fonts = sheet.Add<CGlyphPageCommon>().AddText(m_shown);
    for (CUnitText* text : m_texts) {
        if (text != &m_shown)
            fonts.AddText(*text);
    }
    fonts.OnFontChange([this](const FontRecord& font) { m_gallery->GetSample().font = font; });
}

CTintPageCommon& CPageTextEx::AddColorAndPositionPages(CProperty& sheet, const QString& textColorName)
{
    auto& colors = sheet.Add<CTintPageCommon>(m_part.GetPanel());
    const int aspect = colors.AddItem(tr("Aspect Color"), m_gallery->AspectColor);
    const int ground = colors.AddItem(tr("Background Color"), m_gallery->GroundColor);
    const int fore =
        colors.AddItem(textColorName.isEmpty() ? tr("Text color") : textColorName, m_shown.foreColor.value);
    // One entry stands for the text colour of all the texts: with three texts, the shown one
    // creates it and the two others are appended. AddResourceUnit is outside the condition because
    // the shown text needs it too.
    for (CUnitText* text : m_texts) {
        if (text != &m_shown)
            colors.AppendColor(fore, text->foreColor.value);
        colors.AddResourceUnit(*text);
    }
    // The entry numbers are locals, so the callback copies them; it can run after this method has
    // returned.
    colors.OnColorChange([=, this](ColorRef color, int entry) {
        // The figure's colours reach the part through this page, even if the user never opens it.
        Create();
        if (entry == aspect)
            m_gallery->SetColorToAspect(color);
        else if (entry == ground)
            m_gallery->SetColorToGround(color);
        else if (entry == fore)
            m_gallery->GetSample().foreColor.value = color;
    });
    sheet.Add<CPlacePageStdCommon>(m_part);
    return colors;
}

void CPageTextEx::AddAspectAndAlignment(CForm& form, const QString& change, AlignmentNames names)
{
    CForm& columns = form.Columns(2);
    CForm& aspect = columns.Group(tr("Preview"));
    aspect.Preview(kAspectPreviewSize,
                   [this](QPainter& painter, const QRect& area) { m_gallery->DrawPreview(painter, area); });
    CForm& row = aspect.Row();
    row.Check(tr("&Aspect"), m_aspectShown).OnChange([this] { m_gallery->OnChkShowAspect(m_aspectShown); });
    row.Button(change.isEmpty() ? tr("Chan&ging...") : change, [this] { ChangeAspect(); }).EnabledWhen(m_aspectShown);

    AddAlignment(columns, m_horizontal, m_vertical, names).OnChange([this] {
        m_gallery->OnChangeTextAlign(m_horizontal, m_vertical);
    });
}

void CPageTextEx::AddCoilControl(CForm& form, const QString& text)
{
    AddOptionalRegister(form, text.isEmpty() ? tr("Coil control") : text, m_control);
}

void CPageTextEx::ChangeAspect()
{
    if (!m_gallery->OnBtnChangeMap())
        return;
    m_gallery->SetColorToColorPage(*this);
    SetModified();
}

void CPageTextEx::WriteText(CUnitText&) {}

void CPageTextEx::WritePart() {}

void CPageTextEx::SetTextRegion(CUnit& unit)
{
    m_gallery->SetTextRegion(unit);
}

bool CPageTextEx::OnApply()
{
    // The aspect is applied before the texts are placed, because their region comes from the same
    // gallery.
    m_gallery->ApplyAspect();
    for (CUnitText* text : m_texts) {
        SetTextRegion(*text);
        text->SetAlignment(m_horizontal, m_vertical);
        WriteText(*text);
    }
    WritePart();
    m_control.WriteTo(m_part, m_part.control.link);
    // Comes last, so that it sees the part with its texts and sub-parts already written.
    m_part.BeginScaleMode(false);
    return true;
}

// The values must follow the order of the fields in NumberFormat. Digits and decimals are both
// int, so swapping them would still compile.
CPageNumberEx::CPageNumberEx(CUnit& part, CUnitText& shown, std::vector<CUnitText*> texts)
    : CPageTextEx(part, shown, std::move(texts)), m_number{shown.dataFormat, shown.digits.value, shown.decimals.value,
                                                           shown.leadingZero.value}
{}

CForm& CPageNumberEx::AddNumberFormat(CForm& form, const std::optional<CChoices>& formats)
{
    // The fields accept 0 to 255 each; how the two relate is left to CheckDigits, which also
    // refuses a total of 0.
    constexpr int kMostDigits = std::numeric_limits<uint8_t>::max();

    CForm& columns = form.Columns(2);
    CForm& format = columns.Group(tr("Format"));
    (formats ? format.Radios(m_number.format, *formats, 2) : format.FormatRadios(m_number.format, 2)).OnChange([this] {
        // OnFormatChange runs even if the digits are refused, whereas OnDigitsChange is then
        // skipped.
        FollowDigits();
        OnFormatChange();
    });

    CForm& digits = columns.Group(tr("Digits"), 2);
    digits.OnChange([this] { FollowDigits(); });
    digits.Number(tr("T&otal"), m_number.digits, 0, kMostDigits);
    digits.Number(tr("F&loat"), m_number.decimals, 0, kMostDigits);
    digits.Check(tr("0 L&ead"), m_number.leadingZero);
    return digits;
}

bool CPageNumberEx::CheckDigits()
{
    // A total of 5 with 2 decimals passes; 2 with 2 is refused, since no digit would be left
    // before the point.
    return m_number.HasWholeDigits() || Refuse(tr("Error! Decimal digits should be less than the total digits!"));
}

void CPageNumberEx::FollowDigits()
{
    // m_number already holds the refused values, but the gallery keeps the last format it was
    // given.
    if (!CheckDigits())
        return;
    Gallery().OnChangeDigitalType(m_number.format, m_number.digits, m_number.decimals);
    OnDigitsChange();
}

void CPageNumberEx::OnFormatChange() {}

void CPageNumberEx::OnDigitsChange() {}

// A further override must call this one, or the texts keep their old format, digits and leading
// zero.
void CPageNumberEx::WriteText(CUnitText& text)
{
    text.dataFormat = m_number.format;
    text.SetDigits(m_number.digits, m_number.decimals);
    text.leadingZero.value = m_number.leadingZero;
}
