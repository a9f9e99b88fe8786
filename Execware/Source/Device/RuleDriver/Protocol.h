#pragma once

#include "Device/RuleDriver/Block.h"

namespace kestrum::rules {

/// A request or an answer, as a row of blocks.
class CComFrame
{
public:
    explicit CComFrame(LoadContext& context);

    ComResult Execute(ICommuPort& port, const Job& job, CHmiDigital& result) const;

private:
    /// The bytes on the line; nothing when a block can't be made.
    std::optional<Bytes> Compose(const Job& job, FrameBytes& frame) const;
    ComResult Receive(ICommuPort& port, const Job& job, FrameBytes& frame, CHmiDigital& result) const;

    struct Refusal
    {
        /// Never Done.
        ComResult result = ComResult::Failed;
        /// The characters of the whole refusal, up to its own end; 0 when its end wasn't found.
        size_t length = 0;
    };
    /// Reads the rest of a refusal, of which the characters of the first so many blocks have come.
    Refusal TakeRefusal(ICommuPort& port, const Job& job, const FrameBytes& frame, std::span<uint8_t> line,
                        size_t headBlocks, size_t head) const;
    /// Whether the first so many blocks of an answer agree; the values go to `value` as they are checked. `refusedBy`
    /// is the block that didn't, if any.
    bool Accepts(std::span<const uint8_t> line, const Job& job, FrameBytes& frame, size_t blocks, CHmiDigital& value,
                 size_t* refusedBy = nullptr) const;

    bool m_isAnswer;
    /// The full length of an answer, up to which a rejected one is taken off the line.
    size_t m_drainLength = 0;
    std::vector<std::unique_ptr<CBlock>> m_blocks;
};

/// A rule: the frames that one kind of request takes.
class CProtocol
{
public:
    CProtocol(CBlob& blob, bool usesCharacters);

    /// Stops at the first frame that fails.
    ComResult RunFrames(ICommuPort& port, const Job& job, CHmiDigital& result) const;
    /// That of its last data block.
    ByteOrder GetOrder() const { return m_order; }

private:
    ByteOrder m_order;
    std::vector<CComFrame> m_frames;
};

} // namespace kestrum::rules
