/*
 * Holds the items of a page and takes them through building, checking and writing. OnApply runs
 * ValidateItems over the whole page before the first variable is written, so a refused page
 * changes nothing. The ring functions read the draft once the page is created and the first item's
 * variable before that.
 */
#include "Dll/ObjPage/ObjPageCommon.h"

#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"

CObjPageCommon::CObjPageCommon() : CFormPage(tr("Object")) {}

CObjItem& CObjPageCommon::AddItem(CUnitActVar& variable)
{
    // Items are allocated one by one, so references to them, which SetOwner keeps, stay valid when
    // more are added.
    return *m_items.emplace_back(std::make_unique<CObjItem>(variable));
}

void CObjPageCommon::OnInitDialog()
{
    for (const auto& item : m_items)
        item->Build(*this);
}

bool CObjPageCommon::OnApply()
{
    if (!ValidateItems())
        return false;
    for (const auto& item : m_items)
        item->Apply(*m_items.front());
    return true;
}

bool CObjPageCommon::ValidateItems()
{
    // Stops at the first refusal, so one message appears at a time. An item that follows its owner
    // is skipped, because its own entries won't be written. The ring is checked last, once the
    // start address is known to be valid.
    return std::ranges::all_of(m_items,
                               [](const auto& item) {
                                   return item->FollowsOwner()
                                          || (item->ValidateAddresses() && item->ValidateStation()
                                              && item->ValidateCount());
                               })
           && [this] {
                  const std::optional<QString> problem = m_ringWords ? RingProblem(m_ringWords()) : std::nullopt;
                  return !problem || GetItem(0).m_firstEdit->Refuse(*problem);
              }();
}

std::optional<QString> CObjPageCommon::RingProblem(int64_t words) const
{
    return RingFits(words) ? std::nullopt : std::optional(RingRunsPastItsArea());
}

const CDeviceObject* CObjPageCommon::StartObject() const
{
    const CObjItem& item = GetItem(0);
    return IsCreated() ? item.Draft().Object() : item.m_variables.front()->GetObjectDef();
}

bool CObjPageCommon::RingFits(int64_t words) const
{
    const CObjItem& item = GetItem(0);
    if (IsCreated())
        return ring::FitsItsArea(item.Draft().Object(), item.Draft().first.Value(), words);
    const CUnitActVar& variable = *item.m_variables.front();
    return ring::FitsItsArea(variable.GetObjectDef(), variable.address.value, words);
}

QString CObjPageCommon::RingRunsPastItsArea()
{
    return tr("The ring of records runs past the last register of its area!");
}
