#include "HmiExecute/core/Register.h"

#include <algorithm>
#include <cstring>

namespace kestrum {

void CRegister::Allocate(size_t elements)
{
    m_owned.assign((elements * m_elementBits + 7) / 8, 0);
    m_bytes = m_owned;
    m_stamps.assign((m_bytes.size() + kStampedBytes - 1) / kStampedBytes, 0);
}

void CRegister::Attach(std::span<uint8_t> memory)
{
    m_owned.clear();
    m_bytes = memory;
    m_stamps.assign((m_bytes.size() + kStampedBytes - 1) / kStampedBytes, 0);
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
    std::ranges::sort(m_changedBlocks);
    Changes changes;
    for (size_t next = 0; next < m_changedBlocks.size();) {
        size_t end = next + 1;
        while (end < m_changedBlocks.size() && m_changedBlocks[end] == m_changedBlocks[end - 1] + 1)
            ++end;
        const size_t first = m_changedBlocks[next] * m_blockBytes;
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
    for (size_t block = offset / m_blockBytes; block <= (offset + length - 1) / m_blockBytes; ++block) {
        if (!m_isChanged[block]) {
            m_isChanged[block] = true;
            m_changedBlocks.push_back(block);
        }
    }
}

void CRegister::Stamp(size_t offset, size_t length)
{
    ++m_writes;
    for (size_t stretch = offset / kStampedBytes; stretch <= (offset + length - 1) / kStampedBytes; ++stretch)
        m_stamps[stretch] = m_writes;
}

std::pair<int64_t, int64_t> CRegister::Stretches(int64_t index, int64_t elements) const
{
    const auto byteAt = [this](int64_t element) {
        return std::clamp<int64_t>(element, 0, std::ssize(m_bytes) * 8 / m_elementBits) * m_elementBits / 8;
    };
    constexpr auto kStretch = static_cast<int64_t>(kStampedBytes);
    return {byteAt(index) / kStretch, (byteAt(index + std::max<int64_t>(elements, 0)) + kStretch - 1) / kStretch};
}

uint64_t CRegister::WriteStamp(int64_t index, int64_t elements) const
{
    const std::lock_guard lock(m_mutex);
    const auto [from, to] = Stretches(index, elements);
    uint64_t stamp = 0;
    for (int64_t stretch = from; stretch < to; ++stretch)
        stamp = std::max(stamp, m_stamps[stretch]);
    return stamp;
}

uint64_t CRegister::WrittenSince(uint64_t stamp, int64_t index, int64_t elements,
                                 const std::function<void(int64_t, int64_t)>& changed) const
{
    std::vector<int64_t> written;
    uint64_t now = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto [from, to] = Stretches(index, elements);
        for (int64_t stretch = from; stretch < to; ++stretch) {
            now = std::max(now, m_stamps[stretch]);
            if (m_stamps[stretch] > stamp)
                written.push_back(stretch);
        }
    }
    const int64_t elementsPerStretch = static_cast<int64_t>(kStampedBytes) * 8 / m_elementBits;
    for (const int64_t stretch : written)
        changed(stretch * elementsPerStretch, elementsPerStretch);
    return now;
}

uint8_t* CRegister::Find(int64_t index, size_t length) const
{
    if (index < 0)
        return nullptr;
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
    if (std::memcmp(target, bytes.data(), bytes.size()) != 0) {
        if (m_blockBytes > 0)
            NoteChange(target, bytes.size());
        Stamp(static_cast<size_t>(target - m_bytes.data()), bytes.size());
        std::memcpy(target, bytes.data(), bytes.size());
    }
    return true;
}

} // namespace kestrum
