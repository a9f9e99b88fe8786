/*
 * Answers how many pixel rows each line covers over a run of records, from stored stretches of
 * eight pairs of neighbouring slots at a time. Setting or unsetting a place only marks the blocks
 * of the pairs it touches, as the pixels are at hand only during a look-up. Over takes the pixels,
 * has the marked blocks worked out again and then joins loose pairs at the run's ends with whole
 * blocks between. A place whose pixels change must be set again, or its blocks keep their old
 * stretches.
 */
#include "HmiExecute/parts/charts/trend/SlotExtremes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace kestrum {

namespace {

/// The pixels of four lines at once.
using StretchLanes = int __attribute__((vector_size(16)));
constexpr int kStretchLanes = 4;
/// The same held in 16 bits.
using NarrowLanes = int16_t __attribute__((vector_size(8)));

// The int and the vector forms share their names so that one lambda in AddPairsOf serves single
// lines and four lanes alike.
int StretchLow(int a, int b)
{
    return std::min(a, b);
}
int StretchHigh(int a, int b)
{
    return std::max(a, b);
}
int StretchPick(bool which, int first, int second)
{
    return which ? first : second;
}
StretchLanes StretchLow(StretchLanes a, StretchLanes b)
{
    return a < b ? a : b;
}
StretchLanes StretchHigh(StretchLanes a, StretchLanes b)
{
    return a > b ? a : b;
}
StretchLanes StretchPick(StretchLanes which, StretchLanes first, StretchLanes second)
{
    return which ? first : second;
}

} // namespace

void CSlotExtremes::Reset(int64_t places, int lines, bool isNarrow)
{
    m_slots = places;
    // Rounded up, so that a last block that isn't full counts too: 20 places make (20 + 7) / 8 = 3
    // blocks.
    m_blockCount = (places + kBlock - 1) / kBlock;
    m_lines = lines;
    m_missing = places;
    m_missingBits.Reset(places, true);
    m_isNarrow = isNarrow;
    const auto blocks = static_cast<size_t>(m_blockCount * lines);
    // Only those of the pixels' width; the others give their memory back.
    if (isNarrow) {
        m_narrowBlocks.assign(blocks, {});
        std::vector<Stretch>().swap(m_blocks);
    } else {
        m_blocks.assign(blocks, {});
        std::vector<NarrowStretch>().swap(m_narrowBlocks);
    }
    m_blockStates.assign(static_cast<size_t>(m_blockCount), {});
    m_changed.clear();
}

void CSlotExtremes::Set(int64_t place)
{
    // Takes off 1 only where the place was missing, so setting it again leaves the count right;
    // the bit must be read before it is cleared.
    m_missing -= m_missingBits[place];
    m_missingBits.Clear(place);
    Changed(place);
}

void CSlotExtremes::Set(int64_t place, int64_t count)
{
    if (count <= 0)
        return;
    m_missing -= m_missingBits.Assign(place, count, false);
    // The pairs that end and begin at the places: from the one before the first to the last.
    BlockChanged((place == 0 ? m_slots - 1 : place - 1) / kBlock);
    // Setting 4 places from 6 on touches pairs 5 to 9: pair 5 marks block 0 above, and the loop
    // marks blocks 0 and 1.
    for (int64_t block = place / kBlock; block <= (place + count - 1) / kBlock; ++block)
        BlockChanged(block);
}

void CSlotExtremes::Unset(int64_t place)
{
    // A place unset twice would otherwise count as missing twice.
    if (!Has(place))
        return;
    m_missingBits.Set(place);
    ++m_missing;
    Changed(place);
}

std::optional<int64_t> CSlotExtremes::NextMissing(int64_t place) const
{
    return m_missing == 0 ? std::nullopt : m_missingBits.NextSet(place);
}

void CSlotExtremes::Changed(int64_t place)
{
    // The pairs that end and begin at the place.
    BlockChanged((place == 0 ? m_slots - 1 : place - 1) / kBlock);
    // Place 8 ends pair 7 in block 0 and begins pair 8 in block 1, so both are marked.
    BlockChanged(place / kBlock);
}

void CSlotExtremes::BlockChanged(int64_t block)
{
    BlockState& state = m_blockStates[static_cast<size_t>(block)];
    if (!state.isChanged) {
        state.isChanged = true;
        m_changed.push_back(block);
    }
}

void CSlotExtremes::Refresh()
{
    // Those of a narrow block are worked out in full width first.
    std::vector<Stretch> wide(m_isNarrow ? static_cast<size_t>(m_lines) : 0);
    for (const int64_t block : m_changed) {
        BlockState& state = m_blockStates[static_cast<size_t>(block)];
        state.isChanged = false;
        const std::span<Stretch> lines =
            m_isNarrow ? std::span(wide) : std::span(m_blocks.data() + block * m_lines, static_cast<size_t>(m_lines));
        std::ranges::fill(lines, Stretch{});
        const int64_t from = block * kBlock;
        const int64_t to = std::min(from + kBlock, m_slots) - 1;
        // Unknown until its records have been looked at.
        state.isKnown = false;
        // AddPairs turns back before it adds anything, so a block that stays unknown keeps empty
        // stretches.
        state.isKnown = AddPairs(lines, from, to);
        if (!m_isNarrow)
            continue;
        NarrowStretch* narrow = m_narrowBlocks.data() + block * m_lines;
        // An empty stretch can't simply be cut to 16 bits: its top would become -1 and its bottom
        // 0, which reads as two covered rows.
        for (const Stretch& line : lines) {
            // Within 16 bits, as the pixels' line between neighbours reaches one row past them at most.
            *narrow++ = line.top <= line.bottom
                            ? NarrowStretch{static_cast<int16_t>(line.top), static_cast<int16_t>(line.bottom)}
                            : NarrowStretch{};
        }
    }
    m_changed.clear();
}

bool CSlotExtremes::AddPairs(std::span<Stretch> lines, int64_t from, int64_t to) const
{
    // A known block has pixels for all its records, the one after its last pair included, so the
    // bits are looked at only for others. A mark alone leaves isKnown as it was, so Refresh must
    // have run.
    if (!m_blockStates[static_cast<size_t>(from / kBlock)].isKnown) {
        // The places lie in one block, and so in one word of bits.
        static_assert(64 % kBlock == 0);
        if (!m_missingBits.NoneInWord(from, to - from + 1) || !Has(After(to)))
            return false;
    }
    if (m_narrowPixels.empty())
        AddPairsOf(m_pixels.data(), lines, from, to);
    else
        AddPairsOf(m_narrowPixels.data(), lines, from, to);
    return true;
}

template <class Pixel>
void CSlotExtremes::AddPairsOf(const Pixel* pixels, std::span<Stretch> lines, int64_t from, int64_t to) const
{
    // Four lines at a time, then line by line, each stretch in hand; the pair that ends at the first place comes last.
    const int64_t straight = After(to) == 0 ? to - 1 : to;
    const auto each = [&]<class T>(int line, T top, T bottom, auto load) {
        // From 10 to 14 gives rows 10 to 13, from 14 to 10 rows 11 to 14. Equal pixels add
        // nothing, which the pick sees to, as the formulas alone would give row 10 for 10 and 10.
        const auto add = [&](T a, T b) {
            // The line from one pixel to the next, without its last pixel.
            top = StretchLow(top, StretchPick(a == b, top, StretchLow(a, b + 1)));
            bottom = StretchHigh(bottom, StretchPick(a == b, bottom, StretchHigh(a, b - 1)));
        };
        const Pixel* pixel = pixels + from * m_lines + line;
        T a = load(pixel);
        for (int64_t pair = from; pair <= straight; ++pair) {
            pixel += m_lines;
            const T b = load(pixel);
            add(a, b);
            a = b;
        }
        if (straight < to)
            add(a, load(pixels + line));
        return std::pair(top, bottom);
    };
    int line = 0;
    for (; line + kStretchLanes <= m_lines; line += kStretchLanes) {
        StretchLanes top;
        StretchLanes bottom;
        for (int lane = 0; lane < kStretchLanes; ++lane) {
            top[lane] = lines[line + lane].top;
            bottom[lane] = lines[line + lane].bottom;
        }
        std::tie(top, bottom) = each(line, top, bottom, [](const Pixel* pixel) {
            if constexpr (std::is_same_v<Pixel, int>) {
                StretchLanes lanes;
                // Copied, as a place's pixels needn't lie on a vector's 16-byte boundary.
                std::memcpy(&lanes, pixel, sizeof lanes);
                return lanes;
            } else {
                NarrowLanes lanes;
                std::memcpy(&lanes, pixel, sizeof lanes);
                // Widened before any sum, so that b + 1 can't overflow 16 bits.
                return __builtin_convertvector(lanes, StretchLanes);
            }
        });
        for (int lane = 0; lane < kStretchLanes; ++lane)
            lines[line + lane] = {top[lane], bottom[lane]};
    }
    for (; line < m_lines; ++line) {
        const auto [top, bottom] =
            each(line, lines[line].top, lines[line].bottom, [](const Pixel* pixel) { return int{*pixel}; });
        lines[line] = {top, bottom};
    }
}

// Pairs 5 to 20 are taken as 5 to 7 from the pixels, block 1 as stored, and 16 to 20 from the
// pixels. When this fails, the lines may already hold part of the run.
bool CSlotExtremes::Within(std::span<Stretch> lines, int64_t from, int64_t to) const
{
    const int64_t firstBlock = from / kBlock;
    const int64_t lastBlock = to / kBlock;
    if (firstBlock == lastBlock)
        return AddPairs(lines, from, to);
    if (!AddPairs(lines, from, (firstBlock + 1) * kBlock - 1))
        return false;
    for (int64_t block = firstBlock + 1; block < lastBlock; ++block) {
        if (!m_blockStates[static_cast<size_t>(block)].isKnown)
            return false;
        AddBlock(lines, block);
    }
    return AddPairs(lines, lastBlock * kBlock, to);
}

void CSlotExtremes::AddBlock(std::span<Stretch> lines, int64_t block) const
{
    const auto count = static_cast<size_t>(m_lines);
    if (!m_isNarrow) {
        const Stretch* stretches = m_blocks.data() + block * m_lines;
        for (size_t line = 0; line < count; ++line) {
            lines[line].top = std::min(lines[line].top, stretches[line].top);
            lines[line].bottom = std::max(lines[line].bottom, stretches[line].bottom);
        }
        return;
    }
    // An empty one adds nothing, as its 16 bits can't say so in full width.
    const NarrowStretch* stretches = m_narrowBlocks.data() + block * m_lines;
    for (size_t line = 0; line < count; ++line) {
        if (stretches[line].top > stretches[line].bottom)
            continue;
        lines[line].top = std::min(lines[line].top, int{stretches[line].top});
        lines[line].bottom = std::max(lines[line].bottom, int{stretches[line].bottom});
    }
}

bool CSlotExtremes::Over(std::span<const int> pixels, int64_t place, int64_t count, std::span<Stretch> lines)
{
    if (m_isNarrow)
        return false;
    m_pixels = pixels;
    // AddPairs reads the full-width pixels when the narrow span is empty, so one left from an
    // earlier look-up must go.
    m_narrowPixels = {};
    return OverHanded(place, count, lines);
}

bool CSlotExtremes::Over(std::span<const int16_t> pixels, int64_t place, int64_t count, std::span<Stretch> lines)
{
    if (!m_isNarrow)
        return false;
    m_pixels = {};
    m_narrowPixels = pixels;
    return OverHanded(place, count, lines);
}

bool CSlotExtremes::OverHanded(int64_t place, int64_t count, std::span<Stretch> lines)
{
    // Comes after the pixels are handed over, as Refresh reads them, and before isKnown is relied
    // on.
    if (!m_changed.empty())
        Refresh();
    std::ranges::fill(lines, Stretch{});
    // One record has no pair, so its stretches stay empty and only its having pixels counts; none,
    // or more than the ring holds, gives false.
    if (count <= 1 || count > m_slots)
        return count == 1 && Has(place);
    // The pairs from the first record to the one before the last.
    const int64_t last = place + count - 2;
    if (last < m_slots)
        return Within(lines, place, last);
    // Five records from place 17 of 20 slots have 20 as their last pair: 17 to 19 up to the ring's
    // end, then pair 0.
    return Within(lines, place, m_slots - 1) && Within(lines, 0, last - m_slots);
}

} // namespace kestrum
