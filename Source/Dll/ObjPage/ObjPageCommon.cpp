#include "Dll/ObjPage/ObjPageCommon.h"

CObjPageCommon::CObjPageCommon() : CFormPage(tr("Object")) {}

CObjItem& CObjPageCommon::AddItem(CUnitActVar& variable)
{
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
    return std::ranges::all_of(m_items, [](const auto& item) {
        return item->FollowsOwner() || (item->ValidateAddresses() && item->ValidateStation() && item->ValidateCount());
    });
}
