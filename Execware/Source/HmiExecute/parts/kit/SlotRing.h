#pragma once

#include <algorithm>
#include <cstdint>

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
};

} // namespace kestrum
