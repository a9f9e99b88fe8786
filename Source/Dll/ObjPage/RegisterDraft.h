#pragma once

#include "PlavEx/catalogue/RegisterAddress.h"

#include <QString>

#include <functional>
#include <vector>

class CComInfo;
class CComList;
class CDeviceField;
class CDeviceInfo;
class CDeviceObject;
class CUnitActVar;

/// One part of an address as it stands on the page: a typed number, or the index of a name.
struct AddressEntry
{
    /// A null field is an address part that the object doesn't have.
    void Show(const CDeviceField* shownField, int value);
    /// 0 for a text that is no number in the field's base.
    int Value() const;
    bool IsTyped() const;
    bool IsChosen() const;

    const CDeviceField* field = nullptr;
    QString text;
    int choice = 0;
};

/// The register that is being chosen on an object page, and the rules by which one choice changes the others.
class CRegisterDraft
{
public:
    using ObjectFilter = std::function<bool(const CDeviceObject&)>;

    /// With `choosesPort`, a variable whose port isn't on offer moves to the local registers.
    CRegisterDraft(const CUnitActVar& variable, bool choosesPort, bool localOnly, ObjectFilter filter);

    /// The link indexes on offer.
    const std::vector<int>& Links() const { return m_links; }
    const CComInfo* PortOf(int link) const;
    int Link() const { return m_link; }
    const CDeviceInfo* Device() const { return DeviceOf(m_link); }
    ObjectKind Kind() const { return m_kind; }
    std::vector<const CDeviceObject*> Objects() const { return ObjectsOf(m_link, m_kind); }
    /// Null if the device has no object of this kind.
    const CDeviceObject* Object() const { return m_object; }

    /// A port or kind that would leave no object to choose is ignored.
    void ChangeLink(int link);
    void ChangeKind(ObjectKind kind);
    void ChangeObject(const CDeviceObject& object);

    bool IsNetwork() const;
    /// The net id of a network port, the virtual station of another.
    bool CanEditNetwork() const;
    bool CanEditStation() const;

    QString network;
    QString station;
    AddressEntry first;
    AddressEntry second;
    DataType dataType;

private:
    const CDeviceInfo* DeviceOf(int link) const;
    std::vector<const CDeviceObject*> ObjectsOf(int link, ObjectKind kind) const;
    void ChooseLikePresent(int lowestAddress);
    void ShowObject(const CDeviceObject* object, int address);
    void ShowStation();

    const CUnitActVar& m_variable;
    const CComList& m_ports;
    ObjectFilter m_filter;
    std::vector<int> m_links;
    int m_link;
    ObjectKind m_kind;
    const CDeviceObject* m_object = nullptr;
};
