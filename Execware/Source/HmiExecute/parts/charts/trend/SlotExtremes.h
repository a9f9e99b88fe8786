#pragma once

#include "HmiExecute/parts/charts/trend/PlaceBits.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace kestrum {

/// Which places of a time trend's ring have the pixels of its lines, kept so that a pixel column of many records costs
/// a few look-ups. The pixels lie with the trend, those of all lines of a place side by side, and are handed to each
/// look-up. The stretch that a line between two neighbouring slots covers, without its last pixel, comes from their
/// pixels when it is asked for; for each block of slots it keeps the stretch of all the block's pairs for every line,
/// in 16 bits while the pixels are, so that what it holds for each place is little more than a bit. All lines of a
/// column are worked out together.
class CSlotExtremes
{
public:
    /// What the lines between the records of a run cover: nothing while `top` lies below `bottom`.
    struct Stretch
    {
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
    };

    /// Every place without pixels, which are held in 16 bits when `isNarrow`.
    void Reset(int64_t places, int lines, bool isNarrow);

    /// Whether the pixels of a place's record, one a line, lie with the trend; they change only in between.
    void Set(int64_t place);
    /// The same for `count` places from that one on, none past the last.
    void Set(int64_t place, int64_t count);
    void Unset(int64_t place);

    bool Has(int64_t place) const { return !m_missingBits[place]; }
    /// How many places have no pixels.
    int64_t Missing() const { return m_missing; }
    /// The first place from that one on, up to the end of the ring, that has no pixels; nothing when they all have.
    std::optional<int64_t> NextMissing(int64_t place) const;

    /// Of the `count` records from that place on, which wrap round the ring, for each line one stretch, from the
    /// pixels of every place; false when a record of them has no pixels, or the pixels aren't held as Reset said.
    bool Over(std::span<const int> pixels, int64_t place, int64_t count, std::span<Stretch> lines);
    /// The same from pixels held in 16 bits.
    bool Over(std::span<const int16_t> pixels, int64_t place, int64_t count, std::span<Stretch> lines);

private:
    static constexpr int64_t kBlock = 8;

    /// A block's stretch of a line, held in 16 bits while the pixels are.
    struct NarrowStretch
    {
        int16_t top = std::numeric_limits<int16_t>::max();
        int16_t bottom = std::numeric_limits<int16_t>::min();
    };
    struct BlockState
    {
        bool isKnown = false; ///< Every record of its pairs has pixels.
        bool isChanged = false;
    };

    void Refresh();
    /// Adds the pairs from `from` to `to`, which lie in one block, to the stretches; false when one isn't known.
    bool AddPairs(std::span<Stretch> lines, int64_t from, int64_t to) const;
    template <class Pixel>
    void AddPairsOf(const Pixel* pixels, std::span<Stretch> lines, int64_t from, int64_t to) const;
    bool OverHanded(int64_t place, int64_t count, std::span<Stretch> lines);
    bool Within(std::span<Stretch> lines, int64_t from, int64_t to) const;
    void Changed(int64_t place);
    void BlockChanged(int64_t block);
    /// Adds a block's stretches to those of a run.
    void AddBlock(std::span<Stretch> lines, int64_t block) const;
    int64_t After(int64_t place) const { return place + 1 == m_slots ? 0 : place + 1; }

    int64_t m_slots = 0;
    int64_t m_blockCount = 0;
    int m_lines = 0;
    int64_t m_missing = 0;
    CPlaceBits m_missingBits; ///< Set while a place has no pixels.
    bool m_isNarrow = false;
    /// Those handed to the look-up under way, in either width.
    std::span<const int> m_pixels;
    std::span<const int16_t> m_narrowPixels;
    /// For each block, the stretches of its pairs, one a line, in the pixels' width.
    std::vector<Stretch> m_blocks;
    std::vector<NarrowStretch> m_narrowBlocks;
    std::vector<BlockState> m_blockStates;
    std::vector<int64_t> m_changed; ///< Blocks whose pairs have changed.
};

} // namespace kestrum
