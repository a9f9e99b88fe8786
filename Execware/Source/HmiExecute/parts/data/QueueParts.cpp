#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/data/Element.h"
#include "HmiExecute/parts/data/Location.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

enum class WalkDirection : uint8_t { Forward, Backward };

int SignOf(WalkDirection direction)
{
    return direction == WalkDirection::Forward ? 1 : -1;
}

/// Advances the head by one slot, at the cost of the oldest record when the ring is full.
class CRecord final : public CQueue
{
    bool GetParam(int number, CHmiDigital& value) const override
    {
        return CQueue::GetParam(number, value) || AnswerParam(number - kFirstOwnParam, value, IsEmpty(), IsFull());
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital*) override
    {
        FollowEnds(run);
        if (!m_ring.IsValidPosition(m_head) || !m_ring.IsValidPosition(m_tail)) {
            MakeEmpty();
            return true;
        }
        if (IsFull())
            m_tail = m_ring.StepForward(m_tail);
        m_head = m_ring.StepForward(m_head);
        return true;
    }

    bool IsEmpty() const { return m_head == m_tail; }
    bool IsFull() const { return m_ring.StepForward(m_head) == m_tail; }
};

/// Walks from the head to the tail and collects a value at each slot that meets a condition.
class CPick final : public CQueue
{
    void LoadFields(CRecordReader& in) override
    {
        constexpr size_t kMostBytes = 16 << 20;
        m_ring.count = in.Raw().I32();
        m_length = in.Raw().U16();
        in.Raw().U16(); // the number picked
        const ElementType type = ReadElementType(in);
        m_unitSize = ElementSize(type, type == ElementType::Text ? in.Raw().U16() : 0);
        if (m_length * m_unitSize > kMostBytes)
            ThrowDamaged();
        m_data = in.U8().link;
        m_ring.slotLength = in.Raw().U8();
        LoadEnds(in);
        m_start = m_head;
        m_condition = in.Flag();
        m_skip = in.I32();
        m_direction = in.Code<WalkDirection>();
        m_reversesOutput = in.RawFlag();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return CQueue::GetParam(number, value)
               || AnswerParam(number - kFirstOwnParam, value, m_length, m_collected, 0, m_condition);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (HasLinks())
            m_head = m_start;
        FollowEnds(run);
        if (const int skip = m_skip(run); skip > 0) {
            if (m_direction > WalkDirection::Backward)
                return false;
            m_head = m_ring.Stepped(m_head, skip * SignOf(m_direction));
        }

        std::vector<uint8_t> units(m_length * m_unitSize);
        const auto unit = [&](int index) { return std::span(units).subspan(index * m_unitSize, m_unitSize); };
        const std::optional<BlockRead> block = DirectRead(run);
        if (block)
            TakeRing(*block);
        int collected = m_collected = 0;
        // A tail that is no slot is never met, so once round the ring is the limit.
        for (int steps = 0; steps < m_ring.count && m_head != m_tail && collected < m_length; ++steps) {
            if (m_condition(run)) {
                if (block)
                    ReadInto(run, *block, unit(collected));
                else if (CHmiDigital value; m_data.GetValue(run, value))
                    CopyBytes(value.GetData(), unit(collected));
                m_collected = ++collected;
            }
            m_head = m_ring.Stepped(m_head, SignOf(m_direction));
        }

        for (int index = 0; m_reversesOutput && index < collected / 2; ++index)
            std::ranges::swap_ranges(unit(index), unit(collected - 1 - index));
        if (result)
            result->SetBuffer(units);
        return true;
    }

    /// The data link's block of registers, when the link reads nothing else and has no effect of its own, so that
    /// the pick can read the registers itself, with the address that the block's link gives at each slot.
    std::optional<BlockRead> DirectRead(CRunContext& run) const
    {
        const LinkTarget* reader = m_data.Target();
        if (!reader || reader->kind != LinkKind::Output)
            return {};
        std::optional<BlockRead> block = reader->unit->AsBlockRead(run);
        const LinkTarget* address = block ? block->addressLink.Target() : nullptr;
        return address && address->kind != LinkKind::Parameter ? std::nullopt : block;
    }

    /// The words of the whole ring and of the block after its last slot, read at once, where the walk reads nothing
    /// else and they are not many more than it collects; else none.
    void TakeRing(const BlockRead& block)
    {
        constexpr int64_t kMostWords = 1 << 20;
        const int64_t words = (m_ring.Last() - m_ring.First()) + std::max(block.words, 0);
        const int64_t collectedWords = (int64_t{m_length} + 1) * std::max({m_ring.slotLength, block.words, 1});
        m_ringWords.clear();
        if (m_ring.slotLength <= 0 || !m_condition.link.IsPure() || words <= 0 || words > kMostWords
            || words > 2 * collectedWords)
            return;
        m_ringWords.resize(size_t(words) * sizeof(uint16_t));
        if (!block.area.Read(m_ring.First(), m_ringWords))
            m_ringWords.clear();
    }

    /// What the block gives, as the link would.
    void ReadInto(CRunContext& run, const BlockRead& block, std::span<uint8_t> unit)
    {
        const int64_t address =
            block.addressLink.IsSet() ? block.addressLink.Get<int32_t>(run).value_or(block.address) : block.address;
        const size_t bytes = size_t(std::max(block.words, 0)) * sizeof(uint16_t);
        const int64_t offset = (address - m_ring.First()) * int64_t{sizeof(uint16_t)};
        if (!m_ringWords.empty() && bytes > 0 && offset >= 0 && size_t(offset) + bytes <= m_ringWords.size()) {
            CopyBytes(std::span(m_ringWords).subspan(size_t(offset), bytes), unit);
            return;
        }
        m_block.assign(bytes, 0);
        block.area.Read(address, m_block);
        CopyBytes(m_block, unit);
    }

    int m_length = 0;
    size_t m_unitSize = 0;
    CUnitLink m_data;
    std::vector<uint8_t> m_block;     ///< Of the slot being read.
    std::vector<uint8_t> m_ringWords; ///< Of the whole ring, when they were read at once.
    int64_t m_start = 0;
    LinkedFlag m_condition;
    LinkedInt m_skip;
    WalkDirection m_direction = WalkDirection::Forward;
    bool m_reversesOutput = false;
    int m_collected = 0;
};

/// Presents one slot at each evaluation, from the head to the tail, and gives true at the last.
class CSearch final : public CQueue
{
    void LoadFields(CRecordReader& in) override
    {
        m_ring.count = in.Raw().I32();
        m_ring.slotLength = in.Raw().I32();
        LoadEnds(in);
        in.Raw().Skip(2 * sizeof(int32_t)); // the current and the next position
        m_direction = in.Code<WalkDirection>();
        m_flag = in.Flag();

        MakeEmpty();
        m_current = m_head;
        m_next = m_ring.Stepped(m_current, SignOf(m_direction));
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return CQueue::GetParam(number, value)
               || AnswerParam(number - kFirstOwnParam, value, m_current, m_next, m_flag);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (HasLinks() && m_steps == 0) {
            FollowEnds(run);
            if (m_head == m_tail)
                return result && PutParam(*result, true);
            m_next = m_head;
        }
        m_current = m_next;
        m_next = m_ring.Stepped(m_next, SignOf(m_direction));
        if (std::abs(m_current - m_tail) > int64_t{m_ring.count} * m_ring.slotLength) {
            m_steps = 0;
            return false;
        }

        // A tail that is no slot is never met, so once round the ring is the limit.
        const bool isOver = m_current == m_tail || ++m_steps >= m_ring.count;
        if (isOver)
            m_steps = 0;
        if (result)
            result->SetBool(isOver);
        return true;
    }

    WalkDirection m_direction = WalkDirection::Forward;
    LinkedFlag m_flag;
    int64_t m_current = 0;
    int64_t m_next = 0;
    int m_steps = 0; ///< Of the walk that is under way.
};

/// Posts its operand for the first display that takes location commands.
class CLocationCommand final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand = in.I32(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        run.locationCommand = m_operand(run);
        return Done(result);
    }
};

} // namespace

void AddQueueParts(CUnitFactory& factory)
{
    factory.Add<CPick>(PanelCode::Pick);
    factory.Add<CRecord>(PanelCode::Record);
    factory.Add<CLocation>(PanelCode::Location);
    factory.Add<CLocationCommand>(PanelCode::LocationCommand);
    factory.Add<CSearch>(PanelCode::Search);
}

} // namespace kestrum
