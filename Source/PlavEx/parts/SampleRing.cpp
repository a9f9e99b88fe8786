/*
 * Keeps a sampling tree consistent while its ring moves, its capacity changes or its record gains
 * and loses members. The same few numbers, base address, slot count and record length, are stored
 * in several units, and the sampler writes them to all of these together, ending with the permit's
 * end address. The free functions edit only the record structure, so after them UpdateRecordLength
 * has to run before the queue and the record block match the new members. No unit is cached: the
 * accessors walk the tree from the root at each call.
 */
#include "PlavEx/parts/SampleRing.h"

#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"

#include <algorithm>
#include <stdexcept>

namespace ring {

namespace {

template <class Unit>
Unit& Reach(CUnit& root, std::initializer_list<int> steps)
{
    // A missing unit becomes an exception here, so callers can use the reference without a null
    // check.
    if (auto* unit = FindUnit<Unit>(&root, steps))
        return *unit;
    throw std::out_of_range("The sampling part lacks a sub-part");
}

// Null when the member's link holds no variable, so callers check it unless ClockStart has already
// vouched for the member.
CUnitActVar* MemberVariable(const STRUCT_DATA& member)
{
    return member.value.link.GetContainUnit<CUnitActVar>();
}

/// Gives `target` the device and object of `base`, at `address`.
void PutAt(CUnitActVar& target, const CUnitActVar& base, int address)
{
    target.linkIndex = base.linkIndex;
    target.network = base.network;
    target.SetStation(base.GetStation());
    target.objectType = base.objectType;
    target.address.value = address;
}

/// The same for a head or tail, which takes both of its words: a ring that the download places after the last word
/// of the user's own area lies beyond what one word can point at.
void PutPointerAt(CUnitActVar& target, const CUnitActVar& base, int address)
{
    PutAt(target, base, address);
    target.dataType = DataType::DWord;
}

/// The clock is the run of clock words, in ascending order, at the end of a record. A source may read a clock word
/// too, and stays a source wherever it stands.
size_t ClockStart(const CUnitActStruct& record)
{
    // Walks back from the end, and `below` makes each earlier clock word smaller than the one
    // after it. With members D, PSW30, PSW33 it accepts 33, then 30, and stops at D, giving 1.
    // With PSW33, PSW30 it accepts 30 and stops at 33, which therefore counts as a sampled source.
    size_t start = record.members.size();
    int below = kFirstClockWord + kClockWords;
    for (; start > 0; --start) {
        const CUnitActVar* variable = MemberVariable(record.members[start - 1]);
        if (!variable || !IsClockMember(*variable) || variable->address.value >= below)
            break;
        below = variable->address.value;
    }
    return start;
}

} // namespace

int StartupBit(uint8_t objectType)
{
    constexpr int kEveryStart = 31;
    constexpr int kRetentiveLost = 30;
    return objectType == kObjectPsw ? kEveryStart : kRetentiveLost;
}

std::optional<ItemType> MemberType(const CUnitActVar& variable)
{
    // The kind is tested before the data type, so a bit object is kept as a word whatever its data
    // type says.
    if (variable.kind == ObjectKind::Bit)
        return ItemType::Word;
    switch (variable.dataType) {
    case DataType::Bit:
    case DataType::Byte:
    case DataType::Word: return ItemType::Word;
    case DataType::DWord: return ItemType::DWord;
    default: return std::nullopt;
    }
}

namespace {

int MemberBytes(ItemType type, int stringBytes)
{
    switch (type) {
    case ItemType::Bool:
    case ItemType::Byte: return 1;
    case ItemType::Word: return 2;
    case ItemType::DWord: return 4;
    case ItemType::String: break;
    }
    // A negative string length counts as no bytes, so it can't shorten the record.
    return std::max(stringBytes, 0);
}

} // namespace

// Strings count as zero bytes here, because a list of types carries no lengths; a record with
// groups of words needs the other overload.
int RecordWords(const std::vector<ItemType>& types)
{
    int bytes = 0;
    for (const ItemType type : types)
        bytes += MemberBytes(type, 0);
    // The structure packs its members and hands out whole words.
    return (bytes + 1) / 2;
}

int RecordWords(const CUnitActStruct& record)
{
    int bytes = 0;
    for (const STRUCT_DATA& member : record.members)
        bytes += MemberBytes(member.type, member.value.value);
    // Rounds an odd byte count up: a word and a 3-byte string make 5 bytes, hence 3 words.
    return (bytes + 1) / 2;
}

// For 100 records of 3 words this gives 4 + 101 * 3 = 307. The widening comes before the addition
// and the product, so neither can overflow an int.
int64_t RingWords(int records, int recordWords)
{
    return kRecordsOffset + (int64_t(records) + 1) * recordWords;
}

bool FitsItsArea(const CDeviceObject* area, int64_t base, int64_t words)
{
    const CDeviceField* field = area ? area->GetFirstField() : nullptr;
    // The last word used is base + words - 1: 307 words from 100 end at 406, which still fits when
    // the range's high end is 406.
    return !field || base + words - 1 <= field->GetRange().high;
}

// Only a plain, direct, single word of station 0 qualifies. A read of the same address with a
// count, another data type or a related address is a sampled source, and it also ends the clock
// run in ClockStart.
bool IsClockMember(const CUnitActVar& variable)
{
    return variable.IsInternal() && variable.kind == ObjectKind::Register && variable.objectType == kObjectPsw
           && variable.dataType == DataType::Word && variable.GetStation() == 0 && variable.count == 0
           && variable.GetAddressMode() == CUnitActVar::kOnePartAddress && variable.address.value >= kFirstClockWord
           && variable.address.value < kFirstClockWord + kClockWords && !variable.address.IsRelated();
}

std::vector<const CUnitActVar*> SampledVariables(const CUnitActStruct& record)
{
    std::vector<const CUnitActVar*> sampled;
    const size_t clock = ClockStart(record);
    for (size_t index = 0; index < clock; ++index) {
        if (const CUnitActVar* variable = MemberVariable(record.members[index]))
            sampled.push_back(variable);
    }
    return sampled;
}

uint8_t ClockMask(const CUnitActStruct& record)
{
    uint8_t mask = 0;
    for (size_t index = ClockStart(record); index < record.members.size(); ++index)
        mask |= uint8_t(1 << (MemberVariable(record.members[index])->address.value - kFirstClockWord));
    // PSW30 and PSW33 give 0x01 | 0x08 = 0x09. The variable can't be null, since ClockStart admits
    // only members that have one.
    return mask;
}

namespace {

/// A group of words is sampled as a string of their bytes.
void ShapeMember(STRUCT_DATA& member, const CUnitActVar& variable)
{
    if (variable.kind == ObjectKind::Block) {
        member.type = ItemType::String;
        // The value is a length in bytes: a group of 4 words becomes a string of 8, which
        // RecordWords turns back into 4 words.
        member.value.value = 2 * variable.count;
    } else {
        // A width that MemberType rejects is still shaped as a word, so callers that must refuse
        // such a variable have to ask MemberType first.
        member.type = MemberType(variable).value_or(ItemType::Word);
    }
}

} // namespace

void AppendMember(CUnitActStruct& record, std::unique_ptr<CUnitActVar> variable)
{
    STRUCT_DATA& member = record.members.emplace_back();
    // The shape is read before the variable is moved into the record on the next line.
    ShapeMember(member, *variable);
    record.AttachContained(member.value.link, std::move(variable));
}

void SetClockMembers(CUnitActStruct& record, uint8_t mask)
{
    if (ClockMask(record) == mask)
        return;
    // Copies the sampled members before SetMembers replaces the list they come from.
    const std::vector<STRUCT_DATA> kept(record.members.begin(), record.members.begin() + long(ClockStart(record)));
    record.SetMembers(kept);
    // Ascending order is required: ClockStart recognises the new members as one run only if their
    // addresses rise. Mask 0x05 appends PSW30 and then PSW32; bits above the sixth are ignored.
    for (int bit = 0; bit < kClockWords; ++bit) {
        if ((mask & (1 << bit)) == 0)
            continue;
        auto clock = std::make_unique<CUnitActVarRead>(record.GetOwner());
        clock->SetWordObject(kLocalLink);
        clock->count = 0;
        clock->address.value = kFirstClockWord + bit;
        // Where the editor shows the structure's members.
        if (!record.contained.empty())
            clock->SetStoredRect(record.contained.front()->GetStoredRect());
        AppendMember(record, std::move(clock));
    }
}

// Builds the new list aside, so that ClockStart still sees the old members when the clock members
// are carried over. These are copied with their links and keep their existing variables, while the
// new sampled variables are attached to the record first.
void SetSampledMembers(CUnitActStruct& record, std::vector<std::unique_ptr<CUnitActVar>> variables)
{
    std::vector<STRUCT_DATA> members;
    for (std::unique_ptr<CUnitActVar>& variable : variables) {
        STRUCT_DATA& member = members.emplace_back();
        ShapeMember(member, *variable);
        record.AttachContained(member.value.link, std::move(variable));
    }
    std::vector<const CUnit*> clock;
    for (size_t index = ClockStart(record); index < record.members.size(); ++index) {
        members.push_back(record.members[index]);
        clock.push_back(MemberVariable(record.members[index]));
    }
    // Must come after the loop above, which reads the old clock run from the record.
    record.SetMembers(members);
    // The sampled registers come first among the contained units too, as they do among the members.
    std::stable_partition(record.contained.begin(), record.contained.end(), [&clock](const UnitPtr& unit) {
        return std::ranges::find(clock, unit.get()) == clock.end();
    });
}

// Holds a reference to the root, which must outlive the sampler. The lookups discard their results
// and serve only to throw early; the units' types are checked too, so a start-up write that is a
// plain read fails here.
CSampler::CSampler(CUnit& root) : m_root(root)
{
    // All that the operations below reach, so that none of them fails half-way.
    Record();
    Queue();
    Pulse();
    Head();
    Reach<CUnitActVar>(m_root, {1, -1});
    for (const int write : {1, 2})
        Reach<CUnitActVarWrite>(m_root, {1, 1, write});
    Reach<CUnitActVar>(m_root, {2, 1, 2, -2});
    for (const int variable : {3, 4, 5})
        Reach<CUnitActVar>(m_root, {2, 1, variable});
}

CUnitActStruct& CSampler::Record() const
{
    return Reach<CUnitActStruct>(m_root, {2, 1, 1});
}

CUnitActQueue& CSampler::Queue() const
{
    return Reach<CUnitActQueue>(m_root, {2, 1, 2});
}

CUnit& CSampler::Pulse() const
{
    return Reach<CUnit>(m_root, {2, -1});
}

CUnitActVar& CSampler::Head() const
{
    return Reach<CUnitActVar>(m_root, {2, 1, 2, -1});
}

// With a base at 100, the head goes to 100 and the tail to 102, and both start-up writes carry the
// text "104", so the pointers start out equal. Capacity and record length stay as they are.
void CSampler::Place(const CUnitActVar& base)
{
    const int address = base.address.value;
    const QString records = QString::number(address + kRecordsOffset);
    for (const auto& [write, offset] : {std::pair{1, 0}, {2, kTailOffset}}) {
        auto& start = Reach<CUnitActVarWrite>(m_root, {1, 1, write});
        PutPointerAt(start, base, address + offset);
        start.data.value = records;
    }
    Reach<CUnitActVar>(m_root, {1, -1}).address.value = StartupBit(base.objectType);

    PutPointerAt(Head(), base, address);
    PutPointerAt(Reach<CUnitActVar>(m_root, {2, 1, 2, -2}), base, address + kTailOffset);
    PutPointerAt(Reach<CUnitActVar>(m_root, {2, 1, 3}), base, address);
    PutPointerAt(Reach<CUnitActVar>(m_root, {2, 1, 4}), base, address + kTailOffset);
    // Unlike the pointers, the record block keeps its own data type; its count is set by
    // UpdateRecordLength.
    PutAt(Reach<CUnitActVar>(m_root, {2, 1, 5}), base, address);
    Queue().baseAddress.value = address;
    // Comes last because the permit copies its position from the head, which has just been moved.
    FollowPermit();
}

int CSampler::Capacity() const
{
    // The queue's operand counts slots, one more than the records kept: SetCapacity(100) stores
    // 101, and this returns 100.
    return Queue().operand.value - 1;
}

void CSampler::SetCapacity(int records)
{
    Queue().operand.value = records + 1;
    FollowPermit();
}

void CSampler::FollowPermit()
{
    // A pulse without a permit, or with one of another shape, is left alone.
    if (std::optional<CPermit> permit = CPermit::Of(Pulse()))
        permit->Follow(Head(), Capacity(), Queue().dataLength.value);
}

void CSampler::UpdateRecordLength()
{
    const int words = RecordWords(Record());
    Queue().dataLength.value = words;
    Reach<CUnitActVar>(m_root, {2, 1, 5}).count = words;
    // Done before the early return below, since the end address depends on the record length even
    // when the publication is already right.
    FollowPermit();

    CUnit& group = Reach<CUnit>(m_root, {2, 1});
    CUnitActStruct& structure = Record();
    HAVEDPROPERTY* record = group.GetPublished(kRecordProperty);
    // Compares the address of the link itself, so the property counts as current only if its
    // single member is this very structure's link.
    if (record && record->members.size() == 1 && record->members[0].GetFloatExProp() == &structure.structData.link)
        return;
    if (record)
        record->members.clear();
    const bool made = !group.GetPublished(kRecordProperty);
    group.AddPublishedMemberAt(structure, structure.GetPropertyIndex(&structure.structData.link, ExPropType::Own),
                               ExPropType::Own, made ? -1 : kRecordProperty);
    // A property that already existed was only emptied and refilled, so its name is left as it
    // was.
    if (made)
        group.SetPublishedName(kRecordProperty, "Record");
}

namespace {

template <class Unit>
Unit& HeldBy(EXPROPERTY& link)
{
    if (auto* unit = link.GetContainUnit<Unit>())
        return *unit;
    throw std::out_of_range("The permit lacks a sub-part");
}

CUnitActOpteLogic& Logic(CUnit& unit, LogicOperator operation)
{
    auto* logic = dynamic_cast<CUnitActOpteLogic*>(&unit);
    if (!logic || logic->operation != operation)
        throw std::out_of_range("The permit has a sub-part of another kind");
    return *logic;
}

} // namespace

// Each member is found through the one before it. Members are initialised in the order in which
// the class declares them, so that order must stay control, mode, end, position.
CPermit::CPermit(CUnit& block)
    : m_control(Logic(block, LogicOperator::And)),
      m_mode(Logic(HeldBy<CUnit>(m_control.rightOperand.link), LogicOperator::Or)),
      m_end(HeldBy<CUnitActOpteCompare>(m_mode.rightOperand.link)), m_position(HeldBy<CUnitActVar>(m_end.operand.link))
{}

// Empty for a unit that isn't a pulse, for an empty permit link and for a block of another shape;
// the constructor's exception doesn't leave this method.
std::optional<CPermit> CPermit::Of(CUnit& pulse)
{
    auto* clock = dynamic_cast<CUnitActPulse*>(&pulse);
    CUnit* block = clock ? clock->permit.link.GetContainUnit() : nullptr;
    if (!block)
        return std::nullopt;
    try {
        return CPermit(*block);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

void CPermit::Follow(const CUnitActVar& head, int records, int recordWords)
{
    PutPointerAt(m_position, head, head.address.value);
    // For a head at 100 and 100 records of 3 words this is 100 + 4 + 300 = 404, the start of the
    // spare slot. CSaveArea recognises this constant by the same sum, base + size - record length
    // (100 + 307 - 3), when it moves a ring, so both formulas must change together.
    m_end.rightOperand.value = head.address.value + kRecordsOffset + records * recordWords;
}

} // namespace ring
