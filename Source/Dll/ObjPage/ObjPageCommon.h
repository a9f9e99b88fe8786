#pragma once

#include "Dll/ObjPage/ObjItem.h"
#include "Forms/FormPage.h"

#include <optional>

/// The "Object" page, on which registers are chosen. It writes into its items' variables when it applies, and only
/// if every item is valid: `sheet.Add<CObjPageCommon>().AddItem(variable).AddStation().AddDataType()`.
class CObjPageCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CObjPageCommon)

public:
    CObjPageCommon();

    /// Before the page is created.
    CObjItem& AddItem(CUnitActVar& variable);
    CObjItem& GetItem(int index) const { return *m_items.at(index); }

    /// From now on the first item's start is refused where so many words from it, the ring of records that starts
    /// there, would run past the last register of its area.
    void KeepRingInArea(std::function<int64_t()> words) { m_ringWords = std::move(words); }
    /// Whether a ring of so many words fits from the first item's start: as the page shows it, or as its variable has
    /// it while the page was never shown.
    virtual bool RingFits(int64_t words) const;
    static QString RingRunsPastItsArea();
    /// Why a ring of so many words can't be kept where the page puts it; nothing when it can.
    virtual std::optional<QString> RingProblem(int64_t words) const;

protected:
    /// Declares the items' controls; a derived page adds its own after calling this.
    void OnInitDialog() override;
    bool OnApply() override;
    /// The checks before anything is written; a derived page may add its own.
    virtual bool ValidateItems();
    /// The words of the ring that KeepRingInArea gave, if any.
    std::optional<int64_t> RingWords() const { return m_ringWords ? std::optional(m_ringWords()) : std::nullopt; }
    /// The area of the first item's start, as the page shows it or as its variable has it.
    const CDeviceObject* StartObject() const;

private:
    std::vector<std::unique_ptr<CObjItem>> m_items;
    std::function<int64_t()> m_ringWords;
};
