#pragma once

#include <QByteArray>

#include <cstdint>

/// The container format of the project file, held in memory: a header region, then groups of 1 KB blocks. The first
/// slot of each group is the table that links its blocks into chains.
class CBlockFile
{
public:
    static constexpr qsizetype kHeaderBytes = 0x10000;
    static constexpr qsizetype kBlockBytes = 1024;
    static constexpr uint32_t kGroupSlots = 256;
    static constexpr qsizetype kGroupBytes = kGroupSlots * kBlockBytes;
    static constexpr uint32_t kCatalogBlock = 1;
    static constexpr uint32_t kFirstNodeBlock = 2;

    /// A file without blocks.
    CBlockFile() : m_bytes(kHeaderBytes, 0) {}
    explicit CBlockFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    const QByteArray& GetBytes() const { return m_bytes; }
    void WriteHeader(QByteArrayView header);

    static bool IsValidBlockIndex(uint32_t block) { return block >= 1 && block <= kLastValidBlock; }
    /// The first free block at or after `start`; it may lie in a group that the file doesn't have yet.
    uint32_t FindFreeBlock(uint32_t start);
    /// Replaces the chain at `start`. Without data, the old chain stays.
    void WriteChain(uint32_t start, QByteArrayView data);
    void FreeChain(uint32_t start);
    /// Up to `length` bytes of a chain: fewer when it ends, leaves the file or runs into itself.
    QByteArray ReadChain(uint32_t start, qint64 length) const;

private:
    static constexpr uint32_t kLastValidBlock = 0xFFFFF800;
    static constexpr uint32_t kLastInChain = 0xFFFFFFFD;
    static constexpr uint32_t kFree = 0xFFFFFFFE;

    static qsizetype OffsetOf(uint32_t block) { return kHeaderBytes + block * kBlockBytes; }
    static qsizetype LinkOffsetOf(uint32_t block);
    static bool IsLinkTable(uint32_t block) { return block % kGroupSlots == 0; }
    bool HasBlock(uint32_t block) const;
    uint32_t LinkOf(uint32_t block) const;
    void SetLink(uint32_t block, uint32_t link);
    void GrowTo(uint32_t block);

    QByteArray m_bytes;
    /// No node block below this one is free; without it, saving would search the whole file for every node.
    uint32_t m_searchFrom = kFirstNodeBlock;
};
