#include "PlavEx/shell/UserProfile.h"

#include "Dll/PlavExLib/Environment.h"

#include <QFileInfo>

CUserProfile::CUserProfile() : m_settings("Velmo Plavenor 2012", CEnvironment::Instance().GetCustomSoftName()) {}

void CUserProfile::AddRecentFile(const QString& path)
{
    QStringList files = QStringList{QFileInfo(path).absoluteFilePath()} + GetRecentFiles();
    files.removeDuplicates();
    m_settings.setValue("RecentFiles", files.mid(0, kRecentFileCount));
}

void CUserProfile::RemoveRecentFile(const QString& path)
{
    QStringList files = GetRecentFiles();
    files.removeAll(path);
    m_settings.setValue("RecentFiles", files);
}

void CUserProfile::Clear()
{
    m_settings.clear();
    m_settings.sync();
}
