#include "HmiExecute/core/BlockExports.h"
#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/RecordReader.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/data/Element.h"
#include "HmiExecute/parts/data/Location.h"
#include "HmiExecute/parts/kit/PartKit.h"

#include <array>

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
    void LoadFields(CRecordReader& in) override
    {
        CQueue::LoadFields(in);
        in.Envir().Exports().NoteRing(m_ring);
    }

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
        if (const CRegister* area = EndsArea(run))
            run.Envir().Exports().Took(*area, m_ring.base);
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
        if (!Walk(run, {}))
            return false;
        if (result)
            result->SetBuffer(m_units);
        return true;
    }

    std::optional<size_t> BytesGiven() const override { return m_length * m_unitSize; }

    bool ExecuteInto(CRunContext& run, std::span<uint8_t> target) override { return Walk(run, target); }

    /// Collects from the head on. The records go straight into `target`, when it is given and holds them all and
    /// nothing that the walk reads can see it: else into the pick's own bytes, and from there into `target`.
    bool Walk(CRunContext& run, std::span<uint8_t> target)
    {
        if (HasLinks())
            m_head = m_start;
        FollowEnds(run);
        if (const int skip = m_skip(run); skip > 0) {
            if (m_direction > WalkDirection::Backward)
                return false;
            m_head = m_ring.Stepped(m_head, skip * SignOf(m_direction));
        }

        const std::optional<BlockRead> block = DirectRead(run);
        if (block)
            TakeRing(*block);
        const bool bare = TakeSlotTests(run);
        const size_t bytes = m_length * m_unitSize;
        const bool isStraight = target.size() >= bytes && block && (bare || !m_condition.link.IsSet());
        // Kept from walk to walk, so that a walk only writes what it collects and clears what it didn't.
        if (!isStraight)
            m_units.resize(bytes);
        const std::span<uint8_t> units = isStraight ? target.first(bytes) : std::span(m_units);
        const auto unit = [&](int index) { return units.subspan(index * m_unitSize, m_unitSize); };
        int collected = m_collected = 0;
        // A tail that is no slot is never met, so once round the ring is the limit.
        for (int steps = 0; steps < m_ring.count && m_head != m_tail && collected < m_length; ++steps) {
            if (bare ? SlotHolds(m_head) : m_condition(run)) {
                if (block)
                    ReadInto(run, *block, unit(collected));
                else if (CHmiDigital value; m_data.GetValue(run, value))
                    Put(value.GetData(), unit(collected));
                else
                    std::ranges::fill(unit(collected), 0);
                m_collected = ++collected;
            }
            // A step of one slot, as Stepped makes it, without its divisions.
            m_head = m_direction == WalkDirection::Forward ? m_ring.StepForward(m_head) : m_ring.StepBack(m_head);
        }

        std::ranges::fill(units.subspan(collected * m_unitSize), 0);
        for (int index = 0; m_reversesOutput && index < collected / 2; ++index)
            std::ranges::swap_ranges(unit(index), unit(collected - 1 - index));
        if (!isStraight && !target.empty())
            CopyBytes(m_units, target);
        return true;
    }

    /// Whether the condition is a test of the words of the slot alone, which the walk can then make itself; else the
    /// condition runs at each slot.
    bool TakeSlotTests(CRunContext& run)
    {
        m_tests.clear();
        m_slotWords = {};
        m_tested.clear();
        m_testedSlots = 0;
        const LinkTarget* condition = m_condition.link.Target();
        if (!condition || condition->kind != LinkKind::Output
            || !condition->unit->AddSlotTests(run, {*this, kHeadParam}, m_tests) || m_tests.empty()) {
            m_tests.clear();
            return false;
        }
        m_tested.resize(m_tests.size());
        return true;
    }

    /// A walk that goes on past a few slots reads the words of the whole ring at once, when its tests read one area
    /// within the slots.
    bool SlotHolds(int64_t slot)
    {
        constexpr int kSlotsOneByOne = 64;
        constexpr int64_t kMostWords = 1 << 20;
        if (++m_testedSlots == kSlotsOneByOne) {
            const int64_t words = int64_t{m_ring.count} * m_ring.slotLength;
            const bool withinSlots = std::ranges::all_of(m_tests, [&](const SlotTest& test) {
                return &test.word.area == &m_tests.front().word.area && test.word.offset >= 0
                       && test.word.offset < m_ring.slotLength;
            });
            if (withinSlots && words > 0 && words <= kMostWords) {
                // The buffer is kept from walk to walk, so that a walk only copies the words.
                if (m_ringBuffer.size() < size_t(words))
                    m_ringBuffer.resize(size_t(words));
                const std::span bytes(reinterpret_cast<uint8_t*>(m_ringBuffer.data()),
                                      size_t(words) * sizeof(uint16_t));
                if (m_tests.front().word.area.Read(m_ring.First(), bytes))
                    m_slotWords = std::span(m_ringBuffer).first(size_t(words));
            }
        }
        for (size_t index = 0; index < m_tests.size(); ++index) {
            const SlotTest& test = m_tests[index];
            const int64_t at = slot - m_ring.First() + test.word.offset;
            const uint16_t word = at >= 0 && at < std::ssize(m_slotWords)
                                      ? m_slotWords[size_t(at)]
                                      : test.word.area.GetWord(slot + test.word.offset);
            // The words that a walk tests, such as an event's number or a mark, take few values.
            TestedWord& known = m_tested[index][word % kKnownWords];
            if (known.word != word) {
                known.word = word;
                known.holds = test.holds(word);
            }
            if (!known.holds)
                return false;
        }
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
        m_ringWords = {};
        if (m_ring.slotLength <= 0 || !m_condition.link.IsPure() || words <= 0 || words > kMostWords
            || words > 2 * collectedWords)
            return;
        // The buffer is kept from walk to walk, so that a walk only copies the words.
        const size_t bytes = size_t(words) * sizeof(uint16_t);
        if (m_ringBytes.size() < bytes)
            m_ringBytes.resize(bytes);
        if (block.area.Read(m_ring.First(), std::span(m_ringBytes).first(bytes)))
            m_ringWords = std::span(m_ringBytes).first(bytes);
    }

    /// What the block gives, as the link would. A block at the pick's head is read there without asking the link.
    void ReadInto(CRunContext& run, const BlockRead& block, std::span<uint8_t> unit)
    {
        const LinkTarget* at = block.addressLink.Target();
        const int64_t address = at && at->kind == LinkKind::Parameter && at->unit == this && at->parameter == kHeadParam
                                    ? int64_t{static_cast<int32_t>(m_head)}
                                : at ? block.addressLink.Get<int32_t>(run).value_or(block.address)
                                     : block.address;
        const size_t bytes = size_t(std::max(block.words, 0)) * sizeof(uint16_t);
        const int64_t offset = (address - m_ring.First()) * int64_t{sizeof(uint16_t)};
        if (!m_ringWords.empty() && bytes > 0 && offset >= 0 && size_t(offset) + bytes <= m_ringWords.size()) {
            Put(m_ringWords.subspan(size_t(offset), bytes), unit);
            return;
        }
        m_block.assign(bytes, 0);
        block.area.Read(address, m_block);
        Put(m_block, unit);
    }

    /// A collected value in its unit, which it fills up with zeros: the units are used again from walk to walk.
    static void Put(std::span<const uint8_t> value, std::span<uint8_t> unit)
    {
        CopyBytes(value, unit);
        if (value.size() < unit.size())
            std::ranges::fill(unit.subspan(value.size()), 0);
    }

    int m_length = 0;
    size_t m_unitSize = 0;
    CUnitLink m_data;
    std::vector<uint8_t> m_block; ///< Of the slot being read.
    std::vector<uint8_t> m_units; ///< What the walk collected.
    std::vector<uint8_t> m_ringBytes;
    std::span<const uint8_t> m_ringWords; ///< Of the whole ring, when they were read at once.
    int64_t m_start = 0;
    LinkedFlag m_condition;
    std::vector<SlotTest> m_tests; ///< Of the condition, when the walk makes them itself.
    std::vector<uint16_t> m_ringBuffer;
    std::span<const uint16_t> m_slotWords; ///< Of the ring's slots, for the tests, when they were read at once.
    int m_testedSlots = 0;
    struct TestedWord
    {
        int32_t word = -1;
        bool holds = false;
    };
    static constexpr size_t kKnownWords = 16;
    std::vector<std::array<TestedWord, kKnownWords>> m_tested; ///< What each test gave for the words it met.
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
