#pragma once

#include <QSettings>
#include <QStringList>

/// What the editor remembers of its own appearance: the window layout, the toolbars' buttons, the visual style and the
/// recent files.
class CUserProfile
{
public:
    static constexpr int kRecentFileCount = 4;

    CUserProfile();

    QByteArray GetLayout() const { return m_settings.value("Layout").toByteArray(); }
    void SetLayout(const QByteArray& layout) { m_settings.setValue("Layout", layout); }

    /// The order of the toolbars' buttons, as the user arranged them.
    QStringList GetToolButtons() const { return m_settings.value("ToolButtons").toStringList(); }
    void SetToolButtons(const QStringList& order) { m_settings.setValue("ToolButtons", order); }

    int GetApplicationLook(int fallback) const { return m_settings.value("ApplicationLook", fallback).toInt(); }
    void SetApplicationLook(int look) { m_settings.setValue("ApplicationLook", look); }

    /// The newest first.
    QStringList GetRecentFiles() const { return m_settings.value("RecentFiles").toStringList(); }
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);

    /// Reaches the disk at once, for an editor that starts before this one has ended.
    void Clear();

private:
    QSettings m_settings;
};
