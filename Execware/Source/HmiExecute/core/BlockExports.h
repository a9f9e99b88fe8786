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

/// The exports of the blocks of registers, as the run knows them. An export takes its turn in the order in which it
/// was asked for, whichever part asked, among the exports into its file, so that each one's rows land whole and in
/// that order, and, for one that lets go of what it wrote (a history that it clears, a ring that it resets), among
/// the exports of its block as well, so that it copies only what the one before left. An export whose file holds it
/// when the runtime ends is said in the log then. Used with the turn.
class CBlockExports
{
    using Ticket = uint64_t;
    using Block = std::pair<const CRegister*, int64_t>;

public:
    /// Where an export stands in its queues.
    struct Turn
    {
        QString file;
        Ticket inFile = 0;
        std::optional<std::pair<Block, Ticket>> inBlock;
    };

    /// Where an export that is asked for now stands among those into the file and, with `area`, among those of the
    /// block at `base` too. All of an export's places are taken at once, so that no two exports wait for each other.
    Turn Take(const QString& file, const CRegister* area = nullptr, int64_t base = 0);
    bool IsTurnOf(const Turn& turn) const;
    /// The next exports of the file and the block may go on, whether this one wrote its file or not.
    void Done(const Turn& turn);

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
    /// As another part, such as an import, puts records into the ring and sets its head and tail: across that, the
    /// recorder's count tells nothing of how far the ring went.
    void Refilled(const CRegister& area, int64_t base) { ++m_refills[{&area, base}]; }
    uint64_t Refills(const CRegister& area, int64_t base) const;

    /// At the end: a line for each export that its file still holds.
    void End(COperateLog& log) const;

private:
    struct Queue
    {
        Ticket next = 0;
        Ticket serving = 0;
    };

    std::map<Block, Queue> m_blocks;
    std::map<QString, Queue> m_files;
    std::map<const void*, QString> m_held;
    std::map<Block, uint64_t> m_taken;
    std::map<Block, uint64_t> m_refills;
    std::multimap<std::pair<int32_t, int32_t>, int32_t> m_rings; ///< Base and slot length: the count of slots.
};

} // namespace kestrum
