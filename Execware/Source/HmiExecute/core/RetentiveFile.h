#pragma once

#include "HmiExecute/core/RunData.h"

#include <QFile>

namespace kestrum {

/// PFW.dat, mapped into memory, so that what is written survives even when the process is killed.
class CRetentiveFile
{
public:
    /// What the file lacks, which is everything when there is none, takes the start values. Throws CLoadError.
    CRetentiveFile(const QString& dataFolder, size_t words, const std::vector<CRunData::PfwRange>& startValues);

    std::span<uint8_t> Memory() const { return m_memory; }

    /// The words hold their start values: nothing was retained.
    bool IsFresh() const { return m_isFresh; }

    /// Waits until the content is on the disk.
    void Flush() const;

private:
    QFile m_file;
    std::span<uint8_t> m_memory;
    bool m_isFresh = false;
};

} // namespace kestrum
