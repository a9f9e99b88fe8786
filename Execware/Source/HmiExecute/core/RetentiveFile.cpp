#include "HmiExecute/core/RetentiveFile.h"

#include "HmiExecute/core/ByteReader.h"
#include "Platform/SafeSave.h"

#include <QCoreApplication>

#include <sys/mman.h>

namespace kestrum {

static QByteArray StartContent(size_t size, const std::vector<CRunData::PfwRange>& ranges)
{
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (const CRunData::PfwRange& range : ranges) {
        const size_t offset = range.first * sizeof(uint16_t);
        if (offset < size)
            memcpy(bytes.data() + offset, range.values.data(), std::min(range.values.size(), size - offset));
    }
    return bytes;
}

CRetentiveFile::CRetentiveFile(const QString& dataFolder, size_t words,
                               const std::vector<CRunData::PfwRange>& startValues)
    : m_file(dataFolder + "/PFW.dat")
{
    const auto fail = [this](const QString& why) {
        throw CLoadError(QCoreApplication::translate("Kestrum", "The retentive registers can't be kept in %1: %2")
                             .arg(m_file.fileName(), why));
    };

    const auto size = static_cast<qint64>(words * sizeof(uint16_t));
    m_isFresh = m_file.size() == 0;
    if (m_file.size() < size) {
        // The file is written whole before it is mapped: a kill now mustn't leave half of the start values behind.
        QString error;
        const auto retained = m_isFresh ? QByteArray() : ReadWholeFile(m_file.fileName(), &error);
        if (!retained
            || !SafeSave(m_file.fileName(), *retained + StartContent(size, startValues).mid(retained->size()), &error))
            fail(error);
        // It holds the operators' passwords.
        m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    uint8_t* memory = m_file.open(QIODevice::ReadWrite) ? m_file.map(0, size) : nullptr;
    if (!memory)
        fail(m_file.errorString());
    m_memory = {memory, static_cast<size_t>(size)};
}

void CRetentiveFile::Flush() const
{
    msync(m_memory.data(), m_memory.size(), MS_SYNC);
}

} // namespace kestrum
