// The data blocks, one class for each way in which a value can stand in a frame.

#include "Device/RuleDriver/Block.h"
#include "Device/RuleDriver/Operation.h"
#include "DriverApi/RuleCodes.h"

namespace kestrum::rules {
namespace {

constexpr uint8_t kOneCharacterPerBit = 1;

bool HoldsBuffer(const CHmiDigital& value)
{
    return value.GetType() == CHmiDigital::Type::Buffer;
}

/// What the data blocks share. Their length is that of the request's value, unless they say otherwise.
class CBlockData : public CBlock
{
public:
    /// The encoding stands before the data kind, and so is read before the class is known.
    explicit CBlockData(size_t encoding) : CBlock(encoding) {}
    size_t ComputeLength(const Job& job) const override { return job.Bytes(); }
};

/// The values as they are, in the line's order.
class CBlockValues final : public CBlockData
{
public:
    CBlockValues(size_t encoding, ByteOrder order) : CBlockData(encoding), m_order(order) {}

    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        const CHmiDigital& value = job.value;
        if (job.GetDataType() != DataType::Block) {
            const auto number = job.Bytes() == 2 ? value.GetWord() : static_cast<uint32_t>(value.GetLong());
            return NumberForm{m_order, std::min(job.Bytes(), sizeof number)}.Encode(number);
        }
        if (value.GetData().size() < job.Bytes())
            return std::nullopt;
        Bytes bytes(value.GetData().begin(), value.GetData().begin() + static_cast<ptrdiff_t>(job.Bytes()));
        m_order.Apply(bytes, ElementBytes(job));
        return bytes;
    }

    bool Verify(const Job& job, const FrameBytes&, const Bytes& received, CHmiDigital& result) const override
    {
        Bytes bytes = received;
        m_order.Apply(bytes, ElementBytes(job));
        if (job.GetDataType() == DataType::Block)
            result.SetBuffer(bytes);
        else
            result = NumberOf(bytes);
        return true;
    }

private:
    static size_t ElementBytes(const Job& job)
    {
        return job.GetDataType() == DataType::Block ? static_cast<size_t>(job.bitLength / 8) : job.Bytes();
    }

    const ByteOrder m_order;
};

/// A number in an answer, of which an expression makes a truth value; or one that a request computes.
class CBlockComputed final : public CBlockData
{
public:
    CBlockComputed(size_t encoding, LoadContext& context, bool isBitTest)
        : CBlockData(encoding), m_isBitTest(isBitTest), m_form(NumberForm::Load(context.blob)),
          m_expression(COperation::ParseExpression(context.blob))
    {
        context.ruleOrder = m_form.order;
    }

    size_t ComputeLength(const Job&) const override { return m_form.size; }

    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        return m_isBitTest ? Bytes{} : NumberForm{{}, m_form.size}.Encode(m_expression->Evaluate(job, job.value));
    }

    bool Verify(const Job& job, const FrameBytes&, const Bytes& received, CHmiDigital& result) const override
    {
        if (m_isBitTest) {
            Bytes bytes = received;
            m_form.order.Apply(bytes, bytes.size());
            result.SetBool(m_expression->Evaluate(job, NumberOf(bytes)) != 0);
        }
        return m_form.size != 0;
    }

private:
    const bool m_isBitTest;
    const NumberForm m_form;
    const std::unique_ptr<COperation> m_expression;
};

/// One character for each bit, the highest first.
class CBlockBitCharacters final : public CBlockData
{
public:
    CBlockBitCharacters(size_t encoding, CBlob& blob) : CBlockData(encoding), m_one(blob.U8()), m_zero(blob.U8()) {}

    size_t ComputeLength(const Job& job) const override { return 8 * job.Bytes(); }

    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        const CHmiDigital& value = job.value;
        if (HoldsBuffer(value) && value.GetData().size() < job.Bytes())
            return std::nullopt;
        Bytes characters(ComputeLength(job));
        for (size_t bit = 0; bit < characters.size(); ++bit) {
            const uint8_t byte = HoldsBuffer(value) ? value.GetData()[bit / 8] : value.GetByte();
            characters[bit] = byte & 0x80 >> bit % 8 ? m_one : m_zero;
        }
        return characters;
    }

    bool Verify(const Job&, const FrameBytes&, const Bytes& received, CHmiDigital& result) const override
    {
        Bytes bytes((received.size() + 7) / 8);
        for (size_t bit = 0; bit < received.size(); ++bit)
            bytes[bit / 8] |= static_cast<uint8_t>(received[bit] == m_one ? 0x80 >> bit % 8 : 0);
        result.SetBuffer(bytes);
        return true;
    }

private:
    const uint8_t m_one;
    const uint8_t m_zero;
};

/// Bits that are moved by the address's remainder.
class CBlockShiftedBits final : public CBlockData
{
public:
    CBlockShiftedBits(size_t encoding, CBlob& blob) : CBlockData(encoding), m_modulus(blob.U8()) {}

    std::optional<Bytes> Compose(const Job& job, const FrameBytes&) const override
    {
        if (HoldsBuffer(job.value))
            return Shifted(job, job.value.GetData(), job.Bytes());
        Bytes bytes(job.Bytes());
        if (const size_t shift = Shift(job); shift < 8 && !bytes.empty())
            bytes[0] =
                static_cast<uint8_t>(job.IsWrite() ? job.value.GetByte() << shift : job.value.GetByte() >> shift);
        return bytes;
    }

    bool Verify(const Job& job, const FrameBytes&, const Bytes& received, CHmiDigital& result) const override
    {
        result.SetBuffer(Shifted(job, received, received.size()));
        return true;
    }

private:
    size_t Shift(const Job& job) const
    {
        return m_modulus == 0 ? 0 : static_cast<uint32_t>(job.request.address) % m_modulus;
    }

    Bytes Shifted(const Job& job, std::span<const uint8_t> source, size_t length) const
    {
        const size_t whole = Shift(job) / 8;
        const size_t rest = Shift(job) % 8;
        Bytes bytes(std::max(length, source.size() + 1));
        for (size_t index = 0; index + whole < source.size(); ++index) {
            if (job.IsWrite()) {
                bytes[index] = static_cast<uint8_t>(source[index + whole] >> (8 - rest));
                bytes[index + 1] += static_cast<uint8_t>(source[index + whole] << rest);
            } else {
                bytes[index + whole] += static_cast<uint8_t>(source[index] >> rest);
                bytes[index + whole + 1] = static_cast<uint8_t>(source[index] << (8 - rest));
            }
        }
        bytes.resize(length);
        return bytes;
    }

    const uint32_t m_modulus;
};

/// A data kind that this driver doesn't know: it sends nothing, and takes nothing from an answer.
class CBlockUnknownData final : public CBlockData
{
    using CBlockData::CBlockData;
    size_t ComputeLength(const Job&) const override { return 0; }
    std::optional<Bytes> Compose(const Job&, const FrameBytes&) const override { return Bytes{}; }
};

} // namespace

std::unique_ptr<CBlock> LoadDataBlock(LoadContext& context)
{
    const size_t encoding = context.ReadEncoding();
    switch (const auto kind = static_cast<DataKind>(context.blob.U8())) {
    case DataKind::Values:
        context.ruleOrder = ByteOrder::Load(context.blob);
        return std::make_unique<CBlockValues>(encoding, context.ruleOrder);
    case DataKind::BitTest:
    case DataKind::Computed:
    case DataKind::ComputedToo: return std::make_unique<CBlockComputed>(encoding, context, kind == DataKind::BitTest);
    case DataKind::Bits: {
        const bool asCharacters = context.blob.U8() == kOneCharacterPerBit;
        context.ruleOrder = ByteOrder::Load(context.blob);
        if (asCharacters)
            return std::make_unique<CBlockBitCharacters>(encoding, context.blob);
        return std::make_unique<CBlockShiftedBits>(encoding, context.blob);
    }
    }
    return std::make_unique<CBlockUnknownData>(encoding);
}

} // namespace kestrum::rules
