/*
 * Records which rows an item shows, then checks what was entered and writes it into the variables.
 * The setters only store options and return the item for chaining; Build reads them, so they
 * belong before the page is created. Build also fills the draft and the control pointers that the
 * checks and the writing use. The page runs the checks of its items first and calls Apply only
 * when they have passed.
 */
#include "Dll/ObjPage/ObjItem.h"

#include "Forms/Field.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/transfer/DeviceInfo.h"

CObjItem::CObjItem(CUnitActVar& variable) : m_variables{&variable} {}

CObjItem& CObjItem::SetVar(CUnitActVar& variable)
{
    m_variables.push_back(&variable);
    return *this;
}

CObjItem& CObjItem::AddUnitType()
{
    m_showsUnitType = true;
    return *this;
}

CObjItem& CObjItem::AddStation()
{
    m_showsStation = true;
    return *this;
}

CObjItem& CObjItem::AddDataType()
{
    m_showsDataType = true;
    return *this;
}

CObjItem& CObjItem::AddRegNumber(const QString& label)
{
    // A label that isn't empty is what makes Build show the count row, so the default has to be
    // filled in here.
    m_countLabel = label.isEmpty() ? tr("Number of registers") : label;
    return *this;
}

CObjItem& CObjItem::SetRegNumberLimit(int max, int min)
{
    // The maximum comes first in the parameters, but the pair is stored as minimum, maximum.
    m_countLimits = {min, max};
    return *this;
}

CObjItem& CObjItem::AddSetData()
{
    m_showsSetData = true;
    return *this;
}

CObjItem& CObjItem::ItemNoObjNO()
{
    m_showsIndirect = false;
    return *this;
}

CObjItem& CObjItem::AddLimit()
{
    m_localOnly = true;
    return *this;
}

CObjItem& CObjItem::FilterObjects(CRegisterDraft::ObjectFilter filter)
{
    m_filter = std::move(filter);
    return *this;
}

CObjItem& CObjItem::OnlyObjects(const QStringList& symbols)
{
    // The symbols are captured by value because the filter is kept and used long after this call.
    return FilterObjects(
        [symbols](const CDeviceObject& object) { return symbols.contains(object.GetIDSymbol(), Qt::CaseInsensitive); });
}

CObjItem& CObjItem::AddStaticFrame(const QString& title)
{
    m_title = title;
    m_frameIsCheck = false;
    return *this;
}

CObjItem& CObjItem::AddCheckFrame(const QString& title)
{
    m_title = title;
    m_frameIsCheck = true;
    return *this;
}

CObjItem& CObjItem::SetOwner(const CObjItem& owner)
{
    // Only the address is kept, so the owner must live as long as this item.
    m_owner = &owner;
    return *this;
}

CObjItem& CObjItem::SetItemState(BoundInt off)
{
    m_off = std::move(off);
    return *this;
}

bool CObjItem::ValidateAddresses()
{
    const CRegisterDraft& draft = *m_draft;
    SystemAddresses system = SystemAddresses::None;
    // System addresses are accepted only for the two local objects named here, and only while the
    // address has one part.
    if (draft.Link() == kLocalLink && draft.Object() && !draft.second.field) {
        if (draft.Object()->GetTypeNo() == kObjectPsb)
            system = SystemAddresses::Bits;
        else if (draft.Object()->GetTypeNo() == kObjectPsw)
            system = SystemAddresses::Words;
    }
    const auto passes = [](const AddressEntry& entry, CField& edit, SystemAddresses accepted) {
        // A part without a field, such as the second part of a one-part address, has nothing to
        // check and passes.
        const QString problem = entry.field ? entry.field->Validate(entry.text, accepted) : QString();
        return problem.isEmpty() || edit.Refuse(problem);
    };
    return passes(draft.first, *m_firstEdit, system) && passes(draft.second, *m_secondEdit, SystemAddresses::None);
}

bool CObjItem::ValidateStation()
{
    CRegisterDraft& draft = *m_draft;
    if (!m_showsStation || !m_checked || !draft.Device())
        return true;

    const int lowest = draft.Device()->GetMinStationNo();
    // Returns true when it had to change the text. With limits 1 to 31, "40" becomes "31" and "0"
    // becomes "1"; text that isn't a number counts as 0.
    const auto corrects = [lowest](QString& text, int highest) {
        const int typed = text.toInt();
        if (typed >= lowest && typed <= highest)
            return false;
        text = QString::number(typed < lowest ? lowest : highest);
        return true;
    };

    const int highest = draft.Device()->GetMaxStationNo();
    if (draft.CanEditNetwork() && corrects(draft.network, highest)) {
        // Shows the corrected number before the message. The page is still refused, so the user
        // sees the new value and has to apply again.
        m_networkEdit->Refresh();
        return m_networkEdit->Refuse(tr("VirStation must be %1 to %2!").arg(lowest).arg(highest));
    }
    // A station is stored in one byte, whatever the device allows.
    if (draft.CanEditStation() && corrects(draft.station, std::min<int>(highest, UINT8_MAX))) {
        m_stationEdit->Refresh();
        return m_stationEdit->Refuse(tr("Designated station number is invalid"), tr("Warn"));
    }
    return true;
}

bool CObjItem::ValidateCount()
{
    // A count that isn't shown couldn't be corrected.
    if (!m_countEdit || !m_countLimits || m_draft->Kind() != ObjectKind::Block)
        return true;
    // Both limits are allowed values: SetRegNumberLimit(10, 1) accepts 1 and 10 and refuses 0 and
    // 11.
    const auto [min, max] = *m_countLimits;
    return (m_count >= min && m_count <= max)
           || m_countEdit->Refuse(tr("Register number range is %1 ~ %2!").arg(min).arg(max));
}

bool CObjItem::RefuseCount(const QString& message) const
{
    return m_countEdit->Refuse(message);
}

void CObjItem::Apply(const CObjItem& firstItem) const
{
    // The flag has the opposite sense of the check box. An item with an owner leaves it alone, as
    // its state shows in the variable itself.
    if (m_frameIsCheck && !m_owner && m_off)
        m_off->Set(!m_checked);
    // When the item follows its owner, the owner's draft and the owner's rows decide what is
    // written into this item's variables.
    for (CUnitActVar* variable : m_variables)
        (FollowsOwner() ? *m_owner : *this).WriteTo(*variable, firstItem);
}

void CObjItem::WriteTo(CUnitActVar& variable, const CObjItem& firstItem) const
{
    const CRegisterDraft& draft = *m_draft;
    if (m_showsUnitType)
        variable.kind = draft.Kind();
    if (m_showsStation) {
        variable.linkIndex = draft.Link();
        variable.network = draft.network.toInt();
        variable.SetStation(draft.station.toInt());
    }

    // Without a chosen object, the variable keeps its object type and its fixed addresses.
    if (draft.Object()) {
        variable.objectType = draft.Object()->GetTypeNo();
        variable.address.value = draft.first.Value();
        if (draft.second.field) {
            variable.SetAddressMode(CUnitActVar::kTwoPartAddress);
            variable.subAddress.value = draft.second.Value();
        } else {
            // A one-part address has no place for a register that moves the sub-address, so that
            // one is removed.
            variable.SetAddressMode(CUnitActVar::kOnePartAddress);
            variable.DeleteContained(variable.subAddress.link);
        }
    }

    if (const CObjItem& typed = m_showsDataType ? *this : firstItem; typed.m_showsDataType)
        variable.dataType = typed.m_draft->dataType;
    // The pointer tells whether the row was built, not whether it is visible, so the count is also
    // stored while the kind hides it.
    if (m_countEdit)
        variable.count = m_count;
    if (auto* written = dynamic_cast<CUnitActVarWrite*>(&variable); written && m_showsSetData)
        written->data.value = m_setData;
    // Has to come last: it copies the fixed address set above into the sum, and it asks whether
    // the variable has a sub-address.
    if (m_showsIndirect)
        m_indirect->WriteTo(variable);
}
