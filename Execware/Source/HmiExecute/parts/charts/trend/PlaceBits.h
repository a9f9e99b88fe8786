#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum {

/// One bit for each place of a trend's ring.
class CPlaceBits
{
public:
    /// All of them `value`; so are the bits of the last word past the last place.
    void Reset(int64_t places, bool value)
    {
        m_places = places;
        m_words.assign(static_cast<size_t>((places + 63) / 64), value ? ~uint64_t{0} : 0);
    }

    bool operator[](int64_t place) const { return (m_words[Word(place)] >> place % 64 & 1) != 0; }
    void Set(int64_t place) { m_words[Word(place)] |= Bit(place); }
    void Clear(int64_t place) { m_words[Word(place)] &= ~Bit(place); }
    /// Gives the `count` bits from that place on, none past the last, the value; how many of them it changed.
    int64_t Assign(int64_t place, int64_t count, bool value)
    {
        int64_t changed = 0;
        for (const int64_t end = place + count; place < end;) {
            const int64_t to = std::min(end, (place / 64 + 1) * 64);
            const auto width = static_cast<int>(to - place);
            const uint64_t bits = (width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1) << place % 64;
            uint64_t& word = m_words[Word(place)];
            changed += std::popcount((value ? ~word : word) & bits);
            word = value ? word | bits : word & ~bits;
            place = to;
        }
        return changed;
    }
    /// Whether none of the `count` bits from that place on, which lie in one word, is set.
    bool NoneInWord(int64_t place, int64_t count) const
    {
        const uint64_t bits = m_words[Word(place)] >> place % 64;
        return (bits & (count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1)) == 0;
    }
    /// The first place from that one on that is set; nothing when none is up to the last.
    std::optional<int64_t> NextSet(int64_t place) const
    {
        if (place >= m_places)
            return {};
        size_t word = Word(place);
        uint64_t bits = m_words[word] & ~uint64_t{0} << place % 64;
        while (bits == 0) {
            if (++word == m_words.size())
                return {};
            bits = m_words[word];
        }
        const auto found = static_cast<int64_t>(word * 64) + std::countr_zero(bits);
        return found < m_places ? std::optional(found) : std::nullopt;
    }

private:
    static size_t Word(int64_t place) { return static_cast<size_t>(place / 64); }
    static uint64_t Bit(int64_t place) { return uint64_t{1} << place % 64; }

    int64_t m_places = 0;
    std::vector<uint64_t> m_words;
};

} // namespace kestrum
