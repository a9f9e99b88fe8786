#pragma once

#include <QByteArray>

#include <vector>

class CTArchive;

/// Blocks of bytes that were made for the image and are kept, so that the next image needn't make them again.
class CDownData
{
public:
    int GetCount() const { return int(m_blocks.size()); }
    qsizetype GetBlockSize(int index) const { return m_blocks.at(size_t(index)).size(); }

    /// Appends what was written to the archive as one block.
    void AddArchive(const CTArchive& source);
    /// Appends bytes as one block, after their count as a 32-bit number.
    void AddCounted(QByteArrayView bytes);
    /// Replaces a block, adding empty ones before it as needed. An empty archive changes nothing.
    void SetAtArchive(const CTArchive& source, int index);

    /// The bytes alone, without lengths.
    void WriteAll(CTArchive& ar) const;
    void WriteAt(CTArchive& ar, int index) const;

    void Serialize(CTArchive& ar);

private:
    std::vector<QByteArray> m_blocks;
};
