#include "HmiExecute/core/BlockExports.h"

#include "HmiExecute/core/OperateLog.h"

#include <algorithm>

namespace kestrum {

CBlockExports::Ticket CBlockExports::Take(const CRegister& area, int64_t base)
{
    return m_blocks[{&area, base}].next++;
}

bool CBlockExports::IsTurnOf(const CRegister& area, int64_t base, Ticket ticket) const
{
    const auto block = m_blocks.find({&area, base});
    return block != m_blocks.end() && block->second.serving == ticket;
}

void CBlockExports::Done(const CRegister& area, int64_t base, Ticket ticket)
{
    Turns& turns = m_blocks[{&area, base}];
    if (turns.serving == ticket)
        ++turns.serving;
}

std::optional<SlotRing> CBlockExports::FilledRing(int32_t base, int32_t slotLength) const
{
    const auto rings = m_rings.equal_range({base, slotLength});
    if (rings.first == rings.second)
        return std::nullopt;
    const int32_t slotCount = rings.first->second;
    if (std::any_of(rings.first, rings.second, [slotCount](const auto& ring) { return ring.second != slotCount; }))
        return std::nullopt;
    return SlotRing{base, slotCount, slotLength};
}

std::optional<uint64_t> CBlockExports::Taken(const CRegister& area, int64_t base) const
{
    const auto taken = m_taken.find({&area, base});
    return taken == m_taken.end() ? std::nullopt : std::optional(taken->second);
}

void CBlockExports::End(COperateLog& log) const
{
    for (const auto& [holder, undone] : m_held)
        log.Write(undone);
}

} // namespace kestrum
