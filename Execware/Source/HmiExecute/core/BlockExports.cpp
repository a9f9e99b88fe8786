/*
 * Exports are put in order by numbered tickets, one queue for each file and one for each block. An
 * export takes its tickets once, goes on when IsTurnOf holds, and must call Done to let the next
 * one on. The counts and sizes of rings are kept beside the queues.
 */
#include "HmiExecute/core/BlockExports.h"

#include "HmiExecute/core/OperateLog.h"

#include <algorithm>

namespace kestrum {

CBlockExports::Turn CBlockExports::Take(const QString& file, const CRegister* area, int64_t base)
{
    // A new queue starts with both counters at 0, so its first ticket, 0, is served at once and
    // ticket 1 waits for Done.
    Turn turn{file, m_files[file].next++};
    if (area) {
        const Block block{area, base};
        turn.inBlock = {block, m_blocks[block].next++};
    }
    return turn;
}

bool CBlockExports::IsTurnOf(const Turn& turn) const
{
    const auto file = m_files.find(turn.file);
    if (file == m_files.end() || file->second.serving != turn.inFile)
        return false;
    if (!turn.inBlock)
        return true;
    const auto block = m_blocks.find(turn.inBlock->first);
    return block != m_blocks.end() && block->second.serving == turn.inBlock->second;
}

void CBlockExports::Done(const Turn& turn)
{
    // A queue that nobody waits in is let go, so that files named by the date don't pile up.
    const auto serve = [](auto& queues, const auto& key, Ticket ticket) {
        const auto queue = queues.find(key);
        if (queue == queues.end() || queue->second.serving != ticket)
            return;
        // With tickets 0 and 1 taken, the first Done leaves serving at 1 and next at 2; the second
        // makes both 2, and the queue goes. A later export starts again from 0.
        if (++queue->second.serving == queue->second.next)
            queues.erase(queue);
    };
    serve(m_files, turn.file, turn.inFile);
    if (turn.inBlock)
        serve(m_blocks, turn.inBlock->first, turn.inBlock->second);
}

std::optional<SlotRing> CBlockExports::FilledRing(int32_t base, int32_t slotLength) const
{
    const auto rings = m_rings.equal_range({base, slotLength});
    if (rings.first == rings.second)
        return std::nullopt;
    const int32_t slotCount = rings.first->second;
    // Several parts may note the same ring: counts of 100 and 100 give a ring of 100, while 100
    // and 200 give none.
    if (std::any_of(rings.first, rings.second, [slotCount](const auto& ring) { return ring.second != slotCount; }))
        return std::nullopt;
    return SlotRing{base, slotCount, slotLength};
}

std::optional<uint64_t> CBlockExports::Taken(const CRegister& area, int64_t base) const
{
    const auto taken = m_taken.find({&area, base});
    return taken == m_taken.end() ? std::nullopt : std::optional(taken->second);
}

uint64_t CBlockExports::Refills(const CRegister& area, int64_t base) const
{
    const auto refills = m_refills.find({&area, base});
    // A ring never refilled counts as 0, so counts from two moments can be compared directly.
    return refills == m_refills.end() ? 0 : refills->second;
}

void CBlockExports::End(COperateLog& log) const
{
    for (const auto& [holder, undone] : m_held)
        log.Write(undone);
}

} // namespace kestrum
