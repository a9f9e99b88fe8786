#pragma once

#include <QString>

#include <cstdint>
#include <map>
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
};

} // namespace kestrum
