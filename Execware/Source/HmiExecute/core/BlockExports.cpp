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
    const auto [first, last] = m_rings.equal_range({base, slotLength});
    if (first == last || std::any_of(first, last, [&](const auto& ring) { return ring.second != first->second; }))
        return std::nullopt;
    return SlotRing{base, first->second, slotLength};
}

void CBlockExports::End(COperateLog& log) const
{
    for (const auto& [holder, undone] : m_held)
        log.Write(undone);
}

} // namespace kestrum
