#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kestrum {

/// The pixels of a time trend's lines at each place of its ring, kept so that a pixel column of many records costs a
/// few look-ups. The stretch that a line between two neighbouring slots covers, without its last pixel, comes from
/// their pixels when it is asked for; for each line and each block of slots it keeps the stretch of all the block's
/// pairs, so that what a trend holds for each place is little more than its pixels.
class CSlotExtremes
{
public:
    /// What the lines between the records of a run cover; `isKnown` is false when a record of it has no pixels.
    struct Stretch
    {
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        bool isKnown = true;
    };

    /// Every place without pixels.
    void Reset(int64_t places, int lines);

    /// The pixels of a place's record, one a line, or none.
    void Set(int64_t place, const int* pixels);
    void Unset(int64_t place);

    bool Has(int64_t place) const { return m_has[static_cast<size_t>(place)] != 0; }
    int Pixel(int64_t place, int line) const { return m_pixels[static_cast<size_t>(place * m_lines + line)]; }

    /// Of the `count` records from that place on, which wrap round the ring.
    Stretch Over(int line, int64_t place, int64_t count);

private:
    static constexpr int64_t kBlock = 8;
    /// `top` of a pair that a record without pixels is part of.
    static constexpr int kUnknown = std::numeric_limits<int>::min();

    struct Pair
    {
        int top;
        int bottom;
    };

    void Refresh();
    Pair PairAt(int line, int64_t pair) const;
    /// The pairs from `from` to `to`, one by one.
    void AddPairs(Stretch& stretch, int line, int64_t from, int64_t to) const;
    Stretch Within(int line, int64_t from, int64_t to) const;

    int64_t m_slots = 0;
    int64_t m_blockCount = 0;
    int m_lines = 0;
    std::vector<uint8_t> m_has;
    std::vector<int> m_pixels;
    /// For each line, a row of the stretches of its blocks' pairs.
    std::vector<Pair> m_blocks;
    std::vector<int64_t> m_changed; ///< Blocks whose pairs have changed.
};

} // namespace kestrum
