/*
 * Describes a device, or the panel itself, from an ini file, and fits register variables to it.
 * Both constructors and loading go through ReadDescription, which fills the objects and station
 * limits that the lookups then use. FitVariable settles object, data type and address first, then
 * network and station, while ParseAddress turns typed text into an object type and an address.
 */
#include "PlavEx/transfer/DeviceInfo.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/transfer/FramePlanner.h"

#include <QRegularExpression>

CDeviceInfo::CDeviceInfo(CHstyRoot* owner, const QString& name) : CHstyRes(owner), m_name(name)
{
    ReadDescription(GetDeviceIniPath(name));
}

CDeviceInfo::CDeviceInfo(CHstyRoot* owner, const CPanel& panel)
    : CHstyRes(owner), m_name(panel.GetModelName()), m_isPanel(true)
{
    ReadDescription(panel.GetModelIniPath());
    const MemorySizes sizes = panel.GetMemorySizes();
    // Sizes are counts and addresses start at 0, so 1024 registers end at 1023. This has to follow
    // ReadDescription, which replaces the objects and with them their limits.
    ApplyToObjectsOfType(kObjectPsb, sizes.psbSize - 1);
    ApplyToObjectsOfType(kObjectPsw, sizes.pswVisible - 1);
    ApplyToObjectsOfType(kObjectPfw, sizes.pfwNumber - 1);
}

CDeviceInfo::~CDeviceInfo() = default;

void CDeviceInfo::ReadDescription(const QString& iniPath)
{
    m_iniPath = iniPath;
    m_objects = CDeviceObject::ReadAll(CProfile(iniPath));
    m_defaultStation = ReadStationKey("DeviceDefaultStationNo");
    m_minStation = ReadStationKey("DeviceMinStationNo");
    m_maxStation = ReadStationKey("DeviceMaxStationNo");
    m_supportsPexo = ReadStationKey("DeviceSupportPexo") != 0;
    // Drops the planner of the former description, so that the next LoadPlanningDll takes the new
    // path.
    m_planner.reset();
}

int CDeviceInfo::ReadStationKey(const char* key) const
{
    return CProfile(m_iniPath).Int("StationNo", key);
}

bool CDeviceInfo::SupportsOnline() const
{
    return m_isPanel || CProfile(m_iniPath).Int("Device", "SupportOnline") != 0;
}

std::vector<const CDeviceObject*> CDeviceInfo::GetObjects(ObjectKind kind) const
{
    // The pointers lead into m_objects and hold only until ReadDescription replaces it.
    std::vector<const CDeviceObject*> objects;
    for (const CDeviceObject& object : m_objects)
        if (object.GetKind() == kind)
            objects.push_back(&object);
    return objects;
}

const CDeviceObject* CDeviceInfo::FindObject(ObjectKind kind, int objectType) const
{
    for (const CDeviceObject& object : m_objects)
        if (object.GetKind() == kind && object.GetTypeNo() == objectType)
            return &object;
    return nullptr;
}

void CDeviceInfo::ApplyToObjectsOfType(int objectType, int highestAddress)
{
    for (CDeviceObject& object : m_objects)
        if (object.GetTypeNo() == objectType)
            object.SetHighestAddress(highestAddress);
}

bool CDeviceInfo::IsSystemRegister(const RegisterAddress& variable, const CDeviceObject& object) const
{
    if (!m_isPanel || !object.GetFirstField())
        return false;
    // The panel's string object counts as a whole; in its other objects, the addresses below
    // kFirstUserRegister and those above the first field's range do.
    return object.GetTypeNo() == kObjectString || (variable.address >= 0 && variable.address < kFirstUserRegister)
           || variable.address > object.GetFirstField()->GetRange().high;
}

bool CDeviceInfo::FitVariable(RegisterAddress& variable, FitFlags flags) const
{
    const std::vector<const CDeviceObject*> objects = GetObjects(variable.kind);
    if (objects.empty())
        return false;

    const auto accepts = [&](const CDeviceObject* object) { return object && object->Accepts(variable.dataType); };
    const CDeviceObject* object = FindObject(variable.kind, variable.objectType);
    // A system register whose object takes the data type keeps its object and address; only
    // network and station are checked for it.
    if (!accepts(object) || !IsSystemRegister(variable, *object)) {
        if (!accepts(object) || HasFlag(flags, FitFlags::ResetObject)) {
            const auto found = std::ranges::find_if(objects, accepts);
            // With no object that takes the data type, the first of the kind is used, and the data
            // type gives way below.
            object = found == objects.end() ? objects.front() : *found;
        }
        if (const std::vector<DataType> types = object->GetDataTypes(); !accepts(object) && !types.empty())
            variable.dataType = types.front();
        variable.objectType = object->GetTypeNo();
        object->FitAddress(variable, flags);
    }

    const bool reset = HasFlag(flags, FitFlags::ResetStation);
    // A device without network numbers gets 0; with them, a reset sets 1, and otherwise the
    // present number is kept.
    if (reset || !m_supportsPexo)
        variable.network = m_supportsPexo ? 1 : 0;
    if (reset || variable.station < m_minStation || variable.station > m_maxStation)
        variable.station = m_defaultStation;
    return true;
}

std::optional<CDeviceInfo::ParsedAddress> CDeviceInfo::ParseAddress(const QString& text, ObjectKind kind) const
{
    // Nine digits at most fit an int without overflow. "D[ 100 ]" gives the symbol D and address
    // 100; text after the bracket is ignored.
    static const QRegularExpression form(R"(^([^\[]*)\[\s*(\d{1,9})\s*\])");
    const QRegularExpressionMatch match = form.match(text);
    for (const CDeviceObject* object : GetObjects(kind))
        if (match.hasMatch() && object->GetIDSymbol().compare(match.captured(1), Qt::CaseInsensitive) == 0)
            return ParsedAddress{object->GetTypeNo(), match.captured(2).toInt()};
    return std::nullopt;
}

const CFramePlanner* CDeviceInfo::LoadPlanningDll() const
{
    if (!m_planner)
        m_planner = CFramePlanner::Load(m_iniPath);
    return m_planner->get();
}

bool CDeviceInfo::Serialize(CTArchive& ar)
{
    // Only the name is stored; the rest is read anew from the device's ini file on loading.
    ar.Fields(m_name);
    if (ar.IsLoading())
        ReadDescription(GetDeviceIniPath(m_name));
    return true;
}
