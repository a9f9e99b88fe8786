/*
 * Edits a key that opens or closes a window at a given position. Show searches the project for the
 * page on which the key stands, and CPageWin uses its number to offer that page as the current
 * window. The edits stay in drafts until OnApply writes them to the action.
 */
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/project/HstyProject.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Plugin.h"

namespace windowkey {

bool Holds(const CUnit* unit, const CUnit& part)
{
    // Searches the unit and its children in depth. Units are compared by address, so an equal copy
    // doesn't count, and a null child holds nothing.
    return unit == &part || (unit && std::ranges::any_of(unit->children, [&](const UnitPtr& child) {
                                 return Holds(child.get(), part);
                             }));
}

/// The number of the screen or window on which the part stands.
std::optional<int> FindPageNumber(const CUnit& part)
{
    // Without a project as the owner there are no pages to search, and the key counts as having no
    // page.
    const auto* project = dynamic_cast<const CHstyProject*>(&part.GetOwner());
    if (!project)
        return std::nullopt;
    for (const CPicList* list : project->GetPicLists()) {
        for (const CHstyPic* page : list->GetPages()) {
            if (std::ranges::any_of(page->GetPartNodes(),
                                    [&](CHstyUnit* node) { return Holds(node->GetPart(), part); }))
                return page->GetNumber();
        }
    }
    return std::nullopt;
}

/// Which window the key opens or closes, and where.
class CPageWin : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(windowkey::CPageWin)

public:
    CPageWin(CUnitActWindow& action, std::optional<int> ownPage)
        : CFormPage(tr("Operate")), m_action(action), m_ownPage(ownPage), m_window(action.operand.value),
          m_current(ownPage == m_window), m_act(action.act), m_x(action.x.value), m_y(action.y.value)
    {
        Check(tr("&Current Window"), m_current).EnabledWhen([this] { return m_ownPage.has_value(); });
        // The number is kept while the current window is chosen, but OnApply doesn't use it then.
        Number(tr("&Window ID"), m_window).EnabledWhen([this] { return !m_current; });
        Combo(tr("&Type"), m_act, {tr("Open Window"), tr("Close Window")});
        CForm& position = Group(tr("Position"), 2);
        position.Number(tr("X"), m_x);
        position.Number(tr("Y"), m_y);
    }

protected:
    bool OnApply() override
    {
        // The optional has a value here: without an own page m_current starts false, and its box
        // is disabled.
        m_action.operand.value = m_current ? *m_ownPage : m_window;
        m_action.act = m_act;
        m_action.x.value = m_x;
        m_action.y.value = m_y;
        return true;
    }

private:
    CUnitActWindow& m_action;
    std::optional<int> m_ownPage;

    int32_t m_window;
    // Initialised by comparing the own page with m_window, so it must be declared after both. A
    // key on page 12 that stores 12 starts checked; without an own page the comparison is false.
    bool m_current;
    WindowAct m_act;
    int32_t m_x;
    int32_t m_y;
};

void Show(CUnit& part, QWidget* view)
{
    CKeyPartSheet sheet(CPageWin::tr("Window button"), part, view);
    sheet.Add<CPageWin>(SubPart<CUnitActWindow>(part, {4, 1}), FindPageNumber(part));
    sheet.AddKeyPages(Expect<CUnitKey>(&part));
    sheet.DoModal();
}

} // namespace windowkey

EXPORT_PROPERTY_SHEET(windowkey::Show)
