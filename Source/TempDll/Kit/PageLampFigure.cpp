/*
 * Edits the figures and texts of a part that shows a bit. A side is also an index: even states are
 * ON and odd ones OFF, and the same number picks the text editor and the text colour. Changed
 * controls go to the gallery's figures through UpdateFigures, and OnApply has the gallery apply
 * them. Exchanged figures first pass through AdoptNewFigures, which gives them the page's texts
 * and text colours again.
 */
#include "TempDll/Kit/PageLampFigure.h"

#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/text/UnitText.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/SubPart.h"

namespace {

constexpr QSize kLampPreviewSize(130, 100);
constexpr auto kOffStatusColor = "OffStatusColor";

/// The text colours come first, in the order of the sides.
std::vector<FigureColor> AllLampColors(const std::vector<FigureColor>& frameColors)
{
    // Other methods rely on this order: m_colors[kOn] and m_colors[kOff] must be the text colours,
    // and ChangeFigure skips these two. Two frame colours would take entries 4 and 5.
    std::vector<FigureColor> colors{{"OnTextColor", CPageLampFigure::tr("ON Text Color")},
                                    {"OffTextColor", CPageLampFigure::tr("OFF Text Color")},
                                    {"OnStatusColor", CPageLampFigure::tr("ON Color")},
                                    {kOffStatusColor, CPageLampFigure::tr("OFF Color")}};
    colors.insert(colors.end(), frameColors.begin(), frameColors.end());
    return colors;
}

QStringList LampColorNames(const std::vector<FigureColor>& colors)
{
    QStringList names;
    for (const FigureColor& color : colors)
        names << color.name;
    return names;
}

// Hands the paths through unchanged, so that the check can run inside the initializer list and
// throw before the gallery is constructed.
const std::vector<tagSTATUS_ITEM>& CheckedLampStates(CUnit& part, const std::vector<tagSTATUS_ITEM>& states)
{
    for (const tagSTATUS_ITEM& path : states)
        Expect<CUnitText>(GetStateText(FindUnit(&part, path)));
    return states;
}

} // namespace

// The gallery's initializer reads the names from m_colors, so m_colors must stay declared before
// m_gallery.
CPageLampFigure::CPageLampFigure(const QString& title, CUnit& part, const std::vector<tagSTATUS_ITEM>& states,
                                 const QString& gallerySection, const std::vector<FigureColor>& frameColors)
    : CFormPage(title), m_part(part), m_colors(AllLampColors(frameColors)),
      m_gallery(part, CheckedLampStates(part, states), gallerySection, LampColorNames(m_colors)),
      m_texts{CDlgMultiLanguage(part.GetPanel()), CDlgMultiLanguage(part.GetPanel())}
{
    // The texts share one font, and the one that is loaded last gives it.
    for (const Side side : {kOff, kOn}) {
        m_texts[side].SetUnifiedFont();
        m_texts[side].SetLanguageInfo(*GetStateText(m_gallery.GetStatusGroup(side)));
    }
    // The first ON state alone sets the check box and the alignment; the other states take these
    // values over when the figures are updated.
    const CUnit* figure = m_gallery.GetStatusGroup(kOn);
    m_useText = GetTextCondition(figure)->current.value == CUnitAlterIf::kTrueBranch;
    m_horizontal = GetStateText(figure)->hAlign.value;
    m_vertical = GetStateText(figure)->vAlign.value;
    OnChange([this] { UpdateFigures(); });
}

// ChangeFigure writes through m_colorPage, so the sheet must get these pages before the user can
// change a figure.
void CPageLampFigure::AddColorAndPositionPages(CProperty& sheet)
{
    m_colorPage = &AddFigureColorAndPositionPages(sheet, *this, m_gallery, m_colors);
}

void CPageLampFigure::AddPreview(CForm& form)
{
    form.Preview(kLampPreviewSize, [this](QPainter& painter, const QRect& area) {
        m_gallery.DrawStatus(painter, area, GetPreviewedState());
    });
    form.Radios(m_side, {tr("O&N"), tr("O&FF")}, 2).ViewOnly();
}

void CPageLampFigure::AddFigureButtons(CForm& form, const QString& change, const QString& userDefined,
                                       const QString& save, const Condition& enabled)
{
    form.Button(change, [this] { ChangeFigure(); }).EnabledWhen(enabled);
    form.Button(userDefined, [this] { ChooseUserFigure(); }).EnabledWhen(enabled);
    form.Button(save, [this] { m_gallery.OnFigureSave(); });
}

void CPageLampFigure::AddTextControls(CForm& form, const QString& useText)
{
    form.Check(useText, m_useText);
    CForm& columns = form.Columns(2).EnabledWhen(m_useText);
    CForm& editors = columns.Column();
    // Both editors are built at once and the radio buttons only switch which one is visible, so
    // the text of the hidden side stays in its editor.
    for (const Side side : {kOn, kOff}) {
        CForm& editor = editors.Group(side == kOn ? tr("ON Text") : tr("OFF Text"));
        editor.VisibleWhen([this, side] { return m_side == side; }).Embed(m_texts[side]);
        // The sheet takes its size before this page's rules have run.
        editor.Widget().setHidden(side != m_side);
    }
    AddAlignment(columns, m_horizontal, m_vertical);
}

// Switches the text branch in each state that has such a condition. While the check box is clear,
// the texts are left as they are.
void CPageLampFigure::UpdateFigures()
{
    for (int state = 0; state < m_gallery.GetStatusCount(); ++state) {
        if (CUnitAlter* condition = GetTextCondition(m_gallery.GetStatusGroup(state)))
            condition->current.value = m_useText ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch;
    }
    if (m_useText)
        UpdateTexts();
}

void CPageLampFigure::UpdateTexts()
{
    for (int state = 0; state < m_gallery.GetStatusCount(); ++state) {
        if (CUnitText* text = GetStateText(m_gallery.GetStatusGroup(state))) {
            // State 3 gives 3 % 2 = 1, so it takes the OFF text; state 4 gives 0 and takes the ON
            // text.
            m_texts[state % kSides].GetLanguageInfo(*text);
            text->SetAlignment(m_horizontal, m_vertical);
        }
    }
}

void CPageLampFigure::ChangeFigure()
{
    if (!m_gallery.OnFigureChange())
        return;
    AdoptNewFigures();

    // The texts have kept their colours; the others are those of the new figures.
    for (int entry = kSides; entry < int(m_colors.size()); ++entry) {
        // Only the OFF colour is read from the OFF state; the ON colour and the frame colours come
        // from the ON state. Where the gallery returns no colour, the entry on the colour page
        // stays as it is.
        const QString& name = m_colors[entry].name;
        if (const auto color = m_gallery.GetCurModeColor(name, name == kOffStatusColor ? kOff : kOn))
            m_colorPage->SetTintPage(entry, *color);
    }
}

void CPageLampFigure::ChooseUserFigure()
{
    UnitPtr picture = CDlgPictureLibrary::ChooseUnit(m_part.GetOwner());
    if (!picture)
        return;
    // The picture gets the part's rectangle before MakeDrawing sees it, so an override can build
    // around a picture that is already in place.
    const Rect rect = m_part.GetRect();
    SetUnitRegion(*picture, rect);
    const UnitPtr figure = MakePictureFigure(*MakeDrawing(std::move(picture)), rect, m_colors[m_side].name);
    // Replaces the figures of the previewed side alone: with OFF chosen, states 1, 3, 5 and so on
    // take the picture, and the ON states keep theirs.
    for (int state = m_side; state < m_gallery.GetStatusCount(); state += kSides)
        m_gallery.SetBMPAspect(state, figure.get());
    AdoptNewFigures();
}

void CPageLampFigure::AdoptNewFigures()
{
    // Called separately because UpdateFigures passes over the texts while the check box is clear,
    // and the new figures would then keep their own.
    UpdateTexts();
    UpdateFigures();
    for (const Side side : {kOn, kOff})
        m_gallery.KeepColor(m_colors[side].name);
    SetModified();
}

// Updates the figures once more, since UpdateFigures may not have run yet if the user has changed
// nothing.
bool CPageLampFigure::OnApply()
{
    UpdateFigures();
    m_gallery.OnApplyCurrentFigure();
    return true;
}
