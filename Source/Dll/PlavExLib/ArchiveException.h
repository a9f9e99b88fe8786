#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>

/// Raised when an archive is misused, or when the data that it reads is short or makes no sense.
class CArchiveException : public std::exception
{
    Q_DECLARE_TR_FUNCTIONS(CArchiveException)

public:
    enum class Cause { None = 0, Generic = 1, ReadOnly = 2, EndOfFile = 3, WriteOnly = 4, BadFormat = 5 };

    explicit CArchiveException(Cause cause, QString archiveName = {});

    Cause GetCause() const { return m_cause; }
    /// The sentence for the user. `fallbackName` says what was being read when the error names no archive.
    QString GetErrorMessage(const QString& fallbackName = {}) const;
    const char* what() const noexcept override { return "archive error"; }

private:
    Cause m_cause;
    QString m_archiveName;
};
