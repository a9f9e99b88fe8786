/*
 * Keeps an area of bytes behind one mutex and records which parts its writes alter. SetBit and
 * Write compare first, then note a change in two separate ways: in a list of blocks, which
 * TakeChanges empties, and in levels of stamps, which WriteStamp and WrittenSince search without
 * altering them. Allocate and Attach take no lock and lay the stamps out anew, so they come before
 * other threads use the area; TrackChanges comes after them, as it sizes its flags from the
 * memory.
 */
#include "HmiExecute/core/Register.h"

#include <algorithm>
#include <cstring>

namespace kestrum {

void CRegister::Allocate(size_t elements)
{
    // Rounds up to whole bytes: 10 elements of one bit take (10 + 7) / 8 = 2 bytes.
    m_owned.assign((elements * m_elementBits + 7) / 8, 0);
    m_bytes = m_owned;
    ResetStamps();
}

void CRegister::Attach(std::span<uint8_t> memory)
{
    m_owned.clear();
    m_bytes = memory;
    ResetStamps();
}

// Adds levels until the top one has at most 64 entries: 1 MiB has 16384 stretches, then 256
// entries, then 4. Even an empty area gets its lowest level, so m_stamps[0] can be used.
void CRegister::ResetStamps()
{
    m_stamps.clear();
    auto entries = static_cast<int64_t>((m_bytes.size() + kStampedBytes - 1) / kStampedBytes);
    m_stamps.emplace_back(static_cast<size_t>(entries), 0);
    while (entries > kStampFanOut) {
        entries = (entries + kStampFanOut - 1) / kStampFanOut;
        m_stamps.emplace_back(static_cast<size_t>(entries), 0);
    }
}

void CRegister::TrackChanges(size_t blockBytes)
{
    const std::lock_guard lock(m_mutex);
    m_blockBytes = blockBytes;
    m_isChanged.assign((m_bytes.size() + blockBytes - 1) / blockBytes, false);
    m_changedBlocks.clear();
}

CRegister::Changes CRegister::TakeChanges()
{
    const std::lock_guard lock(m_mutex);
    // Blocks are listed in the order they were first written, and runs are found by comparing
    // neighbours. With blocks of 64 bytes, 5, 2, 3 become a run of 128 bytes at 128 and one of 64
    // at 320.
    std::ranges::sort(m_changedBlocks);
    Changes changes;
    for (size_t next = 0; next < m_changedBlocks.size();) {
        size_t end = next + 1;
        while (end < m_changedBlocks.size() && m_changedBlocks[end] == m_changedBlocks[end - 1] + 1)
            ++end;
        const size_t first = m_changedBlocks[next] * m_blockBytes;
        // The last block of the area may be shorter than the others.
        const size_t last = std::min(m_bytes.size(), (m_changedBlocks[end - 1] + 1) * m_blockBytes);
        changes.emplace(first, std::vector<uint8_t>(m_bytes.begin() + first, m_bytes.begin() + last));
        next = end;
    }
    for (const size_t block : m_changedBlocks)
        m_isChanged[block] = false;
    m_changedBlocks.clear();
    return changes;
}

void CRegister::NoteChange(const uint8_t* first, size_t length)
{
    const auto offset = static_cast<size_t>(first - m_bytes.data());
    // The length must be at least 1, or the last block would be worked out from the byte before
    // the run. Find refuses empty runs for that reason too.
    for (size_t block = offset / m_blockBytes; block <= (offset + length - 1) / m_blockBytes; ++block) {
        if (!m_isChanged[block]) {
            m_isChanged[block] = true;
            m_changedBlocks.push_back(block);
        }
    }
}

// The caller holds the mutex. The same stamp goes to every level, so an entry is never older than
// those below it: 100 bytes at 4090 mark stretches 63 to 65, and entries 0 and 1 above them.
void CRegister::Stamp(size_t offset, size_t length)
{
    ++m_writes;
    auto from = static_cast<int64_t>(offset / kStampedBytes);
    auto to = static_cast<int64_t>((offset + length - 1) / kStampedBytes);
    for (std::vector<uint64_t>& level : m_stamps) {
        for (int64_t entry = from; entry <= to; ++entry)
            level[static_cast<size_t>(entry)] = m_writes;
        from /= kStampFanOut;
        to /= kStampFanOut;
    }
}

// The end is exclusive, and elements outside the area are clamped to its bounds. Words 30 to 33
// are bytes 60 to 67, which gives {0, 2}.
std::pair<int64_t, int64_t> CRegister::Stretches(int64_t index, int64_t elements) const
{
    const auto byteAt = [this](int64_t element) {
        return std::clamp<int64_t>(element, 0, std::ssize(m_bytes) * 8 / m_elementBits) * m_elementBits / 8;
    };
    constexpr auto kStretch = static_cast<int64_t>(kStampedBytes);
    return {byteAt(index) / kStretch, (byteAt(index + std::max<int64_t>(elements, 0)) + kStretch - 1) / kStretch};
}

uint64_t CRegister::LastStamp(size_t level, int64_t from, int64_t to) const
{
    const std::vector<uint64_t>& stamps = m_stamps[level];
    uint64_t stamp = 0;
    // The whole entries of the level above stand for those between the first and the last of them.
    if (level + 1 < m_stamps.size() && to - from > 2 * kStampFanOut) {
        const int64_t above = (from + kStampFanOut - 1) / kStampFanOut;
        const int64_t aboveEnd = to / kStampFanOut;
        for (int64_t entry = from; entry < above * kStampFanOut; ++entry)
            stamp = std::max(stamp, stamps[static_cast<size_t>(entry)]);
        stamp = std::max(stamp, LastStamp(level + 1, above, aboveEnd));
        from = aboveEnd * kStampFanOut;
    }
    for (int64_t entry = from; entry < to; ++entry)
        stamp = std::max(stamp, stamps[static_cast<size_t>(entry)]);
    return stamp;
}

void CRegister::StampedAfter(uint64_t stamp, int64_t from, int64_t to, std::vector<int64_t>& written) const
{
    const std::vector<uint64_t>& stretches = m_stamps[0];
    for (int64_t stretch = from; stretch < to;) {
        // A whole entry of the level above tells whether any of its stretches has been written since.
        if (m_stamps.size() > 1 && stretch % kStampFanOut == 0 && stretch + kStampFanOut <= to
            && m_stamps[1][static_cast<size_t>(stretch / kStampFanOut)] <= stamp) {
            stretch += kStampFanOut;
            continue;
        }
        if (stretches[static_cast<size_t>(stretch)] > stamp)
            written.push_back(stretch);
        ++stretch;
    }
}

uint64_t CRegister::WriteStamp(int64_t index, int64_t elements) const
{
    const std::lock_guard lock(m_mutex);
    const auto [from, to] = Stretches(index, elements);
    return LastStamp(0, from, to);
}

uint64_t CRegister::WrittenSince(uint64_t stamp, int64_t index, int64_t elements,
                                 const std::function<void(int64_t, int64_t)>& changed) const
{
    std::vector<int64_t> written;
    uint64_t now = 0;
    {
        // The stamp and the list are taken under one lock, so they agree. The calls come after it
        // is released, as `changed` may read this register and the mutex can't be locked twice by
        // one thread.
        const std::lock_guard lock(m_mutex);
        const auto [from, to] = Stretches(index, elements);
        now = LastStamp(0, from, to);
        if (now > stamp)
            StampedAfter(stamp, from, to, written);
    }
    const int64_t elementsPerStretch = static_cast<int64_t>(kStampedBytes) * 8 / m_elementBits;
    // Whole stretches are reported, so the first may begin before `index` and the last may end
    // after the run. In a word area, stretch 2 is given as element 64 and count 32.
    for (const int64_t stretch : written)
        changed(stretch * elementsPerStretch, elementsPerStretch);
    return now;
}

uint8_t* CRegister::Find(int64_t index, size_t length) const
{
    if (index < 0)
        return nullptr;
    // Word 3 starts at byte 6, and bit 13 at byte 1.
    const auto offset = static_cast<size_t>(index) * m_elementBits / 8;
    return length > 0 && offset + length <= m_bytes.size() ? m_bytes.data() + offset : nullptr;
}

bool CRegister::GetBit(int64_t bit) const
{
    const std::lock_guard lock(m_mutex);
    return bit >= 0 && bit / 8 < std::ssize(m_bytes) && (m_bytes[bit / 8] >> bit % 8 & 1) != 0;
}

void CRegister::SetBit(int64_t bit, bool on)
{
    const std::lock_guard lock(m_mutex);
    if (bit < 0 || bit / 8 >= std::ssize(m_bytes))
        return;
    const auto mask = static_cast<uint8_t>(1 << bit % 8);
    uint8_t& byte = m_bytes[bit / 8];
    const auto changed = static_cast<uint8_t>(on ? byte | mask : byte & ~mask);
    // Setting a bit to what it already is leaves no stamp and no changed block.
    if (changed != byte) {
        if (m_blockBytes > 0)
            NoteChange(&byte, 1);
        Stamp(bit / 8, 1);
    }
    byte = changed;
}

uint16_t CRegister::GetWord(int64_t index) const
{
    uint16_t value = 0;
    // A failed read leaves the 0 in place, which is what an index outside the area gives.
    Read(index, {reinterpret_cast<uint8_t*>(&value), sizeof value});
    return value;
}

void CRegister::SetWord(int64_t index, uint16_t value)
{
    Write(index, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

uint32_t CRegister::GetDWord(int64_t index) const
{
    uint32_t value = 0;
    Read(index, {reinterpret_cast<uint8_t*>(&value), sizeof value});
    return value;
}

void CRegister::SetDWord(int64_t index, uint32_t value)
{
    Write(index, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

bool CRegister::Read(int64_t index, std::span<uint8_t> bytes) const
{
    const std::lock_guard lock(m_mutex);
    const uint8_t* source = Find(index, bytes.size());
    if (source)
        std::memcpy(bytes.data(), source, bytes.size());
    return source != nullptr;
}

bool CRegister::Write(int64_t index, std::span<const uint8_t> bytes)
{
    const std::lock_guard lock(m_mutex);
    uint8_t* target = Find(index, bytes.size());
    if (!target)
        return false;
    // Bytes that are the same count as written without a trace; if one differs, the whole run is
    // noted and stamped.
    if (std::memcmp(target, bytes.data(), bytes.size()) != 0) {
        if (m_blockBytes > 0)
            NoteChange(target, bytes.size());
        Stamp(static_cast<size_t>(target - m_bytes.data()), bytes.size());
        std::memcpy(target, bytes.data(), bytes.size());
    }
    return true;
}

} // namespace kestrum
