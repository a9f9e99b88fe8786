/*
 * Extends the object page with a check box that leaves the first item's start to automatic
 * placement. While it is checked, the address field is disabled and the ring is judged by
 * m_placedCheck instead of by the typed start. m_checked is the state on the page, and
 * m_autoLocate receives it only after a successful apply. The ring functions use the former once
 * the page is created and the latter before.
 */
#include "Dll/ObjPage/PageAutoLocateObject.h"

#include "PlavEx/catalogue/DeviceObject.h"

bool CPageAutoLocateObject::IsSupportAutoLocate() const
{
    const CObjItem& item = GetItem(0);
    const CDeviceObject* object = item.Draft().Object();
    return m_supported && (!item.m_showsStation || item.Draft().Link() == kLocalLink) && object
           && m_symbols.contains(object->GetIDSymbol(), Qt::CaseInsensitive);
}

void CPageAutoLocateObject::OnInitDialog()
{
    CObjPageCommon::OnInitDialog();
    const CObjItem& item = GetItem(0);
    if (item.m_firstIndirectRow)
        item.m_firstIndirectRow->Hidden();
    item.m_firstEdit->EnabledWhen([this] { return !m_checked; });
    Check(tr("Auto locate"), m_checked).EnabledWhen([this] { return IsSupportAutoLocate(); });
    // Choosing an object that can't be placed automatically clears the box, and going back to the
    // earlier object doesn't check it again.
    OnRefresh([this] { m_checked = m_checked && IsSupportAutoLocate(); });
}

bool CPageAutoLocateObject::OnApply()
{
    if (!CObjPageCommon::OnApply())
        return false;
    m_autoLocate = m_checked;
    return true;
}

bool CPageAutoLocateObject::RefuseStart(const QString& message) const
{
    return GetItem(0).m_firstEdit->Refuse(message);
}

bool CPageAutoLocateObject::RingFits(int64_t words) const
{
    return (IsCreated() ? m_checked : m_autoLocate) || CObjPageCommon::RingFits(words);
}

std::optional<QString> CPageAutoLocateObject::RingProblem(int64_t words) const
{
    if (!(IsCreated() ? m_checked : m_autoLocate))
        return CObjPageCommon::RingProblem(words);
    const CDeviceObject* object = StartObject();
    // Without a check or an object there is nothing to judge by, so no problem is reported.
    return m_placedCheck && object ? m_placedCheck(object->GetIDSymbol(), words) : std::nullopt;
}

bool CPageAutoLocateObject::ValidateItems()
{
    CObjItem& item = GetItem(0);
    // The typed start isn't checked here because its field is disabled, and a ring problem is
    // therefore shown on the page and not on that field.
    if (m_checked) {
        const std::optional<int64_t> words = RingWords();
        const std::optional<QString> problem = words ? RingProblem(*words) : std::nullopt;
        return item.ValidateStation() && item.ValidateCount() && (!problem || Refuse(*problem));
    }
    return CObjPageCommon::ValidateItems()
           && (item.Draft().first.Value() >= kFirstUserRegister
               || RefuseStart(tr("The Start Index must more than 256!")));
}
