/*
 * Builds the blocks that make up a frame from a rules blob, and lets each one compose its bytes
 * for a request or verify the bytes received for it. CBlock::Load reads a code and picks the
 * class, whose constructor then takes its own fields from the same blob, so the order of those
 * reads is the format. Later calls get a Job with the request and a FrameBytes with the bytes of
 * the blocks, which the length and checksum blocks look into. Composing reports failure as an
 * empty optional, and verifying as false.
 */
#include "Device/RuleDriver/Block.h"

#include "Device/RuleDriver/Operation.h"
#include "DriverApi/RuleCodes.h"
#include "Platform/Module.h"

#include <algorithm>

namespace kestrum::rules {
namespace {

/// A byte that is the same in every frame.
class CBlockFix final : public CBlock
{
public:
    // The encoding stands before the value in the blob and is there only for some codes. A wrong
    // flag would shift every read that follows.
    CBlockFix(LoadContext& context, bool encoded)
    {
        if (encoded)
            LoadEncoding(context);
        m_value = context.blob.U8();
    }
    bool ChecksAlone() const override { return true; }
    std::optional<Bytes> Compose(const Job&, const FrameBytes&) const override { return Bytes{m_value}; }

private:
    uint8_t m_value;
};

/// A byte that shows a number: a request gets its low byte, and an answer must have all of it.
class CBlockByte : public CBlock
{
public:
    explicit CBlockByte(LoadContext& context) { LoadEncoding(context); }
    std::optional<Bytes> Compose(const Job& job, const FrameBytes& frame) const override
    {
        return Bytes{static_cast<uint8_t>(Number(job, frame))};
    }
    bool Verify(const Job& job, const FrameBytes& frame, const Bytes& received, CHmiDigital&) const override
    {
        // Compares the full number, so 300 goes out as 44 but no received byte can match it. The
        // received bytes mustn't be empty.
        return received[0] == Number(job, frame);
    }

private:
    virtual int Number(const Job& job, const FrameBytes& frame) const = 0;
};

/// The length of some other blocks.
class CBlocksSize final : public CBlockByte
{
public:
    // The base reads the encoding first, then the members read their bytes in the order of their
    // declaration. Swapping m_first and m_last below would swap what they load.
    explicit CBlocksSize(LoadContext& context)
        : CBlockByte(context), m_first(context.blob.U8()), m_last(context.blob.U8())
    {}

private:
    int Number(const Job&, const FrameBytes& frame) const override
    {
        const std::optional<Bytes> range = frame.CopyRange(m_first, m_last);
        // No byte equals -1, so an answer can't pass when the range isn't available.
        return range ? static_cast<int>(range->size()) : -1;
    }

    const int m_first;
    const int m_last;
};

// The port index of the job. The inherited constructor stays public, as it is in the base,
// although the using-declaration stands in a private part.
class CBlockSelfPort final : public CBlockByte
{
    using CBlockByte::CBlockByte;
    bool ChecksAlone() const override { return true; }
    int Number(const Job& job, const FrameBytes&) const override { return job.portIndex; }
};

// The station of the request, which an answer has to repeat.
class CBlockDestStation final : public CBlockByte
{
    using CBlockByte::CBlockByte;
    bool ChecksAlone() const override { return true; }
    bool NamesStation() const override { return true; }
    int Number(const Job& job, const FrameBytes&) const override { return job.request.station; }
};

/// A code for the request's data type.
class CBlockType final : public CBlock
{
public:
    explicit CBlockType(LoadContext& context)
    {
        LoadEncoding(context);
        for (uint8_t& code : m_codes)
            code = context.blob.U8();
    }
    bool ChecksAlone() const override { return true; }
    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        // Data types count from 1, so type 1 takes the first code. Type 0 wraps round to a huge
        // index and is refused along with those above 5.
        const auto index = static_cast<size_t>(job.GetDataType()) - 1;
        return index < m_codes.size() ? std::optional(Bytes{m_codes[index]}) : std::nullopt;
    }

private:
    std::array<uint8_t, 5> m_codes{};
};

/// A byte of an answer that means nothing.
class CBlockFill final : public CBlock
{
    bool ChecksAlone() const override { return true; }
    // Succeeds with no bytes, which differs from the empty optional of a failure. CopyRange,
    // however, refuses a range that holds an empty block.
    std::optional<Bytes> Compose(const Job&, const FrameBytes&) const override { return Bytes{}; }
    bool Verify(const Job&, const FrameBytes&, const Bytes&, CHmiDigital&) const override { return true; }
};

/// A computed address, in binary or as decimal text.
class CBlockAddress final : public CBlock
{
public:
    // The flag decides which fields follow: a width and a padding flag for text, or an encoding
    // and a number form for binary. The expression comes last in both.
    explicit CBlockAddress(LoadContext& context) : m_isText(context.blob.U8() != 0)
    {
        if (m_isText) {
            m_form.size = context.blob.U8();
            m_padsWithZeros = context.blob.U8() != 0;
        } else {
            LoadEncoding(context);
            m_form = NumberForm::Load(context.blob);
        }
        m_address = COperation::ParseExpression(context.blob);
    }

    size_t ComputeLength(const Job&) const override { return m_form.size; }

    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        const uint32_t address = m_address->Evaluate(job, job.value);
        if (!m_isText)
            return m_form.Encode(address);
        // As text the size is the number of characters, sign included. With width 4, address 25
        // becomes "0025" or two spaces and "25", and 12345 is refused.
        const int width = static_cast<int>(m_form.size);
        const QByteArray text =
            QString::asprintf(m_padsWithZeros ? "%0*d" : "%*d", width, static_cast<int32_t>(address)).toLatin1();
        // Cut short, it would be another address.
        return text.size() == width ? std::optional(Bytes(text.begin(), text.end())) : std::nullopt;
    }

private:
    const bool m_isText;
    bool m_padsWithZeros = false;
    NumberForm m_form;
    std::unique_ptr<COperation> m_address;
};

/// The size of the request, in bits, bytes, words or double words.
class CBlockNumber final : public CBlock
{
public:
    explicit CBlockNumber(LoadContext& context)
    {
        LoadEncoding(context);
        m_form = NumberForm::Load(context.blob);
        m_unit = context.blob.U8();
    }

    size_t ComputeLength(const Job&) const override { return m_form.size; }

    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        static constexpr std::array<uint32_t, 4> kUnitBits{1, 8, 16, 32};
        // A unit outside 1 to 4 isn't noticed while loading; it makes composing fail here, before
        // it can index the table.
        if (m_unit < 1 || m_unit > kUnitBits.size())
            return std::nullopt;
        const uint32_t unitBits = kUnitBits[m_unit - 1];
        // Rounds up to whole units: 20 bits are (20 + 7) / 8 = 3 bytes, or (20 + 15) / 16 = 2
        // words.
        return m_form.Encode((job.Bits() + unitBits - 1) / unitBits);
    }

private:
    NumberForm m_form;
    size_t m_unit;
};

/// The checksum of some other blocks, by a routine of the checksum module.
class CBlockCheck final : public CBlock
{
public:
    explicit CBlockCheck(LoadContext& context)
    {
        LoadEncoding(context);
        m_form = NumberForm::Load(context.blob);
        m_first = context.blob.U8();
        m_last = context.blob.U8();
        const size_t routine = context.blob.U8();
        // The decorated name of a 32-bit stdcall export: 12 is the size of its arguments, three of
        // 4 bytes each. Sum looks the name up only when a checksum is needed.
        m_export = QString("_%1@12").arg(routine < kChecksumRoutines.size() ? kChecksumRoutines[routine] : "");
        m_parameter = context.blob.U16();
    }

    size_t ComputeLength(const Job&) const override { return m_form.size; }
    bool CoversOthers() const override { return true; }
    bool IsChecksum() const override { return true; }

    std::optional<Bytes> Compose(const Job& job, const FrameBytes& frame) const override
    {
        const std::optional<Bytes> covered = frame.CopyRange(m_first, m_last);
        return covered ? Sum(job, *covered) : std::nullopt;
    }

    // Works on the raw line and covers everything from block m_first to the end of the line;
    // m_last plays no part. With blocks of 1, 2 and 4 bytes, m_first = 3 starts at byte 3.
    std::optional<Bytes> ChecksumOf(const Job& job, const FrameBytes& frame,
                                    std::span<const uint8_t> line) const override
    {
        if (m_first < 1 || m_first > std::ssize(frame.blocks))
            return std::nullopt;
        size_t from = 0;
        for (int number = 1; number < m_first; ++number)
            from += frame.blocks[static_cast<size_t>(number - 1)].size();
        // A start beyond the line has to be caught here, since subspan doesn't check it. A start
        // right at the end gives a checksum over no bytes.
        return from <= line.size() ? Sum(job, line.subspan(from)) : std::nullopt;
    }

private:
    std::optional<Bytes> Sum(const Job& job, std::span<const uint8_t> covered) const
    {
        auto* const routine = job.checksums ? job.checksums->Find<ChecksumFunction>(m_export) : nullptr;
        if (!routine)
            return std::nullopt;
        // The form keeps only as many low bytes of the result as its size, so a 32-bit sum may
        // lose its high part.
        return m_form.Encode(routine(covered.data(), static_cast<int32_t>(covered.size()), m_parameter));
    }

    NumberForm m_form;
    int m_first;
    int m_last;
    QString m_export;
    uint16_t m_parameter;
};

} // namespace

// Joins the blocks from first to last, counted from 1, so block 2 is blocks[1]. An empty block
// among them makes the whole range unavailable, rather than giving a shorter one.
std::optional<Bytes> FrameBytes::CopyRange(int first, int last) const
{
    if (first < 1 || last >= std::ssize(blocks))
        return std::nullopt;
    Bytes range;
    for (int number = first; number <= last; ++number) {
        const Bytes& block = blocks[static_cast<size_t>(number - 1)];
        if (block.empty())
            return std::nullopt;
        range.insert(range.end(), block.begin(), block.end());
    }
    return range;
}

ByteOrder ByteOrder::Load(CBlob& blob)
{
    // A flag of 0 turns its swap on. Braces evaluate from left to right, so the two bytes are read
    // in the order of the members.
    return {blob.U8() == 0, blob.U8() == 0};
}

void ByteOrder::Apply(std::span<uint8_t> bytes, size_t elementBytes) const
{
    if (elementBytes != 2 && elementBytes != 4)
        return;
    // Exchanges the two words of each double word: 12 34 56 78 becomes 56 78 12 34. With the byte
    // swap below it ends as 78 56 34 12, a full reversal. An incomplete element at the end is left
    // alone by either loop.
    for (size_t at = 0; swapWords && elementBytes == 4 && at + 4 <= bytes.size(); at += 4)
        std::swap_ranges(&bytes[at], &bytes[at + 2], &bytes[at + 2]);
    for (size_t at = 0; swapBytes && at + 2 <= bytes.size(); at += 2)
        std::swap(bytes[at], bytes[at + 1]);
}

NumberForm NumberForm::Load(CBlob& blob)
{
    const ByteOrder order = ByteOrder::Load(blob);
    const int code = blob.U8();
    // Codes 1, 2 and 3 stand for 1, 2 and 4 bytes. Any other code gives size 0, which Encode
    // refuses.
    return {order, code >= 1 && code <= 3 ? size_t{1} << (code - 1) : 0};
}

std::optional<Bytes> NumberForm::Encode(uint32_t number) const
{
    if (size == 0)
        return std::nullopt;
    Bytes bytes(size);
    // Takes the low bytes on a little-endian machine: 0x1234 in two bytes is 34 12 before the
    // order is applied. The size mustn't exceed the 4 bytes of the number. Load ensures that, and
    // an address in text, which may be wider, doesn't come here.
    std::memcpy(bytes.data(), &number, size);
    order.Apply(bytes, size);
    return bytes;
}

CHmiDigital NumberOf(std::span<const uint8_t> bytes)
{
    uint32_t number = 0;
    // Uses at most four bytes, the first as the lowest. Missing ones stay 0, so three bytes make a
    // double word with a zero high byte, and no bytes make a double word of 0.
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof number), reinterpret_cast<uint8_t*>(&number));
    CHmiDigital value;
    if (bytes.size() == 1)
        value.SetByte(static_cast<uint8_t>(number));
    else if (bytes.size() == 2)
        value.SetWord(static_cast<uint16_t>(number));
    else
        value.SetDWord(number);
    return value;
}

// Each constructor must consume exactly its own fields, because the next block starts where it
// stops. An unknown code can't be skipped, as its length isn't known, so it throws; a blob that
// ends too early throws from its read.
std::unique_ptr<CBlock> CBlock::Load(LoadContext& context)
{
    switch (static_cast<BlockCode>(context.blob.U8())) {
    case BlockCode::Mark: return std::make_unique<CBlockFix>(context, false);
    case BlockCode::Function:
    case BlockCode::SubFunction:
    case BlockCode::Constant: return std::make_unique<CBlockFix>(context, true);
    case BlockCode::Size: return std::make_unique<CBlocksSize>(context);
    case BlockCode::SelfPort: return std::make_unique<CBlockSelfPort>(context);
    case BlockCode::DestStation: return std::make_unique<CBlockDestStation>(context);
    case BlockCode::Address: return std::make_unique<CBlockAddress>(context);
    case BlockCode::Number: return std::make_unique<CBlockNumber>(context);
    case BlockCode::Type: return std::make_unique<CBlockType>(context);
    case BlockCode::Data: return LoadDataBlock(context);
    case BlockCode::Check: return std::make_unique<CBlockCheck>(context);
    case BlockCode::Fill: return std::make_unique<CBlockFill>();
    }
    throw BadRules{};
}

bool CBlock::Verify(const Job& job, const FrameBytes& frame, const Bytes& received, CHmiDigital&) const
{
    // A block that can't be composed gives an empty optional, which equals no received bytes, so
    // the check fails.
    return Compose(job, frame) == received;
}

} // namespace kestrum::rules
