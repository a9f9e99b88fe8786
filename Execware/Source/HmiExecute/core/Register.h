#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace kestrum {

/// One internal register area. Any thread may use it. What lies outside the area reads as 0 and isn't written.
///
/// An index counts the area's own elements: bits in PSB (where a word starts at the byte that holds the bit), words
/// in PSW and PFW.
class CRegister
{
public:
    static constexpr int kBitArea = 1;
    static constexpr int kWordArea = 16;

    explicit CRegister(int elementBits) : m_elementBits(elementBits) {}

    /// Gives the area that many elements of zeroed memory.
    void Allocate(size_t elements);

    /// Lets the area live in memory that outlasts it.
    void Attach(std::span<uint8_t> memory);

    size_t ByteCount() const { return m_bytes.size(); }

    /// Runs of bytes by their offset in the area.
    using Changes = std::map<size_t, std::vector<uint8_t>>;

    /// From now on, each write that changes a byte notes the block of that many bytes that holds it.
    void TrackChanges(size_t blockBytes);
    /// The blocks that changed since the last call, as they are now, adjacent ones in one run.
    Changes TakeChanges();

    /// Bits are counted from the start of the area, whatever its elements are.
    bool GetBit(int64_t bit) const;
    void SetBit(int64_t bit, bool on);

    uint16_t GetWord(int64_t index) const;
    void SetWord(int64_t index, uint16_t value);

    /// Two words, the low one first.
    uint32_t GetDWord(int64_t index) const;
    void SetDWord(int64_t index, uint32_t value);

    /// A run of bytes from the element on. Nothing is copied when the run doesn't fit.
    bool Read(int64_t index, std::span<uint8_t> bytes) const;
    bool Write(int64_t index, std::span<const uint8_t> bytes);

    /// Grows with every write that changes a byte: the stamp of the last such write to a run of elements, 0 before
    /// the first. A run whose stamp is as it was holds what it held.
    uint64_t WriteStamp(int64_t index, int64_t elements) const;

    /// Calls `changed` with the first element and the element count of each stretch of the run that has been written
    /// since `stamp`, in order, and gives the run's stamp now.
    uint64_t WrittenSince(uint64_t stamp, int64_t index, int64_t elements,
                          const std::function<void(int64_t, int64_t)>& changed) const;

private:
    /// The writes are stamped on stretches of this many bytes.
    static constexpr size_t kStampedBytes = 64;
    /// Each level of stamps above the stretches' holds the last stamp of every this many of the level below, so that
    /// the stamp of a long run, or what has been written in it, is found from a few of them.
    static constexpr int64_t kStampFanOut = 64;

    void ResetStamps();
    void Stamp(size_t offset, size_t length);
    /// The stretches of a run of elements.
    std::pair<int64_t, int64_t> Stretches(int64_t index, int64_t elements) const;
    /// The last stamp of the entries from `from` to `to` of a level.
    uint64_t LastStamp(size_t level, int64_t from, int64_t to) const;
    /// Adds the stretches from `from` to `to` that have been stamped after `stamp` to `written`, in order.
    void StampedAfter(uint64_t stamp, int64_t from, int64_t to, std::vector<int64_t>& written) const;

    uint8_t* Find(int64_t index, size_t length) const;
    void NoteChange(const uint8_t* first, size_t length);

    const int m_elementBits;
    std::vector<uint8_t> m_owned;
    std::span<uint8_t> m_bytes;
    size_t m_blockBytes = 0; ///< 0: changes aren't tracked.
    std::vector<bool> m_isChanged;
    std::vector<size_t> m_changedBlocks;
    /// The stamps of the stretches, then of each level above them.
    std::vector<std::vector<uint64_t>> m_stamps;
    uint64_t m_writes = 0;
    mutable std::mutex m_mutex;
};

/// The three areas, by their code in project data.
enum class Area : uint8_t { Psb, Psw, Pfw };

struct Registers
{
    CRegister psb{CRegister::kBitArea};
    CRegister psw{CRegister::kWordArea};
    CRegister pfw{CRegister::kWordArea};
};

} // namespace kestrum
