#pragma once

#include "HmiExecute/core/Canvas.h"
#include "HmiExecute/core/HmiUnit.h"

namespace kestrum {

/// Which of a run of a container's parts may show anything on a canvas, so that the container visits only those.
/// A part that tells where all it draws lies (CHmiUnit::QuietRoom) is left out while the canvas can show none of it,
/// which changes nothing; every other part is visited. The parts are asked once, and again after Forget.
class CQuietRooms
{
public:
    /// For when the parts have moved or changed their size.
    void Forget() { m_isKnown = false; }

    /// Calls `visit` with the index of each part of [from, to) that may show something, in order, until it gives
    /// false; then gives false. The run is the `count` parts from `first` on, and [from, to) lies within it.
    template <class Visitor>
    bool Visit(CRunContext& run, const CCanvas& canvas, const CHmiUnit::List& parts, size_t first, size_t count,
               size_t from, size_t to, Visitor visit)
    {
        const auto visitAll = [&](size_t begin, size_t end) {
            for (size_t index = begin; index < end; ++index) {
                if (!visit(index))
                    return false;
            }
            return true;
        };
        if (canvas.IsNull())
            return visitAll(from, to);
        if (!m_isKnown || m_first != first || m_rooms.size() != count)
            Learn(run, parts, first, count);

        const int shownTop = canvas.VisibleArea().top;
        const int shownBottom = canvas.VisibleArea().bottom;
        for (const Stretch& stretch : m_stretches) {
            const size_t begin = std::max(first + stretch.begin, from);
            const size_t end = std::min(first + stretch.end, to);
            if (begin >= end)
                continue;
            if (!stretch.isQuiet) {
                if (!visitAll(begin, end))
                    return false;
                continue;
            }
            if (!canvas.CanShow(stretch.span))
                continue;
            // The rooms that lie above what is shown come first in a stretch, and those below it last.
            for (size_t index = first + FirstReaching(begin - first, end - first, shownTop);
                 index < end && m_rooms[index - first].top < shownBottom; ++index) {
                if (canvas.CanShow(m_rooms[index - first]) && !visit(index))
                    return false;
            }
        }
        return true;
    }

private:
    /// Quiet parts one after the other whose tops and bottoms don't go up from one to the next, or other parts. Its
    /// span holds the rooms.
    struct Stretch
    {
        size_t begin = 0;
        size_t end = 0;
        bool isQuiet = false;
        Rect span;
    };

    void Learn(CRunContext& run, const CHmiUnit::List& parts, size_t first, size_t count);
    /// The first of [begin, end), counted from the first of the run, whose room reaches below `top`; else `end`.
    size_t FirstReaching(size_t begin, size_t end, int top) const;

    bool m_isKnown = false;
    size_t m_first = 0;
    std::vector<Rect> m_rooms; ///< Of the quiet parts of the run.
    std::vector<Stretch> m_stretches;
};

} // namespace kestrum
