/*
 * Previews the figures of a part's states and lets the user exchange them all or put a picture
 * into one. The edits go to m_gallery, which also draws the preview, and OnApply has it apply the
 * current figures.
 */
#include "TempDll/Kit/PageStateFigure.h"

#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Dll/TintPage/TintPageCommon.h"

namespace {

constexpr QSize kStatePreviewSize(120, 100);

QStringList NamesOf(const std::vector<FigureColor>& colors)
{
    QStringList names;
    for (const FigureColor& color : colors)
        names << color.name;
    return names;
}

} // namespace

// The gallery takes the colour names from m_colors, not from the parameter, which has been moved
// from by then. So m_colors must stay declared before m_gallery.
CPageStateFigure::CPageStateFigure(const QString& title, CUnit& part, const std::vector<tagSTATUS_ITEM>& states,
                                   const QString& gallerySection, std::vector<FigureColor> colors,
                                   const QStringList& stateNames)
    : CFormPage(title), m_part(part), m_colors(std::move(colors)), m_stateNames(stateNames),
      m_gallery(part, states, gallerySection, NamesOf(m_colors))
{}

// ChangeFigures writes through m_colorPage, so this must run before the user can press the button.
void CPageStateFigure::AddColorAndPositionPages(CProperty& sheet)
{
    m_colorPage = &AddFigureColorAndPositionPages(sheet, *this, m_gallery, m_colors);
}

void CPageStateFigure::AddFigureControls(CForm& form, const QString& change, const QString& userDefined,
                                         const QString& save)
{
    CForm& aspect = form.Group(tr("Aspect"), 2);
    CForm& shown = aspect.Column();
    shown.Preview(kStatePreviewSize, [this](QPainter& painter, const QRect& area) {
        m_gallery.DrawStatus(painter, area, m_previewState);
    });
    shown.Combo({}, m_previewState, m_stateNames).ViewOnly();
    CForm& buttons = aspect.Column();
    buttons.Button(change, [this] { ChangeFigures(); });
    buttons.Button(userDefined, [this] { ChooseUserFigure(); });
    buttons.Button(save, [this] { m_gallery.OnFigureSave(); });
}

void CPageStateFigure::ChangeFigures()
{
    if (!m_gallery.OnFigureChange())
        return;
    // The hook comes before the colours are read, so a derived page can still adjust the new
    // figures.
    OnFiguresChanged();
    // The colour page shows those of the new figures.
    for (int entry = 0; entry < int(m_colors.size()); ++entry) {
        // State 0 gives the colours for the whole page; a name without a colour there leaves its
        // entry unchanged.
        if (const auto color = m_gallery.GetCurModeColor(m_colors[entry].name, 0))
            m_colorPage->SetTintPage(entry, *color);
    }
    SetModified();
}

void CPageStateFigure::ChooseUserFigure()
{
    UnitPtr picture = CDlgPictureLibrary::ChooseUnit(m_part.GetOwner());
    if (!picture)
        return;
    const Rect rect = m_part.GetRect();
    SetUnitRegion(*picture, rect);
    // Only the previewed state gets the picture; the other states keep their figures, and the
    // colour page is not refreshed.
    m_gallery.SetBMPAspect(m_previewState, MakePictureFigure(*picture, rect).get());
    SetModified();
}

bool CPageStateFigure::OnApply()
{
    m_gallery.OnApplyCurrentFigure();
    return true;
}
