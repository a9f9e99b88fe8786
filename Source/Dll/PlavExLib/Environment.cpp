#include "Dll/PlavExLib/Environment.h"

#include "Platform/Folders.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"

CEnvironment& CEnvironment::Instance()
{
    static CEnvironment environment;
    return environment;
}

QString CEnvironment::GetExeDirPath() const
{
    return ProgramFolder();
}

QString CEnvironment::GetCustomIniPath() const
{
    return ProgramPath("custom.dat");
}

QStringList CEnvironment::LoadAllPanelSerial() const
{
    return NumberedNames("PlavEx", "serial");
}

QStringList CEnvironment::LoadAllPanelName(const QString& series) const
{
    return NumberedNames(series + "_option", series + "_panel");
}

QString CEnvironment::GetLanguage() const
{
    return CProfile(ProgramPath("Config.ini")).String("Config", "Language", "Chinese");
}

QString CEnvironment::GetCustomSoftName() const
{
    return CProfile(GetCustomIniPath()).String("option", "SoftwareName", "Plavenor 2008");
}

QStringList CEnvironment::NumberedNames(const QString& countSection, const QString& sectionPrefix) const
{
    constexpr int kMostNames = 1000;
    const CProfile custom(GetCustomIniPath());
    const int count = std::min(custom.Int(countSection, "number"), kMostNames);
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names.append(custom.String(sectionPrefix + QString::number(number), "filename"));
    return names;
}
