#pragma once

#include "Forms/Followed.h"
#include "Forms/FormPage.h"
#include "Platform/Color.h"

class CPanel;
class CUnit;

/// The "Color" page: a list of named colours, each bound to variables of the caller, which it writes on apply.
class CTintPageCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CTintPageCommon)

public:
    explicit CTintPageCommon(const CPanel& panel);

    /// Reads the colour now, and returns the entry's number.
    int AddItem(const QString& name, BoundInt color);
    /// One more variable that takes the colour of an entry.
    void AppendColor(int entry, BoundInt color);
    /// Adds an entry for each colour that the part publishes.
    void AddUnit(CUnit& unit);
    /// How many entries AddUnit gave; without any, the page is left out.
    int GetFloatColorCount() const { return m_publishedCount; }
    /// A part whose pictures are rendered again after the colours are written.
    void AddResourceUnit(CUnit& unit);

    /// The page's check box. `entry` is in the list only while the box is in `shownState`.
    void SetCheckBox(const QString& text, int entry, bool shownState);
    /// The flag is set on apply if the box is in `checkedValue`, else cleared. The first flag gives the box its state.
    void AppendCheck(BoundInt flag, bool checkedValue);

    /// For pages that change colours elsewhere: sets those of the listed entries, from the top, or that of one.
    /// This creates the page, so that it will write them.
    void SetTintPage(const std::vector<ColorRef>& colors);
    void SetTintPage(int position, ColorRef color);

    /// Runs whenever the user gives an entry a colour, for previews on other pages.
    void OnColorChange(std::function<void(ColorRef color, int entry)> hook) { m_onColorChange = std::move(hook); }

protected:
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnApply() override;

private:
    struct Entry
    {
        QString name;
        ColorRef color;
        std::vector<BoundInt> targets;
    };

    struct CheckBinding
    {
        BoundInt flag;
        bool checkedValue;
    };

    void FollowCheck();
    bool IsListed(int entry) const;
    std::vector<Choice> ListedEntries() const;
    std::optional<ColorRef> SelectedColor() const;
    void SelectFirst();
    void Pick(ColorRef color);
    void PickMore();

    const CPanel& m_panel;
    std::vector<Entry> m_entries;
    int m_selected = -1;
    int m_publishedCount = 0;
    std::vector<CUnit*> m_resourceUnits;
    std::function<void(ColorRef, int)> m_onColorChange;

    CField* m_checkBox;
    std::vector<CheckBinding> m_checks;
    int m_checkEntry = -1;
    bool m_shownState = false;
    CFollowed<bool> m_checked;
};
