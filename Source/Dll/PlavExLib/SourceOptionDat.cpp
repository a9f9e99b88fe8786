#include "Dll/PlavExLib/SourceOptionDat.h"

#include "Platform/Folders.h"
#include "Platform/NumberText.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "Platform/SafeSave.h"
#include "Platform/Secrets.h"

#include <QDir>

#include <tuple>

namespace {

constexpr char kPasswordSection[] = "Option";
constexpr char kPasswordKey[] = "PlwPassword";

QString ProtectedNumber(std::uint32_t number)
{
    return ProtectSecret(QByteArray::number(number));
}

} // namespace

CSourceOptionDat::CSourceOptionDat() : m_path(GetPlavenorDataPath() + "/option.dat")
{
    // Older editors kept the settings beside the program. Without that file every setting has its default.
    if (!QFile::exists(m_path))
        std::ignore = SafeCopy(ProgramPath("Option.dat"), m_path);
}

CSourceOptionDat& CSourceOptionDat::Instance()
{
    static CSourceOptionDat options;
    return options;
}

QString CSourceOptionDat::GetPlavenorDataPath()
{
    return UserDataFolder();
}

bool CSourceOptionDat::CreateDir(const QString& path)
{
    return QDir().mkpath(path);
}

std::uint32_t CSourceOptionDat::GetPlwPassword() const
{
    // An older editor wrote the plain number. A protected text that isn't ours begins with no digit, and reads as 0.
    const QString text = ReadString(kPasswordSection, kPasswordKey);
    const std::optional<QByteArray> digits = UnprotectSecret(text);
    return digits ? digits->toUInt() : static_cast<std::uint32_t>(LeadingInteger(text));
}

bool CSourceOptionDat::SetPlwPassword(std::uint32_t password)
{
    const QString text = ProtectedNumber(password);
    return !text.isEmpty() && CProfile(m_path).SetString(kPasswordSection, kPasswordKey, text);
}

CSourceOptionDat::PanelChoice CSourceOptionDat::GetPanel() const
{
    return {ReadString("Panel", "SelectedSerial"), ReadString("Panel", "SelectedPanel")};
}

bool CSourceOptionDat::SetPanel(const QString& series, const QString& model)
{
    return WriteString("Panel", "SelectedSerial", series) && WriteString("Panel", "SelectedPanel", model);
}

CSourceOptionDat::DeviceChoice CSourceOptionDat::GetDevice() const
{
    return {ReadString("Device", "PlcSelectedItem"), ReadString("Device", "DownSelectedItem")};
}

bool CSourceOptionDat::SetDevice(const QString& device, const QString& downItem)
{
    return WriteString("Device", "PlcSelectedItem", device) && WriteString("Device", "DownSelectedItem", downItem);
}

int CSourceOptionDat::ReadInt(const QString& section, const QString& key, int fallback) const
{
    return CProfile(m_path).Int(section, key, fallback);
}

bool CSourceOptionDat::WriteInt(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

QString CSourceOptionDat::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    return CProfile(m_path).String(section, key, fallback);
}

bool CSourceOptionDat::WriteString(const QString& section, const QString& key, const QString& text)
{
    bool passwordIsPlain = false;
    ReadString(kPasswordSection, kPasswordKey).toLongLong(&passwordIsPlain);
    if (passwordIsPlain)
        SetPlwPassword(GetPlwPassword());
    return CProfile(m_path).SetString(section, key, text);
}
