// The lists of events: those whose bits are on now, and the history of their edges.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitAlarm.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/EventList.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"

#include <functional>
#include <optional>

namespace content {

namespace {

constexpr int kListWidth = 240;
constexpr int kNameHeight = 26;
constexpr int kRowHeight = 24;
constexpr int kRows = 5;
/// Rings whose places count from 0.
constexpr int kPlaceBase = -4;

Part Line(QPoint from, QPoint to, ColorRef color = palette::kSlate)
{
    auto line = Make<CUnitPaintLine>(Rect::FromSize(from.x(), from.y(), to.x() - from.x(), to.y() - from.y()));
    line->frameColor.value = color;
    return line;
}

void FollowProperty(EXPROPERTY& link, CUnit& unit, const EXPROPERTY& followed)
{
    Follow(link, unit, followed);
}

Part Array(PROPERTYTYPE format)
{
    Part array = Make<CUnitActArray>();
    array.As<CUnitActArray>().Resize(1, format);
    return array;
}

/// The pick that collects the numbers of the events whose bits are on, in their order. It walks its places from 0;
/// its tail is no place, so it goes once round them all, and the place after the last event holds none.
Part EventPick(CUnitActArray& values)
{
    Part pick = Make<CUnitActQueuePick>();
    auto& walk = pick.As<CUnitActQueuePick>();
    walk.dataLength.value = 1;
    walk.baseAddress.value = kPlaceBase;
    walk.headAddress.value = 0;
    walk.endAddress.value = -1;
    walk.dataType = ItemType::DWord;
    walk.direction = QueueDirection::Forward;
    walk.reverseOutput = false;

    Part states = Array(PROPERTYTYPE::Bool);
    auto& tested = states.As<CUnitActArray>();
    FollowProperty(tested.currentIndex.link, walk, walk.headAddress.link);
    FollowProperty(tested.arrayData.link, values, values.arrayData.link);
    Part place = Constant(0);
    FollowProperty(place.As<CUnitActDataValue>().operand.link, tested, tested.currentIndex.link);
    pick.Compute(walk.pickData.link, std::move(place));
    pick.Compute(walk.ready.link, std::move(states));
    return pick;
}

} // namespace

Part LiveEventRow(const Rect& row)
{
    Part text = Label(Rect::FromSize(row.left + 5, row.top, row.Width() - 5, row.Height()), {},
                      {palette::kText, Font(), HorAlign::Left});
    auto& message = text.As<CUnitText>();
    message.text.value.clear();
    message.SetDigits(16, 0);

    Part toCursor = Make<CUnitActDataAssign>();
    toCursor.As<CUnitActDataAssign>().dataType = AssignType::DWord;
    toCursor.As<CUnitActDataAssign>().source.value = "1";

    Part place = Make<CUnitActQueueRecord>();
    Part onPage = Make<CUnitActOpteGeneral>();
    onPage.As<CUnitActOpteGeneral>().operation = ArithmeticOperator::Plus;

    Part holdsEvent = Make<CUnitActOpteCompare>();
    holdsEvent.As<CUnitActOpteCompare>().operation = CompareOperator::Less;
    Share(holdsEvent.As<CUnitActOpteCompare>().operand.link, *onPage);
    Share(toCursor.As<CUnitActDataAssign>().source.link, *onPage);

    Part shown = Group(std::move(toCursor).Unpreviewed(), std::move(text)).While(std::move(holdsEvent));
    Part group = Group(std::move(shown));
    group.Hold(std::move(place));
    group.Hold(std::move(onPage));
    events::PublishRow(*group);
    return Group(std::move(group), Line({row.left, row.bottom}, {row.right, row.bottom}));
}

Part LiveEventRowTemplate()
{
    return LiveEventRow(Rect::FromSize(0, 0, kListWidth, kRowHeight));
}

Part LiveEventTemplate()
{
    const int height = kNameHeight + kRows * kRowHeight;
    Part values = Array(PROPERTYTYPE::Bool);
    CUnitActArray& bits = values.As<CUnitActArray>();
    Part firstBit = Read(Psb());
    bits.GetElementLink(0)->SetContainUnit(&values.Hold(std::move(firstBit)));

    Part shown = Array(PROPERTYTYPE::Int);
    shown.Compute(shown.As<CUnitActArray>().arrayData.link, EventPick(bits));

    Part page = Make<CUnitActQueueLocate>();
    auto& paging = page.As<CUnitActQueueLocate>();
    paging.dataLength.value = 1;
    paging.baseAddress.value = kPlaceBase;

    Parts members = List(
        Line({0, 0}, {kListWidth, 0}), Line({0, kNameHeight}, {kListWidth, kNameHeight}), Line({0, 0}, {0, height}),
        Line({kListWidth, 0}, {kListWidth, height}), Label(Rect::FromSize(0, 0, kListWidth, kNameHeight), "Real Event"),
        std::move(values).Unpreviewed(), std::move(shown).Unpreviewed(), std::move(page).Unpreviewed());
    for (int row = 0; row < kRows; ++row) {
        Part pair = LiveEventRow(Rect::FromSize(0, kNameHeight + row * kRowHeight, kListWidth, kRowHeight));
        for (UnitPtr& child : std::exchange(pair->children, {}))
            members.push_back(Part(std::move(child)));
    }
    Part list = Group(std::move(members));

    Part texts = Array(PROPERTYTYPE::Text);
    texts.As<CUnitActArray>().SetElementText(0, "Event");
    Part atCursor = Array(PROPERTYTYPE::Int);
    atCursor.Compute(atCursor.As<CUnitActArray>().currentIndex.link, Constant(0));
    texts.Compute(texts.As<CUnitActArray>().currentIndex.link, std::move(atCursor));
    list.Hold(std::move(texts));

    const events::CLiveList live(*list);
    auto& collected = live.CollectedAtCursor();
    FollowProperty(collected.arrayData.link, live.Shown(), live.Shown().arrayData.link);
    live.SetEventCount(1);
    live.SetRowsPerPage(kRows);
    live.PublishEngine();
    for (int row = 0; row < live.RowCount(); ++row)
        live.JoinRow(row);
    live.LinkRows();
    return list;
}

namespace {

/// Where a new history keeps its ring, and how many records.
constexpr int kEventRingBase = 2000;
constexpr int kEventRecords = 100;
constexpr int kEventStampWidth = 190;
constexpr int kEventMessageWidth = 170;
constexpr int kEventTitleHeight = 26;

RegisterAddress EventRing(int address, int words = 1)
{
    RegisterAddress place = words == 1 ? Psw(address) : PswBlock(address, words);
    place.objectType = kObjectPfw;
    return place;
}

/// A head or tail of the ring, which takes both of its words: the download may place the ring after the last word of
/// the user's own area, beyond what one word can point at.
Part Pointer(Part variable)
{
    variable.As<CUnitActVar>().dataType = DataType::DWord;
    return variable;
}

/// `offset` plus what the link of its left operand gives.
Part PlusOffset(int offset)
{
    Part sum = Make<CUnitActOpteGeneral>();
    sum.As<CUnitActOpteGeneral>().operation = ArithmeticOperator::Plus;
    sum.As<CUnitActOpteGeneral>().rightOperand.value = offset;
    return sum;
}

/// Reads words of a record: the address is a slot, which the left operand of its offset follows.
Part EventRecordRead(int offset, int words)
{
    Part read = Read(EventRing(kEventRingBase + ring::kRecordsOffset, words));
    read.Compute(read.As<CUnitActVar>().address.link, PlusOffset(offset));
    return read;
}

/// At the slot that `slot`, which a part further up holds, gives.
Part EventRecordRead(CUnit& slot, int offset, int words)
{
    Part read = EventRecordRead(offset, words);
    Share(dynamic_cast<CUnitActOpteGeneral&>(*read->contained.front()).operand.link, slot);
    return read;
}

Part EventRecordWrite(CUnit& slot, int offset, int words)
{
    Part write = Write(EventRing(kEventRingBase + ring::kRecordsOffset, words), 0);
    Part at = PlusOffset(offset);
    Share(at.As<CUnitActOpteGeneral>().operand.link, slot);
    write.Compute(write.As<CUnitActVar>().address.link, std::move(at));
    return write;
}

Part EventRecordWrite(CUnit& queue, EXPROPERTY& slot, int offset, int words)
{
    Part write = Write(EventRing(kEventRingBase + ring::kRecordsOffset, words), 0);
    Part at = PlusOffset(offset);
    Follow(at.As<CUnitActOpteGeneral>().operand.link, queue, slot);
    write.Compute(write.As<CUnitActVar>().address.link, std::move(at));
    return write;
}

Part ClockNow()
{
    return Read(PswBlock(psw::kYear, history::kStampWords));
}

Part RingHead()
{
    return Pointer(Read(EventRing(kEventRingBase)));
}

Part RingTail()
{
    return Pointer(Read(EventRing(kEventRingBase + ring::kTailOffset)));
}

/// The head and the tail of the ring, as the queue actions read them; a walk may start elsewhere than at the head.
void ReadRingEnds(Part& queue, std::optional<Part> start = std::nullopt)
{
    auto& ends = queue.As<CUnitActQueue>();
    ends.dataLength.value = history::kRecordWords;
    ends.baseAddress.value = kEventRingBase;
    ends.operand.value = kEventRecords + 1;
    ends.headAddress.value = ends.endAddress.value = kEventRingBase + ring::kRecordsOffset;
    queue.Compute(ends.endAddress.link, RingTail());
    queue.Compute(ends.headAddress.link, start ? std::move(*start) : RingHead());
}

Part CompareWith(Part left, CompareOperator operation, int right)
{
    Part compare = Act<CUnitActOpteCompare>(std::move(left));
    compare.As<CUnitActOpteCompare>().operation = operation;
    compare.As<CUnitActOpteCompare>().rightOperand.value = right;
    return compare;
}

Part TimeStamp(const Rect& rect, Part time)
{
    Part text = Label(rect, {}, {palette::kText, Font(), HorAlign::Center});
    auto& stamp = text.As<CUnitText>();
    stamp.specialType = TextSpecialType::Time;
    stamp.timeFormat = TextTimeFormat::YearToSecond;
    stamp.leadingZero.value = true;
    stamp.SetDigits(19, 0);
    text.Compute(stamp.text.link, std::move(time));
    return text;
}

/// An array of one edge of a bit: the sheet gives it one for each event.
Part EdgeList()
{
    Part edges = Array(PROPERTYTYPE::Bool);
    edges.As<CUnitActArray>().Resize(0, PROPERTYTYPE::Bool);
    return edges;
}

/// For each event whose edge came, a record at the new head.
Part RecordEdges(CUnitActArray& edges)
{
    Part loop = Make<CUnitActFor>();
    auto& events = loop.As<CUnitActFor>();
    Part fired = Array(PROPERTYTYPE::Bool);
    Follow(fired.As<CUnitActArray>().arrayData.link, edges, edges.arrayData.link);
    Follow(fired.As<CUnitActArray>().currentIndex.link, events, events.currentValue.link);

    Part queue = Make<CUnitActQueueRecord>();
    ReadRingEnds(queue);
    auto& steps = queue.As<CUnitActQueueRecord>();
    Part head = Pointer(Write(EventRing(kEventRingBase), 0));
    Part tail = Pointer(Write(EventRing(kEventRingBase + ring::kTailOffset), 0));
    head->SetLink(head.As<CUnitActVarWrite>().data.link, steps, CUnitActQueue::kHeadAddress);
    tail->SetLink(tail.As<CUnitActVarWrite>().data.link, steps, CUnitActQueue::kEndAddress);
    Part number = EventRecordWrite(steps, steps.headAddress.link, history::kEventWord, 1);
    Follow(number.As<CUnitActVarWrite>().data.link, events, events.currentValue.link);
    Part cleared = EventRecordWrite(steps, steps.headAddress.link, history::kClearedWord, 1);
    Part time = EventRecordWrite(steps, steps.headAddress.link, history::kStartStamp, history::kStampWords);
    time.Compute(time.As<CUnitActVarWrite>().data.link, ClockNow());

    // An event that is on at the first pass after a start keeps the record that it has.
    Part record = Group(std::move(queue), std::move(head), std::move(tail), std::move(number), std::move(cleared),
                        std::move(time));
    record.Compute(record->control.link, Not(Read(Psb(ring::StartupBit(kObjectPsw)))));
    loop.Add(If(std::move(fired), std::move(record)));
    return loop;
}

/// The element of the array for the loop's event: of what the array gave in this pass, or of what it gives now.
Part ForEvent(CUnitActArray& array, CUnitActFor& events, bool now = false)
{
    Part element = Array(PROPERTYTYPE::Bool);
    if (now)
        Share(element.As<CUnitActArray>().arrayData.link, array);
    else
        Follow(element.As<CUnitActArray>().arrayData.link, array, array.arrayData.link);
    Follow(element.As<CUnitActArray>().currentIndex.link, events, events.currentValue.link);
    return element;
}

/// Follows the element that the array gives at its current index.
void FollowCurrent(EXPROPERTY& link, CUnitSimArray& array)
{
    Follow(link, array, *array.GetElementLink(0));
}

/// A word of the record at the slot that `slot` gives at its current index.
Part RecordWordAt(CUnitSimArray& slot, int offset)
{
    Part read = EventRecordRead(offset, 1);
    FollowCurrent(read.As<CUnitActVar>().address.link.GetContainUnit<CUnitActOpteGeneral>()->operand.link, slot);
    return read;
}

/// A word of the record at the slot that `slot` gives.
Part RecordWordOf(Part slot, int offset)
{
    Part at = PlusOffset(offset);
    at.Compute(at.As<CUnitActOpteGeneral>().operand.link, std::move(slot));
    Part read = Read(EventRing(kEventRingBase + ring::kRecordsOffset));
    read.Compute(read.As<CUnitActVar>().address.link, std::move(at));
    return read;
}

/// The slot that `open` holds at the index that the link of `index` follows. It takes the whole list, as long as that.
Part OpenSlot(CUnitActArray& open, CUnit& index, const EXPROPERTY& followed)
{
    Part at = Array(PROPERTYTYPE::Int);
    at.As<CUnitActArray>().Resize(open.GetCount(), PROPERTYTYPE::Int);
    Follow(at.As<CUnitActArray>().arrayData.link, open, open.arrayData.link);
    Follow(at.As<CUnitActArray>().currentIndex.link, index, followed);
    return at;
}

CUnitActQueuePick& WalkOf(CUnitActArray& open)
{
    return *open.arrayData.link.GetContainUnit<CUnitActQueuePick>();
}

/// A pick that walks back from the head, or from `start`, to the tail, and collects the slots of as many as `picking`
/// records that its condition takes.
Part WalkBack(int picking, std::optional<Part> start = std::nullopt)
{
    Part pick = Make<CUnitActQueuePick>();
    ReadRingEnds(pick, std::move(start));
    auto& walk = pick.As<CUnitActQueuePick>();
    walk.pickingNumber.value = uint16_t(picking);
    walk.dataType = ItemType::DWord;
    walk.direction = QueueDirection::Back;
    walk.reverseOutput = false;
    Part place = Constant(0);
    Follow(place.As<CUnitActDataValue>().operand.link, walk, walk.headAddress.link);
    pick.Compute(walk.pickData.link, std::move(place));
    return pick;
}

/// A word of the record at the slot that the walk stands at.
Part WordAtWalk(CUnitActQueuePick& walk, int offset)
{
    Part read = EventRecordRead(offset, 1);
    Follow(read.As<CUnitActVar>().address.link.GetContainUnit<CUnitActOpteGeneral>()->operand.link, walk,
           walk.headAddress.link);
    return read;
}

/// Every open record of the ring, newest first, as one walk back from the head collects them: an array whose element i
/// is the slot of the i-th, while its pick counts them.
Part OpenRecords()
{
    Part pick = WalkBack(kEventRecords);
    auto& walk = pick.As<CUnitActQueuePick>();
    pick.Compute(walk.ready.link, CompareWith(WordAtWalk(walk, history::kClearedWord), CompareOperator::Equal, 0));

    Part open = Array(PROPERTYTYPE::Int);
    open.As<CUnitActArray>().Resize(kEventRecords, PROPERTYTYPE::Int);
    open.Compute(open.As<CUnitActArray>().arrayData.link, std::move(pick));
    return open;
}

/// What the walk that collected `open` gives in a parameter: how many it collects at most, or how many it collected.
Part OfOpenWalk(CUnitActArray& open, const EXPROPERTY& parameter)
{
    Part value = Constant(0);
    Follow(value.As<CUnitActDataValue>().operand.link, WalkOf(open), parameter);
    return value;
}

/// Of the records that `open` collected, the newest of the event that `event` gives: an array whose element is its
/// slot, 0 when there is none. It walks the places of the collected slots from 0, which are few; with `atStartOnly`,
/// it takes no step but in the first pass after a start.
Part NewestOpenOf(CUnitActArray& open, Part event, bool atStartOnly = false)
{
    Part pick = Make<CUnitActQueuePick>();
    auto& walk = pick.As<CUnitActQueuePick>();
    walk.dataLength.value = 1;
    walk.baseAddress.value = kPlaceBase;
    walk.operand.value = kEventRecords + 1;
    walk.headAddress.value = walk.endAddress.value = 0;
    walk.pickingNumber.value = 1;
    walk.dataType = ItemType::DWord;
    walk.direction = QueueDirection::Forward;
    walk.reverseOutput = false;
    Part collected = OfOpenWalk(open, WalkOf(open).pickedNumber.link);
    if (atStartOnly)
        collected = Operation<CUnitActOpteGeneral>(std::move(collected), ArithmeticOperator::Multiply,
                                                   Read(Psb(ring::StartupBit(kObjectPsw))));
    pick.Compute(walk.endAddress.link, std::move(collected));
    pick.Compute(walk.pickData.link, OpenSlot(open, walk, walk.headAddress.link));
    pick.Compute(walk.ready.link, Operation<CUnitActOpteCompare>(
                                      RecordWordOf(OpenSlot(open, walk, walk.headAddress.link), history::kEventWord),
                                      CompareOperator::Equal, std::move(event)));
    Part found = Array(PROPERTYTYPE::Int);
    found.Compute(found.As<CUnitActArray>().arrayData.link, std::move(pick));
    return found;
}

/// The loop's event.
Part EventOfLoop(CUnitActFor& events)
{
    Part event = Constant(0);
    Follow(event.As<CUnitActDataValue>().operand.link, events, events.currentValue.link);
    return event;
}

/// Where a walk to the loop's event's newest open record starts after a start: at that record, which the walk at the
/// start collected; when it collected none of the event, at the tail, so that the walk takes no step, or at the head
/// if the list is full. With `orHead`, it starts at the head but in the first pass after a start.
Part StartAtOpen(CUnitActArray& open, CUnitActFor& events, bool orHead)
{
    Part start = Array(PROPERTYTYPE::Int);
    auto& choice = start.As<CUnitActArray>();
    CUnit& found = start.Hold(NewestOpenOf(open, EventOfLoop(events), orHead));
    const auto foundSlot = [&found] { return Act<CUnitActDataValue>(found); };
    // Element 0 is the head; then 1 + 2 x (whether it found one) + (whether the list is full) chooses.
    const std::function<Part()> elements[] = {RingHead, RingTail, RingHead, foundSlot, foundSlot};
    choice.Resize(int(std::size(elements)), PROPERTYTYPE::Int);
    for (int element = 0; element < int(std::size(elements)); ++element)
        start.Compute(*choice.GetElementLink(element), elements[element]());
    Part any = CompareWith(foundSlot(), CompareOperator::NotEqual, 0);
    Part full = Operation<CUnitActOpteCompare>(OfOpenWalk(open, WalkOf(open).pickedNumber.link),
                                               CompareOperator::GreaterOrEqual,
                                               OfOpenWalk(open, WalkOf(open).pickingNumber.link));
    Part twice = Operation<CUnitActOpteGeneral>(std::move(any), ArithmeticOperator::Multiply, Constant(2));
    Part index = PlusOffset(1);
    index.Compute(index.As<CUnitActOpteGeneral>().operand.link,
                  Operation<CUnitActOpteGeneral>(std::move(twice), ArithmeticOperator::Plus, std::move(full)));
    if (orHead) {
        Part atStart = Read(Psb(ring::StartupBit(kObjectPsw)));
        index = Operation<CUnitActOpteGeneral>(std::move(atStart), ArithmeticOperator::Multiply, std::move(index));
    }
    start.Compute(choice.currentIndex.link, std::move(index));
    return start;
}

/// At a start, the walk that collects the ring's open records, and the time of the start in each one but the newest of
/// its event: a ring that this recorder wrote has one open record of an event at most, and one written before may
/// hold older ones, which ended before the newest came.
Part CloseOlderAtStart(Part open)
{
    CUnitActArray& collected = open.As<CUnitActArray>();
    Part loop = Make<CUnitActFor>();
    auto& records = loop.As<CUnitActFor>();
    Follow(records.endValue.link, WalkOf(collected), WalkOf(collected).pickedNumber.link);
    Part current = OpenSlot(collected, records, records.currentValue.link);
    CUnit& slot = *current;
    Part newest = NewestOpenOf(
        collected, RecordWordOf(OpenSlot(collected, records, records.currentValue.link), history::kEventWord));
    Part older = Act<CUnitActOpteCompare>(slot);
    older.As<CUnitActOpteCompare>().operation = CompareOperator::NotEqual;
    older.Compute(older.As<CUnitActOpteCompare>().rightOperand.link, std::move(newest));
    Part mark = EventRecordWrite(slot, history::kClearedWord, 1);
    mark.As<CUnitActVarWrite>().data.value = "1";
    Part time = EventRecordWrite(slot, history::kEndStamp, history::kStampWords);
    time.Compute(time.As<CUnitActVarWrite>().data.link, ClockNow());
    Part close = If(std::move(older), Group(std::move(time), std::move(mark)));
    close.Hold(std::move(current));
    loop.Add(std::move(close));
    return Group(std::move(open), std::move(loop)).While(Read(Psb(ring::StartupBit(kObjectPsw))));
}

/// The loop's event's newest record, walking back from the head or from `start` to the tail: an array whose element
/// is its slot, 0 when it found none, since no slot lies at 0. With `open`, only a record that has no time of its end
/// yet counts.
Part NewestRecord(CUnitActFor& events, bool open, std::optional<Part> start = std::nullopt)
{
    Part pick = WalkBack(1, std::move(start));
    auto& walk = pick.As<CUnitActQueuePick>();
    Part same = Act<CUnitActOpteCompare>(WordAtWalk(walk, history::kEventWord));
    same.As<CUnitActOpteCompare>().operation = CompareOperator::Equal;
    Follow(same.As<CUnitActOpteCompare>().rightOperand.link, events, events.currentValue.link);
    if (open) {
        same = Both(std::move(same), CompareWith(WordAtWalk(walk, history::kClearedWord), CompareOperator::Equal, 0));
    }
    pick.Compute(walk.ready.link, std::move(same));

    Part found = Array(PROPERTYTYPE::Int);
    found.Compute(found.As<CUnitActArray>().arrayData.link, std::move(pick));
    return found;
}

/// Where the walk to the loop's event's newest open record starts: at the slot that `noted` gives for the event,
/// when that slot lies in the ring and still holds the open record of the event that was noted, its first time the one
/// that `firstTime` noted word by word; else, where a slot was noted, at the tail, so that the walk takes no step, and
/// at the head where none was. The noted slot is that of the event's newest record, so the walk then takes no step
/// further; a record that is no longer there, as where an import filled the ring anew, gets no time, nor does
/// another open record of the event that came in its place.
Part WalkStart(CUnitSimArray& noted, const std::vector<CUnitSimArray*>& firstTime, CUnitActFor& events)
{
    const auto current = [](CUnitSimArray& array) {
        Part value = Constant(0);
        FollowCurrent(value.As<CUnitActDataValue>().operand.link, array);
        return value;
    };
    const auto slot = [&] { return current(noted); };
    using Compare = CUnitActOpteCompare;
    // The records lie after the tail up to the head, and round the end of the slots while the head is below the
    // tail: a slot is one of them when one or all three of these hold.
    Part afterTail = Operation<Compare>(slot(), CompareOperator::Greater, RingTail());
    Part upToHead = Operation<Compare>(slot(), CompareOperator::LessOrEqual, RingHead());
    Part unwrapped = Operation<Compare>(RingTail(), CompareOperator::LessOrEqual, RingHead());
    Part inRing =
        Operation<Compare>(Operation<Compare>(std::move(afterTail), CompareOperator::NotEqual, std::move(upToHead)),
                           CompareOperator::NotEqual, std::move(unwrapped));
    Part same = Act<Compare>(RecordWordAt(noted, history::kEventWord));
    same.As<Compare>().operation = CompareOperator::Equal;
    Follow(same.As<Compare>().rightOperand.link, events, events.currentValue.link);
    for (size_t word = 0; word < firstTime.size(); ++word) {
        same = Both(std::move(same), Operation<Compare>(RecordWordAt(noted, history::kStartStamp + int(word)),
                                                        CompareOperator::Equal, current(*firstTime[word])));
    }
    Part holds =
        Both(Both(CompareWith(slot(), CompareOperator::NotEqual, 0), std::move(inRing)),
             Both(std::move(same), CompareWith(RecordWordAt(noted, history::kClearedWord), CompareOperator::Equal, 0)));

    // Element 0 is the head, element 1 the noted slot, element 2 the tail: 2 x (whether a slot was noted) - (whether
    // it holds the record) chooses.
    Part start = Array(PROPERTYTYPE::Int);
    auto& choice = start.As<CUnitActArray>();
    choice.Resize(3, PROPERTYTYPE::Int);
    start.Compute(*choice.GetElementLink(0), RingHead());
    FollowCurrent(*choice.GetElementLink(1), noted);
    start.Compute(*choice.GetElementLink(2), RingTail());
    Part any = Operation<CUnitActOpteGeneral>(CompareWith(slot(), CompareOperator::NotEqual, 0),
                                              ArithmeticOperator::Multiply, Constant(2));
    start.Compute(choice.currentIndex.link,
                  Operation<CUnitActOpteGeneral>(std::move(any), ArithmeticOperator::Minus, std::move(holds)));
    return start;
}

/// What the recorder notes of each event's newest record: its slot, and the words of its first time.
struct Noted
{
    Part slot;
    Parts firstTime; ///< Each array's element is a word of the first time of the record at the noted slot.
    Parts readers;   ///< What the elements of those arrays give.
};

/// Gives the loop's event's newest record that has no time of its end yet the time now. With `noted`, whose arrays go
/// first in the group so that they are at the loop's event, the walk starts at the noted slot when it can; else it
/// starts at `start`, or at the head.
Part CloseNewestRecord(CUnitActFor& events, std::optional<Noted> noted = std::nullopt,
                       std::optional<Part> start = std::nullopt)
{
    std::optional<Part> from = std::move(start);
    if (noted) {
        std::vector<CUnitSimArray*> firstTime;
        for (Part& word : noted->firstTime)
            firstTime.push_back(&word.As<CUnitSimArray>());
        from = WalkStart(noted->slot.As<CUnitSimArray>(), firstTime, events);
    }
    Part found = NewestRecord(events, true, std::move(from));
    CUnit& slot = *found;
    Part mark = EventRecordWrite(slot, history::kClearedWord, 1);
    mark.As<CUnitActVarWrite>().data.value = "1";
    Part time = EventRecordWrite(slot, history::kEndStamp, history::kStampWords);
    time.Compute(time.As<CUnitActVarWrite>().data.link, ClockNow());
    Part any = Make<CUnitActOpteCompare>();
    any.As<CUnitActOpteCompare>().operation = CompareOperator::NotEqual;
    Share(any.As<CUnitActOpteCompare>().operand.link, slot);

    // The mark goes last: the writes find the slot again, and a marked record is no longer found.
    Parts members;
    if (noted) {
        members.push_back(std::move(noted->slot));
        for (Part& word : noted->firstTime)
            members.push_back(std::move(word));
    }
    members.push_back(If(std::move(any), Group(std::move(time), std::move(mark))));
    Part clear = Group(std::move(members));
    clear.Hold(std::move(found));
    if (noted) {
        for (Part& reader : noted->readers)
            clear.Hold(std::move(reader));
    }
    return clear;
}

/// For each event whose opposite edge came, the time in its newest record that has none yet. In the pass in which
/// `recorded` made an event's record, the loop notes its slot instead, so that the time finds it without walking
/// the ring; at a start it notes the newest record of each event, for a record made before the start, which the walk
/// of the start in `open` collected.
Part ClearEdges(CUnitActArray& edges, CUnitActArray& recorded, CUnitActArray& open)
{
    Part loop = Make<CUnitActFor>();
    auto& events = loop.As<CUnitActFor>();
    Part noted = Make<CUnitSimArray>();
    auto& newest = noted.As<CUnitSimArray>();
    newest.Resize(1, PROPERTYTYPE::Int);
    Follow(newest.currentIndex.link, events, events.currentValue.link);

    // Evaluating the array stores what its element's link gives: the event's newest open record, which was just made
    // or, at a start, was made before it.
    Part made = NewestRecord(events, true, StartAtOpen(open, events, true));
    Share(*newest.GetElementLink(0), *made);
    // And then the words of its first time, each into an array of its own, by which the time of its end finds the
    // record as it was written.
    Noted notes{std::move(noted), {}, {}};
    const auto noteAll = [&] {
        Parts evaluations;
        Part note = Constant(0);
        Share(note.As<CUnitActDataValue>().operand.link, newest);
        evaluations.push_back(std::move(note));
        for (Part& word : notes.firstTime) {
            Part note = Constant(0);
            Share(note.As<CUnitActDataValue>().operand.link, *word);
            evaluations.push_back(std::move(note));
        }
        return Group(std::move(evaluations));
    };
    for (int word = 0; word < history::kStampWords; ++word) {
        Part first = Make<CUnitSimArray>();
        auto& array = first.As<CUnitSimArray>();
        array.Resize(1, PROPERTYTYPE::Int);
        Follow(array.currentIndex.link, events, events.currentValue.link);
        Part reader = RecordWordAt(newest, history::kStartStamp + word);
        Share(*array.GetElementLink(0), *reader);
        notes.firstTime.push_back(std::move(first));
        notes.readers.push_back(std::move(reader));
    }
    Part noting = noteAll();
    noting.Hold(std::move(made));
    Part madeNow = Both(ForEvent(recorded, events), Not(Read(Psb(ring::StartupBit(kObjectPsw)))));
    // At a start it notes each event's newest record too, which may be open: a record made before the start then
    // gets its time without a walk of the ring either.
    Part noteAtStart = noteAll();

    loop.Add(If(ForEvent(edges, events), CloseNewestRecord(events, std::move(notes)),
                If(std::move(madeNow), std::move(noting),
                   If(Read(Psb(ring::StartupBit(kObjectPsw))), std::move(noteAtStart)))));
    return loop;
}

/// At an event's first pass after a start, the first in which its bit has had an answer, an event that is off went off
/// while the panel was off: its record gets that pass's time. The array before the loop, which the sheet fills, gives
/// once a pass whether each event is off in its first pass. The record is the event's newest that the walk of the
/// start in `open` collected.
Part CloseAtStart(CUnitActArray& open)
{
    Part loop = Make<CUnitActFor>();
    auto& events = loop.As<CUnitActFor>();
    Part states = EdgeList();
    Part start = StartAtOpen(open, events, false);
    loop.Add(
        If(ForEvent(states.As<CUnitActArray>(), events), CloseNewestRecord(events, std::nullopt, std::move(start))));
    return Group(std::move(states), std::move(loop));
}

} // namespace

Part HistoryEventRow(const Rect& row)
{
    const int top = row.top;
    // Row i's slot is element i of the list's slots, which the sheet makes this array follow.
    Part place = Make<CUnitActQueueRecord>();
    Part slotOfRow = Array(PROPERTYTYPE::Int);
    CUnit& slot = *slotOfRow;
    Follow(slotOfRow.As<CUnitActArray>().currentIndex.link, *place, place.As<CUnitActQueue>().baseAddress.link);

    Part toCursor = Make<CUnitActDataAssign>();
    toCursor.As<CUnitActDataAssign>().dataType = AssignType::Word;
    toCursor.Compute(toCursor.As<CUnitActDataAssign>().source.link, EventRecordRead(slot, history::kEventWord, 1));
    Part start = TimeStamp(Rect::FromSize(row.left, top, kEventStampWidth, row.Height()),
                           EventRecordRead(slot, history::kStartStamp, history::kStampWords));
    Part message = Label(Rect::FromSize(row.left + kEventStampWidth + 5, top, kEventMessageWidth - 5, row.Height()), {},
                         {palette::kText, Font(), HorAlign::Left});
    message.As<CUnitText>().text.value.clear();
    message.As<CUnitText>().SetDigits(16, 0);
    Part end =
        TimeStamp(Rect::FromSize(row.left + kEventStampWidth + kEventMessageWidth, top, kEventStampWidth, row.Height()),
                  EventRecordRead(slot, history::kEndStamp, history::kStampWords));
    Part cleared =
        Group(std::move(end))
            .While(CompareWith(EventRecordRead(slot, history::kClearedWord, 1), CompareOperator::NotEqual, 0));

    Part group =
        Group(Group(std::move(toCursor).Unpreviewed(), std::move(start), std::move(message), std::move(cleared)));
    CUnit& placed = group.Hold(std::move(place));
    group.Hold(std::move(slotOfRow));
    Part shown = Make<CUnitActOpteCompare>();
    shown.As<CUnitActOpteCompare>().operation = CompareOperator::Less;
    Follow(shown.As<CUnitActOpteCompare>().operand.link, placed, dynamic_cast<CUnitActQueue&>(placed).baseAddress.link);
    group = std::move(group).While(std::move(shown));
    return Group(std::move(group), Line({row.left, row.bottom}, {row.right, row.bottom}));
}

Part HistoryEventRowTemplate()
{
    return HistoryEventRow(Rect::FromSize(0, 0, 2 * kEventStampWidth + kEventMessageWidth, kRowHeight));
}

Part HistoryEventTemplate()
{
    const int width = 2 * kEventStampWidth + kEventMessageWidth;
    const int height = kEventTitleHeight + kRows * kRowHeight;
    Part page = Make<CUnitActQueueLocate>();
    ReadRingEnds(page);
    auto& paging = page.As<CUnitActQueueLocate>();

    Part slotArray = Array(PROPERTYTYPE::Int);
    // The page gives the pick its ends.
    Part pick = Make<CUnitActQueuePick>();
    auto& walk = pick.As<CUnitActQueuePick>();
    walk.dataLength.value = history::kRecordWords;
    walk.baseAddress.value = kEventRingBase;
    walk.operand.value = kEventRecords + 1;
    walk.headAddress.value = walk.endAddress.value = kEventRingBase + ring::kRecordsOffset;
    walk.dataType = ItemType::DWord;
    walk.direction = QueueDirection::Back;
    walk.reverseOutput = false;
    Follow(walk.headAddress.link, paging, paging.pickHead.link);
    Follow(walk.endAddress.link, paging, paging.pickTail.link);
    Part place = Constant(0);
    Follow(place.As<CUnitActDataValue>().operand.link, walk, walk.headAddress.link);
    pick.Compute(walk.pickData.link, std::move(place));
    slotArray.Compute(slotArray.As<CUnitActArray>().arrayData.link, std::move(pick));

    const int columns[] = {0, kEventStampWidth, kEventStampWidth + kEventMessageWidth, width};
    Parts members = List(Line({0, 0}, {width, 0}), Line({0, kEventTitleHeight}, {width, kEventTitleHeight}));
    for (const int x : columns)
        members.push_back(Line({x, 0}, {x, height}));
    const QString titles[] = {"Time", "Event", "Cleared"};
    for (int column = 0; column < 3; ++column)
        members.push_back(
            Label(Rect::FromSize(columns[column], 0, columns[column + 1] - columns[column], kEventTitleHeight),
                  titles[column]));
    members.push_back(std::move(page).Unpreviewed());
    members.push_back(std::move(slotArray).Unpreviewed());
    for (int spare = 12; spare <= history::kFixedChildren; ++spare)
        members.push_back(Constant(0).Unpreviewed());
    for (int row = 0; row < kRows; ++row) {
        Part pair = HistoryEventRow(Rect::FromSize(0, kEventTitleHeight + row * kRowHeight, width, kRowHeight));
        for (UnitPtr& child : std::exchange(pair->children, {}))
            members.push_back(Part(std::move(child)));
    }
    Part list = Group(std::move(members));
    Part texts = Array(PROPERTYTYPE::Text);
    texts.As<CUnitActArray>().SetElementText(0, "Event");
    texts.Compute(texts.As<CUnitActArray>().currentIndex.link, Constant(0));
    list.Hold(std::move(texts));

    Part kept = std::move(list).KeptWhole();
    const history::CHistoryList history(*kept);
    history.SetCapacity(kEventRecords);
    history.SetRowsPerPage(kRows);
    for (int row = 0; row < history.RowCount(); ++row)
        history.JoinRow(row);
    return kept;
}

Part HistoryRecorderTemplate()
{
    Part open = OpenRecords();
    CUnitActArray& openRecords = open.As<CUnitActArray>();
    // A start without the retentive words starts the ring empty; any other takes the ring's open records.
    Part startUp =
        If(Read(Psb(ring::StartupBit(kObjectPfw))),
           Group(Pointer(Write(EventRing(kEventRingBase), kEventRingBase + ring::kRecordsOffset)),
                 Pointer(Write(EventRing(kEventRingBase + ring::kTailOffset), kEventRingBase + ring::kRecordsOffset))),
           CloseOlderAtStart(std::move(open)));
    Part edges = EdgeList();
    Part opposite = EdgeList();
    CUnitActArray& rising = edges.As<CUnitActArray>();
    CUnitActArray& falling = opposite.As<CUnitActArray>();
    Part recorder = Group(std::move(startUp).Unpreviewed(),
                          Group(std::move(edges), std::move(opposite), RecordEdges(rising),
                                ClearEdges(falling, rising, openRecords), CloseAtStart(openRecords))
                              .Unpreviewed())
                        .KeptWhole();
    const history::CRecorder events(*recorder);
    CUnitActVarRead bit(Owner());
    bit.SetRegister(Psb());
    events.SetEvents({{&bit, false}});
    return recorder;
}

Part AlarmListTemplate()
{
    std::vector<ListedEvent> alarms;
    for (int alarm = 0; alarm < 3; ++alarm)
        alarms.push_back({Psb(kFirstUserRegister + alarm), QString("Alarm %1").arg(alarm + 1)});
    return AlarmList(Rect::FromSize(0, 0, kListWidth, kRows * kRowHeight), alarms);
}

Part HistoryEvents(QPoint corner, const std::vector<ListedEvent>& events)
{
    Part list = HistoryEventTemplate().Kind(PartKind::HistoryEventEx);
    Part recorder = HistoryRecorderTemplate().Kind(PartKind::HistoryEventExPick);
    std::vector<std::unique_ptr<CUnitActVarRead>> bits;
    std::vector<history::Watched> watched;
    for (const ListedEvent& event : events) {
        bits.push_back(std::make_unique<CUnitActVarRead>(Owner()));
        bits.back()->SetRegister(event.bit);
        watched.push_back({bits.back().get(), false});
    }
    history::CRecorder(*recorder).SetEvents(watched);
    const history::CHistoryList shown(*list);
    CUnitActArray& texts = shown.Texts();
    texts.Resize(int(events.size()), PROPERTYTYPE::Text);
    for (int event = 0; event < int(events.size()); ++event)
        texts.SetElementText(event, events[event].message);
    for (int row = 0; row < shown.RowCount(); ++row)
        shown.Message(row).SetDigits(texts.GetMaxTextLength(), 0);
    list->MoveTo(corner);
    list->AddAttached(std::move(recorder).Finish());
    return list;
}

Part AlarmList(const Rect& rect, const std::vector<ListedEvent>& events)
{
    const int rowHeight = rect.Height() / kRows;
    Part grid = Make<CUnitAlarm>(rect);
    auto& alarms = grid.As<CUnitAlarm>();
    alarms.rows = kRows;
    for (int alarm = 0; alarm < int(events.size()); ++alarm) {
        tagHORSE_MESSAGE& message = alarms.messages.emplace_back();
        message.memberCount = 1;
        grid.Compute(message.shown.link, Read(events[alarm].bit));
        grid.Add(Label(Rect::FromSize(rect.left, rect.top + alarm * rowHeight, rect.Width(), rowHeight),
                       events[alarm].message, {palette::kDanger, Font(), HorAlign::Left}));
    }
    return std::move(grid).Kind(PartKind::DataLogger);
}

} // namespace content
