#pragma once

#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/tree/HstyRes.h"

#include <memory>

class CFramePlanner;
class CPanel;

/// A device of the catalogue, or the panel's own registers: which areas it has and how its stations are numbered.
/// Only its name is stored; the rest is read from the catalogue when the name is set.
class CDeviceInfo : public CHstyRes
{
public:
    struct ParsedAddress
    {
        uint8_t objectType;
        int address;
    };

    explicit CDeviceInfo(CHstyRoot* owner, const QString& name = {});
    /// The panel's own device.
    CDeviceInfo(CHstyRoot* owner, const CPanel& panel);
    ~CDeviceInfo() override;

    /// The name of its file in the catalogue.
    const QString& GetName() const { return m_name; }
    const QString& GetIniPath() const { return m_iniPath; }
    bool SupportsOnline() const;
    /// False for a device that has nothing to choose from, such as one that the catalogue lacks.
    bool OffersRegisters() const { return !m_objects.empty(); }

    bool HasStationNo() const { return ReadStationKey("DeviceWithStationNo") != 0; }
    int GetDefaultStationNo() const { return m_defaultStation; }
    int GetMinStationNo() const { return m_minStation; }
    int GetMaxStationNo() const { return m_maxStation; }
    /// Whether it is addressed by network numbers too.
    bool SupportsPexo() const { return m_supportsPexo; }

    const std::vector<CDeviceObject>& GetObjects() const { return m_objects; }
    /// In the order in which they are offered.
    std::vector<const CDeviceObject*> GetObjects(ObjectKind kind) const;
    const CDeviceObject* FindObject(ObjectKind kind, int objectType) const;
    /// Sets the highest address of every object of that type.
    void ApplyToObjectsOfType(int objectType, int highestAddress);

    /// Makes the variable one that this device has; false, and no change, when it has no object of that kind. The
    /// panel's system registers lie outside the ranges that are offered, and are left as they are.
    bool FitVariable(RegisterAddress& variable, FitFlags flags) const;
    /// Reads a text such as "PSB[300]".
    std::optional<ParsedAddress> ParseAddress(const QString& text, ObjectKind kind) const;

    /// Loaded on first use; null when the device names none, or it can't be loaded.
    const CFramePlanner* LoadPlanningDll() const;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CDeviceInfo>(owner); }
    QString GetTypeName() const override { return QStringLiteral("DeviceInfo"); }
    bool Serialize(CTArchive& ar) override;

private:
    void ReadDescription(const QString& iniPath);
    int ReadStationKey(const char* key) const;
    bool IsSystemRegister(const RegisterAddress& variable, const CDeviceObject& object) const;

    QString m_name;
    QString m_iniPath;
    bool m_isPanel = false;
    std::vector<CDeviceObject> m_objects;
    int m_defaultStation = 0;
    int m_minStation = 0;
    int m_maxStation = 0;
    bool m_supportsPexo = false;
    mutable std::optional<std::unique_ptr<CFramePlanner>> m_planner;
};
