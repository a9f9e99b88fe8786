#pragma once

#include <QStringList>

#include <memory>

/// An ini file. Sections and keys are matched without regard to case, and the first of two equal ones counts. Values
/// keep their commas and backslashes; writing keeps the order, the comments and the encoding of the file. All profiles
/// of one path share one parsed copy, which is read again only when the file has changed. Thread-safe.
class CProfile
{
public:
    explicit CProfile(QString path = {}) : m_path(std::move(path)) {}

    const QString& Path() const { return m_path; }
    bool Exists() const;
    bool Has(const QString& section, const QString& key) const;

    /// Without the blanks and the pair of quotes around it; 260 characters at most.
    QString String(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// Decimal, or hexadecimal after "0x". A missing or empty value gives `fallback`, an unreadable one 0.
    int Int(const QString& section, const QString& key, int fallback = 0) const;
    /// The number of things that the file goes on to list, and so never more than it has lines.
    int Count(const QString& section, const QString& key, int fallback = 0) const;

    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    /// The lines of a section as they stand, those without "=" too, but no comments or empty lines.
    QStringList Lines(const QString& section) const;

    bool SetString(const QString& section, const QString& key, const QString& value) const;
    bool SetInt(const QString& section, const QString& key, int value) const;
    bool Remove(const QString& section, const QString& key) const;
    bool RemoveSection(const QString& section) const;

private:
    struct Content;

    std::shared_ptr<const Content> Read() const;
    bool Write(const Content& before, const QStringList& lines) const;

    QString m_path;
};
