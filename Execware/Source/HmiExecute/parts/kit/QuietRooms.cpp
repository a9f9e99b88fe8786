/*
 * Groups a run of parts into stretches, so that a binary search can find the first room that
 * reaches the visible area. Learn must run before FirstReaching, which relies on the order that
 * Learn ensures within a quiet stretch.
 */
#include "HmiExecute/parts/kit/QuietRooms.h"

#include <cstdlib>

namespace kestrum {

/// Coordinates that a page's origin can't carry past the ends of an int, so that a room can be compared with the
/// visible area in the page's coordinates.
static bool IsModest(const Rect& room)
{
    constexpr int64_t kModest = int64_t{1} << 29;
    // Widened first, since the absolute value of the lowest int doesn't fit an int.
    return std::max({std::abs(int64_t{room.left}), std::abs(int64_t{room.top}), std::abs(int64_t{room.right}),
                     std::abs(int64_t{room.bottom})})
           < kModest;
}

void CQuietRooms::Learn(CRunContext& run, const CHmiUnit::List& parts, size_t first, size_t count)
{
    m_first = first;
    // A part that isn't quiet keeps the default room, so that one index serves both the parts of
    // the run and the rooms.
    m_rooms.assign(count, Rect{});
    m_stretches.clear();
    for (size_t index = 0; index < count; ++index) {
        const std::optional<Rect> room = parts[first + index]->QuietRoom(run);
        const bool isQuiet = room && IsModest(*room);
        if (isQuiet)
            m_rooms[index] = *room;
        Stretch* last = m_stretches.empty() ? nullptr : &m_stretches.back();
        // A quiet part whose top or bottom lies higher than its predecessor's starts a new
        // stretch.
        const bool goesOn =
            last && last->isQuiet == isQuiet
            && (!isQuiet || (m_rooms[index - 1].top <= room->top && m_rooms[index - 1].bottom <= room->bottom));
        if (goesOn) {
            last->end = index + 1;
            last->span = last->span.United(m_rooms[index]);
        } else {
            m_stretches.push_back({index, index + 1, isQuiet, m_rooms[index]});
        }
    }
    m_isKnown = true;
}

size_t CQuietRooms::FirstReaching(size_t begin, size_t end, int top) const
{
    while (begin < end) {
        const size_t middle = begin + (end - begin) / 2;
        // A room that ends at `top` doesn't reach below it: bottoms 10, 20 and 30 with top 20 give
        // the third.
        if (m_rooms[middle].bottom <= top)
            begin = middle + 1;
        else
            end = middle;
    }
    return begin;
}

} // namespace kestrum
