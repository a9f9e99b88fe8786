#pragma once

#include "HmiExecute/parts/kit/SlotRing.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace kestrum {

class COperateLog;
class CRegister;

/// The exports of the blocks of registers, as the run knows them. The exports of one block take their turns in the
/// order in which they were asked for, whichever part asked, so that one which lets go of what it wrote (a history
/// that it clears, a ring that it resets) copies only what the one before left, and the files get their blocks in
/// that order. An export whose file holds it when the runtime ends is said in the log then. Used with the turn.
class CBlockExports
{
public:
    using Ticket = uint64_t;

    /// Where in the queue of the block an export that is asked for now stands.
    Ticket Take(const CRegister& area, int64_t base);
    bool IsTurnOf(const CRegister& area, int64_t base, Ticket ticket) const;
    /// The next export of the block may go on, whether this one wrote its file or not.
    void Done(const CRegister& area, int64_t base, Ticket ticket);

    /// While `holder` waits for its file: what the end would then leave undone, as a line of the log.
    void Hold(const void* holder, const QString& undone) { m_held[holder] = undone; }
    void Release(const void* holder) { m_held.erase(holder); }

    /// The rings that the loaded parts fill, as they load: an export finds the size of the ring that it writes here.
    void NoteRing(const SlotRing& ring) { m_rings.emplace(std::pair{ring.base, ring.slotLength}, ring.count); }
    /// The one ring of these slots that a part fills from the base, whatever its area; none where parts fill rings
    /// of different sizes there.
    std::optional<SlotRing> FilledRing(int32_t base, int32_t slotLength) const;

    /// As the recorder of the ring at the base of the area takes a record. An export tells from the count how far the
    /// ring went while its file was written, laps and all, which the ring's head and tail alone can't.
    void Took(const CRegister& area, int64_t base) { ++m_taken[{&area, base}]; }
    /// None where no recorder has taken a record into that ring.
    std::optional<uint64_t> Taken(const CRegister& area, int64_t base) const;

    /// At the end: a line for each export that its file still holds.
    void End(COperateLog& log) const;

private:
    using Block = std::pair<const CRegister*, int64_t>;
    struct Turns
    {
        Ticket next = 0;
        Ticket serving = 0;
    };

    std::map<Block, Turns> m_blocks;
    std::map<const void*, QString> m_held;
    std::map<Block, uint64_t> m_taken;
    std::multimap<std::pair<int32_t, int32_t>, int32_t> m_rings; ///< Base and slot length: the count of slots.
};

} // namespace kestrum
