/*
 * Keeps a register choice consistent while the user changes port, kind or object. A change of port
 * or kind is refused if it leaves no object; otherwise ChooseLikePresent picks the object and
 * ShowObject refills both address entries. ShowStation sets the network and station texts for the
 * port. The variable is only read, as the source of starting values, and has to outlive the draft,
 * as do the filter's captures.
 */
#include "Dll/ObjPage/RegisterDraft.h"

#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/tree/HstyRoot.h"

void AddressEntry::Show(const CDeviceField* shownField, int value)
{
    field = shownField;
    text = field ? field->ShowValue(value) : QString();
    // The index of a name is found by reading back the text just shown; it is 0 if the field can't
    // read it.
    choice = IsChosen() ? field->ReadValue(text).value_or(0) : 0;
}

int AddressEntry::Value() const
{
    // A typed entry is parsed at each call, so an edited text counts at once. Without a field the
    // answer is `choice`, which is how an address survives while there is no object.
    return IsTyped() ? field->ReadValue(text).value_or(0) : choice;
}

bool AddressEntry::IsTyped() const
{
    return field && !field->IsEnumerated();
}

bool AddressEntry::IsChosen() const
{
    return field && field->IsEnumerated();
}

CRegisterDraft::CRegisterDraft(const CUnitActVar& variable, bool choosesPort, bool localOnly, ObjectFilter filter)
    : network(QString::number(variable.network)), dataType(variable.dataType), m_variable(variable),
      m_ports(dynamic_cast<const CComList&>(*variable.GetOwner().GetRoot().GetFixedChild(ResourceType::Ports))),
      m_filter(std::move(filter)), m_link(variable.linkIndex), m_kind(variable.kind)
{
    for (const CComInfo* port : m_ports.GetSelectablePorts(localOnly))
        m_links.push_back(m_ports.IndexOfPort(port));

    const std::vector<const CDeviceObject*> objects = Objects();
    // If the variable's own object isn't on offer, the first one takes its place and keeps the
    // address number.
    const auto own = std::ranges::find(objects, variable.objectType, &CDeviceObject::GetTypeNo);
    if (!objects.empty())
        ShowObject(own != objects.end() ? *own : objects.front(), variable.address.value);
    ShowStation();

    if (choosesPort && std::ranges::find(m_links, m_link) == m_links.end()) {
        // Without a device there is no field to hold the address meanwhile.
        if (!m_object)
            first.choice = variable.address.value;
        // Comes last because ChangeLink carries over what is already shown. It does nothing if the
        // local registers have no fitting object of this kind, and the draft then stays on the
        // variable's port.
        ChangeLink(kLocalLink);
    }
}

const CComInfo* CRegisterDraft::PortOf(int link) const
{
    return m_ports.GetPort(link);
}

void CRegisterDraft::ChangeLink(int link)
{
    // Tested before any member changes. It also ensures that ChooseLikePresent, which takes the
    // first object if none is alike, has a list that isn't empty.
    if (ObjectsOf(link, m_kind).empty())
        return;
    m_link = link;
    ShowStation();
    ChooseLikePresent(link == kLocalLink ? kFirstUserRegister : 0);
}

void CRegisterDraft::ChangeKind(ObjectKind kind)
{
    if (ObjectsOf(m_link, kind).empty())
        return;
    m_kind = kind;
    ChooseLikePresent(0);
}

void CRegisterDraft::ChangeObject(const CDeviceObject& object)
{
    // The address is read as a number before ShowObject overwrites the entry, so it is written
    // anew in the way of the new object's field.
    ShowObject(&object, first.Value());
    if (const std::vector<DataType> types = object.GetDataTypes(); !object.Accepts(dataType) && !types.empty())
        dataType = types.front();
}

bool CRegisterDraft::IsNetwork() const
{
    return PortOf(m_link) && PortOf(m_link)->IsNetwork();
}

bool CRegisterDraft::CanEditNetwork() const
{
    // A network port allows it for link kinds up to Serial, unless its net address is fixed.
    // Another port allows it only if it is serial and has a virtual station.
    const CComInfo* port = PortOf(m_link);
    if (IsNetwork())
        return port->GetLinkKind() <= LinkKind::Serial && !port->IsNetAddressFixed();
    return port && port->GetLinkKind() == LinkKind::Serial && port->GetSerialPara().virtualStation;
}

bool CRegisterDraft::CanEditStation() const
{
    return IsNetwork() ? CanEditNetwork() : Device() && Device()->HasStationNo();
}

const CDeviceInfo* CRegisterDraft::DeviceOf(int link) const
{
    return m_ports.GetPortDevice(link);
}

std::vector<const CDeviceObject*> CRegisterDraft::ObjectsOf(int link, ObjectKind kind) const
{
    const CDeviceInfo* device = DeviceOf(link);
    std::vector<const CDeviceObject*> objects;
    if (device)
        objects = device->GetObjects(kind);
    if (m_filter)
        std::erase_if(objects, [this](const CDeviceObject* object) { return !m_filter(*object); });
    return objects;
}

/// After a change of port or kind: the object of the same symbol if there is one, else the first.
void CRegisterDraft::ChooseLikePresent(int lowestAddress)
{
    const std::vector<const CDeviceObject*> objects = Objects();
    const auto like =
        std::ranges::find(objects, m_object ? m_object->GetIDSymbol() : QString(), &CDeviceObject::GetIDSymbol);
    // Has to be taken before ChangeObject, which resets the second entry to the sub-address of the
    // variable. It is put back only for an object of the same symbol, since for another it would
    // mean something else.
    const std::optional<int> subAddress =
        like != objects.end() && second.field ? std::optional(second.Value()) : std::nullopt;
    ChangeObject(like != objects.end() ? **like : *objects.front());
    if (subAddress)
        second.Show(second.field, *subAddress);
    // Raises a typed address that is too low: with a lowest address of 10, a 3 becomes 10 and a 12
    // stays. A chosen name is left alone.
    if (first.IsTyped() && first.Value() < lowestAddress)
        first.Show(first.field, lowestAddress);
}

void CRegisterDraft::ShowObject(const CDeviceObject* object, int address)
{
    m_object = object;
    first.Show(object->GetFirstField(), address);
    second.Show(object->GetSecondField(), m_variable.HasSubAddress() ? m_variable.subAddress.value : 0);
}

void CRegisterDraft::ShowStation()
{
    // A network port starts from the variable again, with at least 1. Another port with a virtual
    // station keeps the present text, unless that is 0 or no number, which toInt also turns into
    // 0.
    if (IsNetwork())
        network = QString::number(std::max(1, m_variable.network));
    else if (!CanEditNetwork())
        network = "0";
    else if (network.toInt() == 0)
        network = "1";

    int number = m_variable.GetStation();
    if (const CDeviceInfo* device = Device()) {
        // A variable from another port brings a station that means nothing among the local
        // registers, so the default replaces it even if it lies within the range. Otherwise, with
        // stations 1 to 31 and a default of 2, a 40 becomes 2 and a 7 stays. Without a device the
        // number is kept as it is.
        const bool foreign = m_link == kLocalLink && m_variable.linkIndex != kLocalLink;
        if (foreign || number == 0 || number < device->GetMinStationNo() || number > device->GetMaxStationNo())
            number = device->GetDefaultStationNo();
    }
    station = QString::number(number);
}
