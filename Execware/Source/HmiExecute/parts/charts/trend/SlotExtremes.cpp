#include "HmiExecute/parts/charts/trend/SlotExtremes.h"

#include <algorithm>

namespace kestrum {

namespace {

CSlotExtremes::Stretch Joined(CSlotExtremes::Stretch stretch, int top, int bottom, int unknown)
{
    if (top == unknown)
        stretch.isKnown = false;
    else
        stretch = {std::min(stretch.top, top), std::max(stretch.bottom, bottom), stretch.isKnown};
    return stretch;
}

} // namespace

void CSlotExtremes::Reset(int64_t places, int lines)
{
    m_slots = places;
    m_blockCount = (places + kBlock - 1) / kBlock;
    m_lines = lines;
    m_has.assign(static_cast<size_t>(places), 0);
    m_pixels.assign(static_cast<size_t>(places * lines), 0);
    m_blocks.assign(static_cast<size_t>(m_blockCount * lines), {kUnknown, 0});
    m_changed.clear();
}

void CSlotExtremes::Set(int64_t place, const int* pixels)
{
    m_has[static_cast<size_t>(place)] = 1;
    std::copy(pixels, pixels + m_lines, m_pixels.begin() + place * m_lines);
    // The pairs that end and begin at the place.
    m_changed.push_back((place == 0 ? m_slots - 1 : place - 1) / kBlock);
    m_changed.push_back(place / kBlock);
}

void CSlotExtremes::Unset(int64_t place)
{
    if (!Has(place))
        return;
    m_has[static_cast<size_t>(place)] = 0;
    m_changed.push_back((place == 0 ? m_slots - 1 : place - 1) / kBlock);
    m_changed.push_back(place / kBlock);
}

CSlotExtremes::Pair CSlotExtremes::PairAt(int line, int64_t pair) const
{
    const int64_t next = pair + 1 == m_slots ? 0 : pair + 1;
    if (!Has(pair) || !Has(next))
        return {kUnknown, 0};
    const int from = Pixel(pair, line);
    const int to = Pixel(next, line);
    if (from == to)
        return {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    return to > from ? Pair{from, to - 1} : Pair{to + 1, from};
}

void CSlotExtremes::Refresh()
{
    std::sort(m_changed.begin(), m_changed.end());
    m_changed.erase(std::unique(m_changed.begin(), m_changed.end()), m_changed.end());
    for (const int64_t block : m_changed) {
        const int64_t from = block * kBlock;
        const int64_t to = std::min(from + kBlock, m_slots) - 1;
        for (int line = 0; line < m_lines; ++line) {
            Stretch stretch;
            AddPairs(stretch, line, from, to);
            m_blocks[static_cast<size_t>(line * m_blockCount + block)] =
                stretch.isKnown ? Pair{stretch.top, stretch.bottom} : Pair{kUnknown, 0};
        }
    }
    m_changed.clear();
}

void CSlotExtremes::AddPairs(Stretch& stretch, int line, int64_t from, int64_t to) const
{
    for (int64_t pair = from; pair <= to && stretch.isKnown; ++pair) {
        const Pair covered = PairAt(line, pair);
        stretch = Joined(stretch, covered.top, covered.bottom, kUnknown);
    }
}

CSlotExtremes::Stretch CSlotExtremes::Within(int line, int64_t from, int64_t to) const
{
    Stretch stretch;
    const int64_t firstBlock = from / kBlock;
    const int64_t lastBlock = to / kBlock;
    if (firstBlock == lastBlock) {
        AddPairs(stretch, line, from, to);
        return stretch;
    }
    AddPairs(stretch, line, from, (firstBlock + 1) * kBlock - 1);
    const Pair* blocks = m_blocks.data() + line * m_blockCount;
    for (int64_t block = firstBlock + 1; block < lastBlock; ++block)
        stretch = Joined(stretch, blocks[block].top, blocks[block].bottom, kUnknown);
    AddPairs(stretch, line, lastBlock * kBlock, to);
    return stretch;
}

CSlotExtremes::Stretch CSlotExtremes::Over(int line, int64_t place, int64_t count)
{
    if (!m_changed.empty())
        Refresh();
    if (count <= 1 || count > m_slots)
        return {.isKnown = count == 1 && Has(place)};
    // The pairs from the first record to the one before the last.
    const int64_t last = place + count - 2;
    if (last < m_slots)
        return Within(line, place, last);
    const Stretch end = Within(line, place, m_slots - 1);
    const Stretch start = Within(line, 0, last - m_slots);
    return {std::min(end.top, start.top), std::max(end.bottom, start.bottom), end.isKnown && start.isKnown};
}

} // namespace kestrum
