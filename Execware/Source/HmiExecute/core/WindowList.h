#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum {

class CHmiPic;

/// The open windows, from the lowest to the topmost. A window may stand in it more than once.
class CWindowList
{
public:
    struct Entry
    {
        CHmiPic* page = nullptr;

        /// The window isn't shown: it is open for one run with fresh data, as for printing.
        bool inBackground = false;

        /// Set once the background run has asked for its data.
        std::optional<uint64_t> pollMark;
    };

    void Open(CHmiPic& page, bool inBackground = false) { m_entries.push_back({&page, inBackground}); }
    bool IsOpen(const CHmiPic& page) const { return std::ranges::count(m_entries, &page, &Entry::page) > 0; }

    /// Removes the window's first entry.
    void Close(const CHmiPic& page)
    {
        if (Entry* entry = Find(page))
            m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
    }
    void CloseAll() { m_entries.clear(); }

    /// The window's first entry, until the list changes.
    Entry* Find(const CHmiPic& page)
    {
        const auto found = std::ranges::find(m_entries, &page, &Entry::page);
        return found == m_entries.end() ? nullptr : &*found;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace kestrum
