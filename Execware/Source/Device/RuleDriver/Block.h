#pragma once

#include "Device/RuleDriver/Blob.h"
#include "Device/RuleDriver/Job.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestrum::rules {

using Bytes = std::vector<uint8_t>;

/// The raw bytes of each block of one frame. They have their lengths from the start, and are zeros until composed.
struct FrameBytes
{
    /// The bytes of these blocks, counted from 1; nothing when the range includes the frame's last block, leaves the
    /// frame, or holds a block without length.
    std::optional<Bytes> CopyRange(int first, int last) const;

    std::vector<Bytes> blocks;
};

/// The order of bytes and words on the line, against the values' own, which is lowest first.
struct ByteOrder
{
    static ByteOrder Load(CBlob& blob);

    /// Turns each element of `elementBytes` from one order into the other.
    void Apply(std::span<uint8_t> bytes, size_t elementBytes) const;

    bool swapBytes = false;
    bool swapWords = false;
};

/// A number of 1, 2 or 4 bytes on the line.
struct NumberForm
{
    static NumberForm Load(CBlob& blob);

    /// Nothing when the size is none of the three.
    std::optional<Bytes> Encode(uint32_t number) const;

    ByteOrder order;
    size_t size = 0;
};

/// The bytes of one value, lowest first, as a byte, a word or a double word by their count.
CHmiDigital NumberOf(std::span<const uint8_t> bytes);

/// What the blocks of one rule are loaded with.
struct LoadContext
{
    /// Reads a block's encoding byte, and answers as CBlock::GetEncoding does.
    size_t ReadEncoding() const
    {
        const bool oneCharacter = blob.U8() != 0;
        return !usesCharacters ? 0 : oneCharacter ? 1 : 2;
    }

    CBlob& blob;
    bool usesCharacters;
    /// That of the rule's last data block.
    ByteOrder& ruleOrder;
};

/// One field of a frame.
class CBlock
{
public:
    /// Throws BadRules.
    static std::unique_ptr<CBlock> Load(LoadContext& context);
    virtual ~CBlock() = default;

    /// Hexadecimal characters for each byte on the line; 0 for the bytes themselves.
    size_t GetEncoding() const { return m_encoding; }
    virtual size_t ComputeLength(const Job&) const { return 1; }
    /// Whether an answer's bytes of it can be checked before the blocks after it have come.
    virtual bool ChecksAlone() const { return false; }
    /// Whether it is made of the other blocks' bytes, and so has to be composed after them.
    virtual bool CoversOthers() const { return false; }
    /// Whether it names the station that a frame is for, or from.
    virtual bool NamesStation() const { return false; }
    virtual bool IsChecksum() const { return false; }

    /// A checksum's bytes for a shorter frame that ends in it, such as a refusal in place of an answer: of the raw
    /// bytes before it from where the first block that it covers starts. Nothing for other blocks, or when the
    /// checksum can't be computed.
    virtual std::optional<Bytes> ChecksumOf(const Job&, const FrameBytes&, std::span<const uint8_t>) const
    {
        return std::nullopt;
    }

    /// The block's raw bytes in a request; nothing when they can't be made.
    virtual std::optional<Bytes> Compose(const Job& job, const FrameBytes& frame) const = 0;
    /// Checks the block's bytes in an answer, or stores them in the result. Most must be what Compose would send.
    virtual bool Verify(const Job& job, const FrameBytes& frame, const Bytes& received, CHmiDigital& result) const;

protected:
    explicit CBlock(size_t encoding = 0) : m_encoding(encoding) {}
    void LoadEncoding(const LoadContext& context) { m_encoding = context.ReadEncoding(); }

private:
    size_t m_encoding;
};

/// The block of the values themselves.
std::unique_ptr<CBlock> LoadDataBlock(LoadContext& context);

} // namespace kestrum::rules
