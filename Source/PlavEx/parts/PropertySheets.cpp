/*
 * Finds the property sheet of a part, and the address space of its variables, either in a plug-in
 * that the catalogue names for the part's kind or in the model itself. ShowProperty asks the
 * plug-in first for certain classes and then falls back to the builder that RegisterSheet stored
 * for the class. An export that isn't found comes back as null, which the callers take as having
 * no plug-in.
 */
#include "PlavEx/parts/PropertySheets.h"

#include "Platform/Module.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/UnitActVar.h"

#include <map>

namespace {

std::map<TypeId, SheetBuilder>& SheetBuilders()
{
    // A local static exists as soon as it is asked for, so sheets can be registered during static
    // initialisation.
    static std::map<TypeId, SheetBuilder> builders;
    return builders;
}

/// Parts of the other classes show their own sheet whatever their kind.
bool AsksPluginFirst(TypeId id)
{
    using enum TypeId;
    constexpr std::array kClasses{ActCall,      ActIOExport, ActIOImport, ActLcd,    ActLight,  Alarm,      AlterIf,
                                  AlterSwitch,  CameraPic,   Group,       Horselamp, Key,       MarcoDCMap, Nop,
                                  PathProgress, QRCode,      Text,        TextDDW,   TimeChart, Trend,      XyCurveEx};
    return std::ranges::find(kClasses, id) != kClasses.end();
}

template <class Function>
Function* FindPluginExport(const CUnit& part, const QString& name)
{
    const QString path = part.HasKind() ? GetPropertyDllName(part.GetKind()) : QString();
    return path.isEmpty() ? nullptr : CModule(path).Find<Function>(name);
}

} // namespace

void RegisterSheet(TypeId id, SheetBuilder builder)
{
    if (builder)
        SheetBuilders()[id] = std::move(builder);
    else
        SheetBuilders().erase(id);
}

bool HasSheet(TypeId id)
{
    return SheetBuilders().contains(id);
}

QString GetPropertyDllName(PartKind kind)
{
    QString name = CProfile(CPanel::GetSoftwareIniPath()).String("TempDLL", QString("DLLName%1").arg(int(kind)));
    if (name.isEmpty())
        return {};
    // The value begins with the separator that joins it to the program folder.
    while (name.startsWith('\\') || name.startsWith('/'))
        name.remove(0, 1);
    // The value carries no extension: "/Abc" becomes Abc.dll in the program folder.
    return ProgramPath(name + ".dll");
}

bool ShowPluginProperty(CUnit& part, QWidget* parent)
{
    // The names have the 32-bit stdcall decoration, where the number is the size of the arguments
    // in bytes: 8 for two pointers, 4 for one.
    auto* show = FindPluginExport<ShowPropertyExport>(part, "_OnShowProperty@8");
    if (show)
        show(&part, parent);
    // Tells only that a plug-in was found, since the export returns nothing about what the user
    // did.
    return show != nullptr;
}

void RefitPluginVariables(CUnit& part)
{
    if (auto* refit = FindPluginExport<RefitVariablesExport>(part, "_RefitVariables@4"))
        refit(&part);
}

bool CUnit::ShowProperty(QWidget* parent)
{
    if (AsksPluginFirst(GetTypeId()) && ShowPluginProperty(*this, parent))
        return true;
    const auto found = SheetBuilders().find(GetTypeId());
    return found != SheetBuilders().end() && found->second(*this, parent);
}

int CUnit::GetVarSpace()
{
    if (!HasKind())
        return 0;
    if (auto* ask = FindPluginExport<GetVarSpaceExport>(*this, "_GetVarSpace@4")) {
        // A plug-in that answers 0 has no opinion, and the part's first variable decides.
        if (const int space = ask(this))
            return space;
    }
    std::vector<CUnitActVar*> variables;
    CollectVariables(variables);
    return variables.empty() ? 0 : variables.front()->GetAddressSpan();
}
