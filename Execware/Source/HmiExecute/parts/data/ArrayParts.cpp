#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/data/Element.h"
#include "HmiExecute/parts/kit/DeviceReads.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// Runs its first child once for each value of a counter. A step that never leads to the end runs it just once.
class CHmiFor final : public CActUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_operand = in.I32();
        m_stop = in.I32();
        m_step = in.Raw().I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_operand, m_stop, m_counter);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        // The end may come from a register, and however far off it is, touches and the exit must get through.
        constexpr int kRunsInOneTurn = 10000;
        constexpr Milliseconds kRest(1);

        const int start = m_operand(run);
        const int stop = m_stop(run);
        Done(result);
        CHmiUnit* body = Child(0);
        if (!body)
            return true;

        m_counter = start;
        for (int64_t counter = start, runs = 1; counter < stop; ++runs) {
            if (!body->Execute(run, canvas, nullptr) || run.IsStopping())
                return false;
            if (m_step <= 0)
                break;
            if (runs % kRunsInOneTurn == 0)
                run.Outside([&] { std::this_thread::sleep_for(kRest); });
            counter += m_step;
            m_counter = SaturatingCast(static_cast<double>(counter));
        }
        return true;
    }

    LinkedInt m_stop;
    int m_step = 1;
    int m_counter = 0;
};

/// Values that lie one behind the other in a block of bytes. The operand is the index of the current one.
class CElementList : public CActUnit
{
public:
    std::span<const uint8_t> Memory() const { return m_memory; }
    /// Grows whenever the memory may have changed.
    uint64_t Changes() const { return m_changes; }

protected:
    struct Entry
    {
        Element element;
        std::span<const uint8_t> stored;
        CUnitLink link;
    };

    void Append(ElementType type, size_t size, std::span<const uint8_t> stored, CUnitLink link)
    {
        m_entries.push_back({{type, m_memory.size(), size}, stored, link});
        m_memory.resize(m_memory.size() + size);
    }

    /// False when the entry has no link.
    bool StoreLinked(CRunContext& run, const Entry& entry)
    {
        CHmiDigital value;
        if (!entry.link.GetValue(run, value))
            return false;
        entry.element.Store(m_memory, value);
        return true;
    }

    void OverlayLinked(CRunContext& run, const CUnitLink& whole)
    {
        // The output of another list is its current element, which is read where it lies, without a copy. A grid's
        // cells each take their record so.
        if (!m_overlaidList) {
            const LinkTarget* target = whole.Target();
            auto* list =
                target && target->kind == LinkKind::Output ? dynamic_cast<CElementList*>(target->unit) : nullptr;
            m_overlaidList = list && list != this && list->RunsAlikeWithoutResult() ? list : nullptr;
        }
        if (CElementList* list = *m_overlaidList) {
            if (list->Execute(run, run.NoCanvas(), nullptr))
                CopyBytes(list->CurrentBytes(), m_memory);
            return;
        }
        if (CHmiDigital value; whole.GetValue(run, value))
            CopyBytes(value.GetData(), m_memory);
    }

    /// Whether Execute does the same, but for the result, when no result is asked for.
    virtual bool RunsAlikeWithoutResult() const { return true; }

    /// The bytes of the result that Execute gives.
    std::span<const uint8_t> CurrentBytes() const
    {
        const Entry* entry = Current();
        return entry ? std::span<const uint8_t>(m_memory).subspan(entry->element.offset, entry->element.size)
                     : std::span<const uint8_t>();
    }

    const Entry* At(int index) const
    {
        return index >= 0 && index < std::ssize(m_entries) ? &m_entries[index] : nullptr;
    }
    const Entry* Current() const { return At(m_operand.stored); }

    /// The end of Execute; false when the index names no element.
    bool GiveCurrent(CHmiDigital* result) const
    {
        const Entry* entry = Current();
        if (entry && result)
            *result = entry->element.AsResult(m_memory);
        return entry != nullptr;
    }

    bool AnswerElement(const Entry* entry, CHmiDigital& value) const
    {
        return entry && PutParam(value, entry->element.AsParam(m_memory));
    }

    bool AnswerWhole(CHmiDigital& value) const
    {
        value.SetBuffer(m_memory);
        return true;
    }

    /// Its memory and its index are what its parameters show, so an evaluation that a link reads them after can't be
    /// left out. Known once the links are set: a grid's cells all ask it of the array of its rows.
    bool IsPure() const final
    {
        if (!m_isPure)
            m_isPure = !IsReadAsParameter() && m_operand.link.IsPure() && AreOwnLinksPure()
                       && std::ranges::all_of(m_entries, [](const Entry& entry) { return entry.link.IsPure(); });
        return *m_isPure;
    }
    /// Of the links that only some lists have, and of what else may keep an evaluation from being left out.
    virtual bool AreOwnLinksPure() const { return true; }

    /// The bytes that another list reads through a link to the parameter, when that is its whole memory.
    virtual bool IsWholeParam(int number) const = 0;

    /// To be called whenever the memory may have changed.
    void Changed() { ++m_changes; }

    /// The list that a link reads the whole memory of as a parameter, without running anything.
    static const CElementList* WholeOf(const CUnitLink& link)
    {
        const LinkTarget* target = link.Target();
        if (!target || target->kind != LinkKind::Parameter)
            return nullptr;
        const auto* list = dynamic_cast<const CElementList*>(target->unit);
        return list && list->IsWholeParam(target->parameter) ? list : nullptr;
    }

    std::vector<Entry> m_entries;
    std::vector<uint8_t> m_memory;
    uint64_t m_changes = 0;

private:
    mutable std::optional<bool> m_isPure;
    /// The list whose current element the whole value is read from where it lies, if any; known once the links are set.
    std::optional<CElementList*> m_overlaidList;
};

/// An array that is built afresh from constants and links whenever it is evaluated.
///
/// A grid evaluates it once for each of its cells, so it rewrites only what may differ from the last evaluation: the
/// elements that have links, and whatever the whole array's last value covered and this one doesn't. When its whole
/// value is another list's memory, read as a parameter, and that hasn't changed, nor has the language, the memory is
/// what it was, and isn't copied again; so too when it is a read of the panel's own words whose address and words
/// haven't changed since the last evaluation (their write stamps). Every other link is still followed at every
/// evaluation, in the same order, and so is the read's address link.
class CHmiArray final : public CElementList
{
    void LoadFields(CRecordReader& in) override
    {
        const ElementType type = ReadElementType(in);
        const size_t size = ElementSize(type, in.Raw().U16());
        const int count = in.Raw().U16();
        m_operand = in.U16();
        m_whole = in.U8().link;
        const size_t languages = std::max<size_t>(in.Raw().U8(), 1);
        m_variants = type == ElementType::Text ? languages : 1;
        for (int index = 0; index < count; ++index) {
            const auto stored = in.Raw().Bytes(size * m_variants);
            Append(type, size, stored, in.Link());
        }
    }

    bool IsWholeParam(int number) const override { return number == 1; }
    bool AreOwnLinksPure() const override { return m_whole.IsPure(); }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        if (number == 0)
            return PutParam(value, m_operand);
        return number == 1 ? AnswerWhole(value) : AnswerElement(At(number - 2), value);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // The links are set once the whole page has loaded.
        if (!m_links) {
            m_links = Links{std::ranges::any_of(m_entries, [](const Entry& entry) { return entry.link.IsSet(); }),
                            WholeOf(m_whole), !IsReadAsParameter()};
        }
        m_operand.stored = m_operand(run);
        const size_t variant = run.Envir().LanguageEntry(m_variants);
        const bool isFresh = variant != m_builtVariant;
        m_builtVariant = variant;
        for (const Entry& entry : isFresh || m_links->ofElements ? std::span(m_entries) : std::span<Entry>()) {
            if (entry.link.IsSet()) {
                CHmiDigital value;
                entry.link.GetValue(run, value);
                std::ranges::fill(entry.element.In(m_memory), 0);
                entry.element.Store(m_memory, value);
            } else if (isFresh) {
                StoreStored(entry);
            }
        }
        Overlay(run, isFresh);
        return GiveCurrent(result);
    }

    void StoreStored(const Entry& entry)
    {
        CopyBytes(entry.stored.subspan(m_builtVariant * entry.element.size), entry.element.In(m_memory));
    }

    /// The whole array's value over the start of the memory; where the last one reached further, the elements are
    /// their stored values again.
    void Overlay(CRunContext& run, bool isFresh)
    {
        const CElementList* source = m_links->wholeList;
        CHmiDigital value;
        std::span<const uint8_t> bytes;
        if (source) {
            m_lastRead.reset();
            bytes = source->Memory();
            if (m_links->isSeenOnlyAsResult)
                return OverlayCurrent(bytes);
            if (!isFresh && !m_links->ofElements && source == m_source && source->Changes() == m_sourceChanges
                && std::min(bytes.size(), m_memory.size()) == m_overlaid)
                return;
            m_source = source;
            m_sourceChanges = source->Changes();
        } else if (const std::optional<BlockRead> block = WholeRead(run)) {
            m_source = nullptr;
            ReadBlock(run, *block, isFresh);
            return;
        } else if (CHmiUnit* giver = WholeGiver()) {
            // Such as the pick of an extended grid's records: they go straight into the memory.
            m_source = nullptr;
            m_lastRead.reset();
            const size_t size = *giver->BytesGiven();
            Cover(size);
            if (!giver->ExecuteInto(run, std::span(m_memory).first(std::min(size, m_memory.size()))))
                Cover(0);
            return;
        } else {
            m_source = nullptr;
            m_lastRead.reset();
            if (m_whole.GetValue(run, value))
                bytes = value.GetData();
        }
        Cover(bytes.size());
        CopyBytes(bytes, m_memory);
    }

    /// The whole array's value over the current element alone, for an array whose memory nothing reads but its
    /// results: that element is what it would be with the whole value over the whole memory, and each other one
    /// becomes so once it is current. The other list's memory keeps its size.
    void OverlayCurrent(std::span<const uint8_t> bytes)
    {
        Changed();
        const Entry* entry = Current();
        if (!entry)
            return;
        // Past the whole value, which is as long at every evaluation, an element holds what it was given above.
        const Element& element = entry->element;
        const size_t covered = std::min(bytes.size(), m_memory.size());
        if (element.offset < covered)
            CopyBytes(bytes.subspan(element.offset, covered - element.offset), element.In(m_memory));
    }

    /// Before the whole array's value of that many bytes is put over the start of the memory: where the last one
    /// reached further, the elements are their stored values again.
    void Cover(size_t size)
    {
        const size_t covered = std::min(size, m_memory.size());
        for (const Entry& entry : m_entries) {
            const Element& element = entry.element;
            if (!entry.link.IsSet() && element.offset + element.size > covered && element.offset < m_overlaid)
                StoreStored(entry);
        }
        m_overlaid = covered;
        Changed();
    }

    /// The run of the panel's own words that the whole array's link reads, where reading it is all that the link's
    /// part does: the array then reads them itself, as the part would.
    std::optional<BlockRead> WholeRead(CRunContext& run) const
    {
        const LinkTarget* reader = m_whole.Target();
        return reader && reader->kind == LinkKind::Output ? reader->unit->AsBlockRead(run) : std::nullopt;
    }

    /// The part that the whole array's link runs, where it can write its value's bytes straight into the memory.
    CHmiUnit* WholeGiver() const
    {
        const LinkTarget* giver = m_whole.Target();
        return giver && giver->kind == LinkKind::Output && giver->unit->BytesGiven() ? giver->unit : nullptr;
    }

    /// Reads the block's words over the memory as its part would, after its address link; unless they and the
    /// address are as they were at the last read, and nothing else has rewritten the memory since, which then holds
    /// them still. A block that the memory holds whole is read straight into it.
    void ReadBlock(CRunContext& run, const BlockRead& block, bool isFresh)
    {
        const int64_t address =
            block.addressLink.IsSet() ? block.addressLink.Get<int32_t>(run).value_or(block.address) : block.address;
        // Taken before the words, so that a write between the two is read again next time.
        const uint64_t stamp = block.area.WriteStamp(address, block.words);
        const ReadMark mark{address, block.words, stamp};
        if (!isFresh && !m_links->ofElements && m_lastRead == mark)
            return;
        m_lastRead = mark;
        const size_t size = size_t(std::max(block.words, 0)) * sizeof(uint16_t);
        Cover(size);
        // Words that the area doesn't hold all of read as zeros.
        if (size <= m_memory.size()) {
            const std::span<uint8_t> target = std::span(m_memory).first(size);
            if (!block.area.Read(address, target))
                std::ranges::fill(target, 0);
            return;
        }
        m_block.assign(size, 0);
        block.area.Read(address, m_block);
        CopyBytes(m_block, m_memory);
    }

    CUnitLink m_whole;
    size_t m_variants = 1; ///< A text has one for each language.
    struct Links
    {
        bool ofElements = false;
        const CElementList* wholeList = nullptr; ///< When the whole array's value is that list's memory.
        /// No link reads its parameters, so that of its memory only the current element is ever seen.
        bool isSeenOnlyAsResult = false;
    };
    std::optional<Links> m_links;

    // What the memory was last built from.
    static constexpr size_t kNotBuilt = SIZE_MAX;
    size_t m_builtVariant = kNotBuilt;
    size_t m_overlaid = 0;
    const CElementList* m_source = nullptr;
    uint64_t m_sourceChanges = 0;
    struct ReadMark
    {
        int64_t address = 0;
        int words = 0;
        uint64_t stamp = 0;
        bool operator==(const ReadMark&) const = default;
    };
    std::optional<ReadMark> m_lastRead; ///< Of the words of the whole array's block read, when it was one.
    std::vector<uint8_t> m_block;
};

/// An array that keeps its elements; only the current one follows its link.
class CHmiSimArray final : public CElementList
{
    void LoadFields(CRecordReader& in) override
    {
        const ElementType type = ReadElementType(in);
        const size_t size = ElementSize(type, in.Raw().U16());
        const int count = in.Raw().U16();
        m_operand = in.U16();
        for (int index = 0; index < count; ++index) {
            const auto stored = in.Raw().Bytes(size);
            Append(type, size, stored, in.Link());
            CopyBytes(stored, m_entries.back().element.In(m_memory));
        }
    }

    bool IsWholeParam(int) const override { return false; }
    /// Its current element follows its link only when a result is asked for.
    bool RunsAlikeWithoutResult() const override { return false; }
    /// What it gives may be what an earlier evaluation wrote: a text keeps the bytes that a shorter value left alone.
    bool AreOwnLinksPure() const override { return false; }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return number == 0 ? PutParam(value, m_operand) : At(number - 1) && AnswerElement(Current(), value);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        m_operand.stored = m_operand(run);
        if (const Entry* entry = Current(); entry && result && StoreLinked(run, *entry))
            Changed();
        return GiveCurrent(result);
    }
};

/// A record of members of different types.
class CStruct final : public CElementList, public IRecordValues
{
    void LoadFields(CRecordReader& in) override
    {
        const int count = in.Raw().U8();
        m_operand = in.U8();
        for (int index = 0; index < count; ++index) {
            const ElementType type = ReadElementType(in);
            const bool isText = type == ElementType::Text;
            const size_t size = ElementSize(type, isText ? in.Raw().U16() : 0);
            // The bytes of a text member are only there to hold its place.
            const auto stored = in.Raw().Bytes(size);
            Append(type, size, isText ? stored.first(0) : stored, in.Link());
        }
        in.Raw().U8(); // the size in words
        m_whole = in.U8().link;
    }

    bool IsWholeParam(int number) const override { return number == std::ssize(m_entries) + 1; }
    /// A text member keeps the bytes that earlier evaluations wrote where this one writes none.
    bool AreOwnLinksPure() const override
    {
        return m_whole.IsPure() && std::ranges::none_of(m_entries, [](const Entry& entry) {
                   return entry.element.type == ElementType::Text;
               });
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        if (number == 0)
            return PutParam(value, m_operand);
        return IsWholeParam(number) ? AnswerWhole(value) : AnswerElement(At(number - 1), value);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        m_operand.stored = m_operand(run);
        m_known.resize(m_entries.size());
        if (!m_plain)
            m_plain = PlainMembers();
        if (*m_plain) {
            // Nothing runs between the members, so their stored bytes go in as they lie together.
            for (const Stretch& stretch : m_stretches)
                CopyBytes(std::span(m_stored).subspan(stretch.offset, stretch.size),
                          std::span(m_memory).subspan(stretch.offset, stretch.size));
            OverlayLinked(run, m_whole);
            Changed();
            return GiveCurrent(result);
        }
        for (size_t index = 0; index < m_entries.size(); ++index) {
            const Entry& entry = m_entries[index];
            if (!entry.link.IsSet()) {
                CopyBytes(entry.stored, entry.element.In(m_memory));
                m_known[index] = true;
                continue;
            }
            // A member that a device has never given stays as it is, and one that the device gave keeps its last
            // value while the device fails, as a number shows it.
            const CDeviceReads reads;
            CHmiDigital value;
            entry.link.GetValue(run, value);
            if (reads.AllKnown()) {
                entry.element.Store(m_memory, value);
                m_known[index] = true;
            }
        }
        OverlayLinked(run, m_whole);
        Changed();
        return GiveCurrent(result);
    }

    bool HasEveryValue() const override { return std::find(m_known.begin(), m_known.end(), false) == m_known.end(); }

    /// Whether no member has a link; then gathers the stored bytes of its members into stretches of the memory.
    bool PlainMembers()
    {
        if (std::ranges::any_of(m_entries, [](const Entry& entry) { return entry.link.IsSet(); }))
            return false;
        m_stored.assign(m_memory.size(), 0);
        for (const Entry& entry : m_entries) {
            const Element& element = entry.element;
            // A text member's bytes are left as they are.
            if (entry.stored.empty())
                continue;
            CopyBytes(entry.stored, element.In(m_stored));
            if (!m_stretches.empty() && m_stretches.back().offset + m_stretches.back().size == element.offset)
                m_stretches.back().size += element.size;
            else
                m_stretches.push_back({element.offset, element.size});
        }
        std::fill(m_known.begin(), m_known.end(), true);
        return true;
    }

    CUnitLink m_whole;
    std::vector<bool> m_known;   ///< Of each member, whether it has had a value.
    std::optional<bool> m_plain; ///< Known once the links are set.
    struct Stretch
    {
        size_t offset = 0;
        size_t size = 0;
    };
    std::vector<Stretch> m_stretches; ///< Of the members' stored bytes, where no member has a link.
    std::vector<uint8_t> m_stored;
};

} // namespace

void AddArrayParts(CUnitFactory& factory)
{
    factory.Add<CHmiArray>(PanelCode::Array);
    factory.Add<CStruct>(PanelCode::Struct);
    factory.Add<CHmiFor>(PanelCode::For);
    factory.Add<CHmiSimArray>(PanelCode::SimArray);
}

} // namespace kestrum
