/*
 * Works on clones of a part's state figures, so that the part stays as it is until
 * OnApplyCurrentFigure. The constructor clones the figures first, because the starting colours are
 * read from the clones. New figures come from a file by way of ChooseFigure and SetBMPAspect, and
 * colours are kept in a list of their own that outlives an exchange of figures. Paths into the
 * part are walked anew at each use, so no pointers to its figures are held.
 */
#include "Dll/StateGallery/GallerySetting.h"

#include "Dll/StateGallery/GalleryPage.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Forms/controls/PartPreview.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/parts/PartStorage.h"

#include <QDir>

CGallerySetting::CGallerySetting(CUnit& part, const std::vector<tagSTATUS_ITEM>& states, const QString& section,
                                 const QStringList& colorNames)
    : m_part(part)
{
    for (const tagSTATUS_ITEM& path : states)
        m_states.push_back({path, SnatchStatusGroup(path).Clone()});
    for (const QString& name : colorNames) {
        std::optional<ColorRef> color;
        // The search ends at the first state that has the colour: if state 0 lacks it and state 1
        // has it, state 1 decides, whatever state 2 shows.
        for (int state = 0; state < GetStatusCount() && !color; ++state)
            color = GetCurModeColor(name, state);
        m_colors.push_back({name, color.value_or(kBlack)});
    }
    for (const QString& line : part.GetPanel().GetModelSection(section))
        SetFigurePath(line);
}

CGallerySetting::~CGallerySetting() = default;

void CGallerySetting::SetFigurePath(const QString& folder)
{
    const bool absolute = folder.startsWith('/') || folder.contains(':');
    const QString path = absolute ? folder : WritableProgramPath("./" + folder);
    // A folder listed twice is kept once, so that the sheet doesn't get two equal pages.
    if (!m_folders.contains(path))
        m_folders << path;
}

CUnit& CGallerySetting::SnatchStatusGroup(std::span<const int> path) const
{
    CUnit* unit = &m_part;
    // Steps count from 1 and children from 0: {1, 2} leads to child 0 and then to its child 1. If
    // child 0 is missing, step 2 is taken from the part itself. An empty path gives the part.
    for (const int step : path) {
        if (CUnit* child = unit->GetChild(step - 1))
            unit = child;
    }
    return *unit;
}

CUnit* CGallerySetting::GetStatusGroup(int state) const
{
    return state >= 0 && state < GetStatusCount() ? m_states[state].figure.get() : nullptr;
}

void CGallerySetting::DrawStatus(QPainter& painter, const QRect& area, int state) const
{
    DrawPartPreview(painter, area, GetStatusGroup(state));
}

std::optional<ColorRef> CGallerySetting::GetCurrentColor(const QString& name) const
{
    const auto item = std::ranges::find(m_colors, name, &tagCOLOR_ITEM::name);
    return item != m_colors.end() ? std::optional(item->color) : std::nullopt;
}

std::optional<ColorRef> CGallerySetting::GetCurModeColor(const QString& name, int state) const
{
    const CUnit* figure = GetStatusGroup(state);
    // The value -1 means that there is no such colour, both for a missing figure and for the
    // result of the lookup.
    const int color = figure ? figure->GetPublishedIntByName(name) : -1;
    return color != -1 ? std::optional(ColorRef(color)) : std::nullopt;
}

void CGallerySetting::OnColorChange(ColorRef color, const QString& name)
{
    if (const auto item = std::ranges::find(m_colors, name, &tagCOLOR_ITEM::name); item != m_colors.end())
        item->color = color;
    // The copies are tried even if the name is not in the list; the list itself never grows here.
    for (const State& state : m_states)
        state.figure->SetPublishedByName(name, int(color));
}

void CGallerySetting::KeepColor(const QString& name)
{
    // SetBMPAspect leaves m_colors alone, so after an exchange the list still has the old colour,
    // which is written into the new copies here.
    if (const std::optional<ColorRef> color = GetCurrentColor(name))
        OnColorChange(*color, name);
}

std::optional<QString> CGallerySetting::ChooseFigureFile() const
{
    return CGalleryPropertySheet(m_folders, GalleryMode::Choose, m_part.GetOwner()).AskForFile();
}

UnitPtr CGallerySetting::ChooseFigure() const
{
    const std::optional<QString> path = ChooseFigureFile();
    if (!path)
        return nullptr;
    UnitPtr figures = LoadUnitTemplate(*path, m_part.GetOwner());
    // Surplus figures do no harm: a part with three states takes a file with four figures and
    // refuses one with two.
    if (figures && figures->children.size() >= m_states.size())
        return figures;
    const QString reason = figures ? tr("The figure %1 has too few states for this part. The present one is kept.")
                                   : tr("The figure %1 can't be read. The present one is kept.");
    ShowWarning(reason.arg(QFileInfo(*path).completeBaseName()));
    return nullptr;
}

bool CGallerySetting::OnFigureChange()
{
    const UnitPtr figures = ChooseFigure();
    // SetBMPAspect clones each figure, so the loaded group may go at the end of this method.
    // Without a choice the loop doesn't run.
    for (int state = 0; figures && state < GetStatusCount(); ++state)
        SetBMPAspect(state, figures->GetChild(state));
    return figures != nullptr;
}

bool CGallerySetting::OnFigureSave() const
{
    const std::optional<QString> path =
        CGalleryPropertySheet(m_folders, GalleryMode::Save, m_part.GetOwner()).AskForFile();
    // Cancelling is not a failure, so it returns true.
    if (!path)
        return true;
    CUnitGroup figures(m_part.GetOwner());
    // The order of the states becomes the order of the children, on which OnFigureChange relies
    // when the file is loaded again.
    for (const State& state : m_states)
        figures.AddChild(state.figure->Clone());
    figures.FitToChildren();
    // If the folder can't be made, saving fails and says so.
    QDir().mkpath(QFileInfo(*path).path());
    return SaveTemplateFile(figures, *path);
}

bool CGallerySetting::SetBMPAspect(int state, const CUnit* figure)
{
    if (!figure || !GetStatusGroup(state))
        return false;
    State& item = m_states[state];
    item.figure = figure->Clone();
    // The rectangle comes from the part and not from the copy replaced, so a gallery figure of
    // another size fits its place.
    SetUnitRegion(*item.figure, SnatchStatusGroup(item.path).GetStoredRect());
    return true;
}

void CGallerySetting::OnApplyCurrentFigure()
{
    for (const State& state : m_states) {
        // An empty path means the part itself, which has no parent here in which it could be
        // exchanged.
        if (state.path.empty())
            continue;
        // All steps but the last lead to the parent: for {1, 2} that is child 0 of the part, and
        // the position in it is 1.
        CUnit& parent = SnatchStatusGroup(std::span(state.path).first(state.path.size() - 1));
        const int position = state.path.back() - 1;
        const CUnit* present = parent.GetChild(position);
        if (!present)
            continue;

        // The working copy stays with the sheet, so applying can be repeated. Rectangle and lock
        // are taken from the present figure before the comparison, so that a difference in these
        // alone doesn't cause an exchange.
        UnitPtr figure = state.figure->Clone();
        SetUnitRegion(*figure, present->GetStoredRect());
        if (figure->locked != present->locked)
            figure->SetLocked(present->locked, true);
        // Compared as a copy, which has no links to the rest of the part either.
        if (figure->IsEqualTo(*present->Clone()))
            continue;
        parent.children[position] = std::move(figure);
        if (!parent.freeScaling)
            parent.BeginScaleMode(false);
    }
}
