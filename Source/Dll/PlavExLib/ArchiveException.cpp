#include "Dll/PlavExLib/ArchiveException.h"

CArchiveException::CArchiveException(Cause cause, QString archiveName)
    : m_cause(cause), m_archiveName(std::move(archiveName))
{}

QString CArchiveException::GetErrorMessage(const QString& fallbackName) const
{
    QString name = m_archiveName.isEmpty() ? fallbackName : m_archiveName;
    if (name.isEmpty())
        name = tr("an unnamed file");

    switch (m_cause) {
    case Cause::None: return name;
    case Cause::ReadOnly: return tr("%1 is open for reading and cannot be written.").arg(name);
    case Cause::WriteOnly: return tr("%1 is open for writing and cannot be read.").arg(name);
    case Cause::EndOfFile: return tr("The data of %1 ends too early.").arg(name);
    case Cause::BadFormat: return tr("The data of %1 has an unexpected format.").arg(name);
    case Cause::Generic: break;
    }
    return tr("An error occurred while accessing %1.").arg(name);
}
