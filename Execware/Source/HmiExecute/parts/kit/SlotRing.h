#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kestrum {

/// A ring of equal slots in a register area. A position is the address of a slot; since positions come from
/// registers, every operation takes any number.
struct SlotRing
{
    /// The ring's head and tail are kept in the words before its first slot.
    static constexpr int kHeaderWords = 4;

    int32_t base = 0;
    int32_t count = 0;
    int32_t slotLength = 0;

    int64_t First() const { return int64_t{base} + kHeaderWords; }
    int64_t Last() const { return First() + (int64_t{count} - 1) * slotLength; }

    int64_t StepForward(int64_t position) const
    {
        return position + slotLength > Last() ? First() : position + slotLength;
    }

    int64_t StepBack(int64_t position) const
    {
        return position - slotLength < First() ? Last() : position - slotLength;
    }

    /// Backward for a negative number.
    int64_t Stepped(int64_t position, int64_t steps) const
    {
        if (steps == 0 || count <= 0)
            return position;
        if (!IsValidPosition(position))
            return steps > 0 ? StepForward(position) : StepBack(position);
        return First() + ((position - First()) / slotLength + steps % count + count) % count * slotLength;
    }

    bool IsValidPosition(int64_t position) const
    {
        return slotLength > 0 && position >= First() && position <= Last() && (position - First()) % slotLength == 0;
    }

    /// The steps forward from one valid position to another.
    int64_t Distance(int64_t from, int64_t to) const { return ((to - from) / slotLength + count) % count; }

    /// The steps that the tail took, laps and all, from `tail` to `tailNow` while the head took `steps` from `head`
    /// to `headNow`, as a record queue moves them, pushing the tail on only when the ring is full; none where the
    /// positions say that they moved otherwise.
    std::optional<int64_t> TailSteps(int64_t head, int64_t tail, uint64_t steps, int64_t headNow, int64_t tailNow) const
    {
        if (!IsValidPosition(head) || !IsValidPosition(tail) || !IsValidPosition(headNow) || !IsValidPosition(tailNow)
            || Distance(head, headNow) != static_cast<int64_t>(steps % static_cast<uint64_t>(count)))
            return std::nullopt;
        // The records that the ring holds grew by the head's steps, less the tail's.
        const int64_t moved = Distance(tail, head) + static_cast<int64_t>(steps) - Distance(tailNow, headNow);
        if (moved < 0 || moved > static_cast<int64_t>(steps))
            return std::nullopt;
        return moved;
    }
};

} // namespace kestrum
