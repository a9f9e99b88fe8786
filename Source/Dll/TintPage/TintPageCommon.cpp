/*
 * Keeps a working colour for each entry and writes it to the bound variables on apply. The list
 * sets m_selected, and the swatches and the More button change that entry's colour through Pick.
 * FollowCheck takes the box's state from the first flag, and that state decides whether
 * m_checkEntry is listed. Entry numbers are indexes into m_entries and stay fixed, as entries are
 * only appended, while positions in the list shift when an entry is hidden.
 */
#include "Dll/TintPage/TintPageCommon.h"

#include "Dll/TintPage/ColorChoice.h"
#include "Dll/TintPage/ColorListBox.h"
#include "Dll/TintPage/Swatches.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/Unit.h"

#include <QAbstractButton>

CTintPageCommon::CTintPageCommon(const CPanel& panel) : CFormPage(tr("Color")), m_panel(panel)
{
    const std::vector<ColorRef>& palette = panel.GetColorSource();
    CForm& sides = Columns(2);
    sides.Group(tr("&Kind"))
        .Add<CColorListBox>(
            {}, m_selected, [this] { return ListedEntries(); }, [this](int entry) { return m_entries[entry].color; })
        .Named(tr("&Kind"))
        .ViewOnly();

    CForm& colors = sides.Group(tr("Color"));
    colors.Add<CSwatches>(
        {}, palette.empty() ? StandardColors(panel) : palette, [this] { return SelectedColor(); },
        [this](ColorRef color) { Pick(color); });
    // With an empty palette the button stays on for a free choice; a palette of up to 16 colours
    // is already shown in full by the swatches.
    colors.Button(tr("&More..."), [this] { PickMore(); }).EnabledWhen([&palette] {
        return palette.empty() || palette.size() > kSwatchCount;
    });

    m_checkBox = &Check({}, m_checked.value).VisibleWhen([this] { return !m_checks.empty(); }).OnChange([this] {
        // Going into the shown state brings the dependent entry back into the list and selects it.
        // Leaving that state hides it, so the selection moves to the first listed entry.
        if (m_checked.value == m_shownState && m_checkEntry < std::ssize(m_entries))
            m_selected = m_checkEntry;
        else
            SelectFirst();
    });
}

int CTintPageCommon::AddItem(const QString& name, BoundInt color)
{
    m_entries.push_back({name, static_cast<ColorRef>(color.Get()), {color}});
    return static_cast<int>(m_entries.size()) - 1;
}

void CTintPageCommon::AppendColor(int entry, BoundInt color)
{
    m_entries.at(entry).targets.push_back(std::move(color));
}

void CTintPageCommon::AddUnit(CUnit& unit)
{
    for (int index = 0; index < std::ssize(unit.published); ++index) {
        if (unit.published[index]->type != PROPERTYTYPE::Color)
            continue;
        // Setting a published colour gives it to all its members, so one that wasn't changed isn't set.
        const auto read = [&unit, index] { return unit.GetPublishedRaw(index); };
        const auto write = [&unit, index, read](int color) {
            if (color != read())
                unit.SetPublished(index, color);
        };
        AddItem(unit.published[index]->name, {read, write});
        ++m_publishedCount;
    }
}

void CTintPageCommon::AddResourceUnit(CUnit& unit)
{
    m_resourceUnits.push_back(&unit);
}

void CTintPageCommon::SetCheckBox(const QString& text, int entry, bool shownState)
{
    static_cast<QAbstractButton&>(m_checkBox->Widget()).setText(text);
    m_checkEntry = entry;
    m_shownState = shownState;
}

void CTintPageCommon::AppendCheck(BoundInt flag, bool checkedValue)
{
    m_checks.push_back({std::move(flag), checkedValue});
}

void CTintPageCommon::SetTintPage(const std::vector<ColorRef>& colors)
{
    for (int position = 0; position < std::ssize(colors); ++position)
        SetTintPage(position, colors[position]);
}

void CTintPageCommon::SetTintPage(int position, ColorRef color)
{
    Create();
    // A position counts listed entries only: with entry 0 hidden, position 0 means entry 1.
    // Positions outside the list are ignored.
    const std::vector<Choice> listed = ListedEntries();
    if (position >= 0 && position < std::ssize(listed))
        m_entries[listed[position].value].color = color;
    Refresh();
}

void CTintPageCommon::OnInitDialog()
{
    FollowCheck();
    SelectFirst();
}

void CTintPageCommon::OnSetActive()
{
    FollowCheck();
}

/// Another page may set the flag too, as the Fill page of a polygon does.
void CTintPageCommon::FollowCheck()
{
    if (m_checks.empty())
        return;
    // With checkedValue false the box shows the reverse of the flag: 0 gives checked, 1 gives
    // unchecked.
    m_checked.Follow((m_checks.front().flag.Get() != 0) == m_checks.front().checkedValue);
    if (!IsListed(m_selected))
        SelectFirst();
}

bool CTintPageCommon::OnApply()
{
    // Comes before the flags are written, as the loop would overwrite a change made by another
    // page.
    FollowCheck();
    for (const CheckBinding& check : m_checks)
        check.flag.Set(m_checked.value == check.checkedValue);
    FollowCheck();
    // Entries that the list hides are written too, each to all of its targets.
    for (const Entry& entry : m_entries) {
        for (const BoundInt& target : entry.targets)
            target.Set(entry.color);
    }
    for (CUnit* unit : m_resourceUnits)
        unit->RenderBitmap();
    return true;
}

bool CTintPageCommon::IsListed(int entry) const
{
    // Without flags the box has no say and every entry is listed; otherwise only m_checkEntry
    // depends on it.
    return m_checks.empty() || entry != m_checkEntry || m_checked.value == m_shownState;
}

std::vector<Choice> CTintPageCommon::ListedEntries() const
{
    std::vector<Choice> listed;
    for (int entry = 0; entry < std::ssize(m_entries); ++entry) {
        if (IsListed(entry))
            listed.emplace_back(m_entries[entry].name, entry);
    }
    return listed;
}

std::optional<ColorRef> CTintPageCommon::SelectedColor() const
{
    return m_selected >= 0 ? std::optional(m_entries[m_selected].color) : std::nullopt;
}

void CTintPageCommon::SelectFirst()
{
    const std::vector<Choice> listed = ListedEntries();
    // -1 stands for no selection; SelectedColor and Pick test for it before they index m_entries.
    m_selected = listed.empty() ? -1 : static_cast<int>(listed.front().value);
}

void CTintPageCommon::Pick(ColorRef color)
{
    if (m_selected < 0)
        return;
    m_entries[m_selected].color = color;
    // The hook runs with the new colour already stored, and before Edited refreshes the page.
    if (m_onColorChange)
        m_onColorChange(color, m_selected);
    Edited();
}

void CTintPageCommon::PickMore()
{
    constexpr int kMostPaletteBits = 8;
    const std::optional<ColorRef> current = SelectedColor();
    if (!current)
        return;
    // Up to 8 bits the colour must come from the panel's palette; above that any colour can be
    // picked.
    const std::optional<ColorRef> chosen = m_panel.GetColorBits() <= kMostPaletteBits
                                               ? ChoosePaletteColor(m_panel.GetColorSource(), *current, this)
                                               : ChooseFreeColor(m_panel, *current, this);
    if (chosen)
        Pick(*chosen);
}
