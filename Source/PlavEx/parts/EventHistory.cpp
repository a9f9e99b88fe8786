#include "PlavEx/parts/EventHistory.h"

#include "Platform/NumberText.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace history {

namespace {

template <class Unit>
Unit& At(CUnit& root, std::initializer_list<int> steps)
{
    if (auto* unit = dynamic_cast<Unit*>(FindUnit(&root, steps)))
        return *unit;
    throw std::out_of_range("event history");
}

void Follow(EXPROPERTY& link, CUnit& unit, const EXPROPERTY& followed)
{
    link.SetFpLink(&unit, &followed, ExPropType::Own);
}

} // namespace

CHistoryList::CHistoryList(CUnit& part) : m_part(part)
{
    Page();
    Slots();
    Pick();
    Texts();
    Head();
    for (int column = 0; column < 3; ++column)
        Title(column);
    if (int(part.children.size()) < kFixedChildren + kRowChildren
        || (part.children.size() - kFixedChildren) % kRowChildren != 0)
        throw std::out_of_range("event history rows");
    for (int row = 0; row < RowCount(); ++row) {
        StartText(row);
        Message(row);
        EndText(row);
    }
}

CUnitActQueueLocate& CHistoryList::Page() const
{
    return At<CUnitActQueueLocate>(m_part, {10});
}

CUnitActArray& CHistoryList::Slots() const
{
    return At<CUnitActArray>(m_part, {11});
}

CUnitActQueuePick& CHistoryList::Pick() const
{
    return At<CUnitActQueuePick>(m_part, {11, -1});
}

CUnitActArray& CHistoryList::Texts() const
{
    return At<CUnitActArray>(m_part, {-1});
}

CUnitText& CHistoryList::Title(int column) const
{
    constexpr int kFirstTitle = 7;
    return At<CUnitText>(m_part, {kFirstTitle + column});
}

CUnitActVar& CHistoryList::Head() const
{
    return At<CUnitActVar>(m_part, {10, -2});
}

int CHistoryList::RowCount() const
{
    return (int(m_part.children.size()) - kFixedChildren) / kRowChildren;
}

CUnit& CHistoryList::Row(int row) const
{
    return At<CUnit>(m_part, {kFixedChildren + 1 + kRowChildren * row});
}

CUnitText& CHistoryList::StartText(int row) const
{
    return At<CUnitText>(Row(row), {1, 2});
}

CUnitText& CHistoryList::Message(int row) const
{
    return At<CUnitText>(Row(row), {1, 3});
}

CUnitText& CHistoryList::EndText(int row) const
{
    return At<CUnitText>(Row(row), {1, 4, 1});
}

int CHistoryList::Capacity() const
{
    return Page().operand.value - 1;
}

void CHistoryList::SetCapacity(int records) const
{
    Page().operand.value = records + 1;
    Pick().operand.value = records + 1;
}

void CHistoryList::SetRowsPerPage(int rows) const
{
    Page().itemCount.value = rows;
    Pick().pickingNumber.value = uint16_t(rows);
    Slots().Resize(rows, PROPERTYTYPE::Int);
}

void CHistoryList::JoinRow(int row) const
{
    CUnit& group = Row(row);
    auto& place = At<CUnitActQueueRecord>(group, {-1});
    place.baseAddress.value = row;
    auto* shown = group.control.link.GetContainUnit<CUnitActOpteCompare>();
    if (!shown)
        throw std::out_of_range("event history row");
    Follow(shown->rightOperand.link, Pick(), Pick().pickedNumber.link);

    auto& toCursor = At<CUnitActDataAssign>(group, {1, 1});
    auto* cursor = Texts().currentIndex.link.GetContainUnit<CUnitActDataValue>();
    if (!cursor)
        throw std::out_of_range("event history cursor");
    Follow(toCursor.operand.link, *cursor, cursor->operand.link);
    auto& slot = At<CUnitActArray>(group, {-2});
    slot.Resize(Slots().GetCount(), PROPERTYTYPE::Int);
    Follow(slot.arrayData.link, Slots(), Slots().arrayData.link);
    Message(row).text.link.SetContainUnit(&Texts());

    // A row from the template reads the template's ring.
    const CUnitActVar& head = Head();
    ForWholeTree(group, [&](CUnit& unit) {
        if (auto* read = dynamic_cast<CUnitActVar*>(&unit); read && read->IsInternal()) {
            read->objectType = head.objectType;
            read->address.value = Page().baseAddress.value + ring::kRecordsOffset;
        }
    });
}

void PlaceRing(CUnit& list, CUnit& recorder, const CUnitActVar& base)
{
    const CHistoryList shown(list);
    const int from = shown.Page().baseAddress.value;
    const uint8_t fromType = shown.Head().objectType;
    const int to = base.address.value;
    const auto inRing = [from](int address) {
        return address == from || address == from + ring::kTailOffset || address == from + ring::kRecordsOffset;
    };
    const auto place = [&](CUnit& unit) {
        // The rows keep their numbers in queues of their own, which aren't the ring's.
        if (auto* queue = dynamic_cast<CUnitActQueue*>(&unit);
            queue && queue->dataLength.value == kRecordWords && queue->baseAddress.value == from) {
            queue->baseAddress.value = to;
            for (Linked<int32_t>* pointer : {&queue->headAddress, &queue->endAddress}) {
                if (inRing(pointer->value))
                    pointer->value += to - from;
            }
        }
        auto* variable = dynamic_cast<CUnitActVar*>(&unit);
        if (!variable || !variable->IsInternal() || variable->kind == ObjectKind::Bit
            || variable->objectType != fromType || !inRing(variable->address.value))
            return;
        variable->objectType = base.objectType;
        variable->address.value += to - from;
        auto* write = dynamic_cast<CUnitActVarWrite*>(variable);
        if (write && LeadingInteger(write->data.value) == from + ring::kRecordsOffset)
            write->data.value = QString::number(to + ring::kRecordsOffset);
    };
    ForWholeTree(recorder, place);
    for (const UnitPtr& unit : list.contained)
        ForWholeTree(*unit, place);
    for (int child = 0; child < kFixedChildren; ++child)
        ForWholeTree(*list.children.at(child), place);
    At<CUnitActVar>(recorder, {1, -1}).address.value = ring::StartupBit(base.objectType);
    for (int row = 0; row < shown.RowCount(); ++row)
        shown.JoinRow(row);
}

void SettleRing(CUnit& list, CUnit& recorder)
{
    const CUnitActVar& head = CHistoryList(list).Head();
    const int startup = At<CUnitActVar>(recorder, {1, -1}).address.value;
    for (const uint8_t area : {kObjectPsw, kObjectPfw}) {
        if (startup == ring::StartupBit(area) && head.objectType != area) {
            const std::unique_ptr<CUnitActVar> base = head.CreateLike();
            base->CopyFrom(head);
            base->objectType = area;
            PlaceRing(list, recorder, *base);
        }
    }
}

namespace {

/// The ring has a slot more than the records that it keeps, so that its head never meets its tail.
int64_t RingWords(int records)
{
    return ring::RingWords(records, kRecordWords);
}

/// The start-up bit says in which area the ring belongs, also while a read template still has it in PSW.
uint8_t AreaOf(const CHistoryList& shown, CUnit& recorder)
{
    const int startup = At<CUnitActVar>(recorder, {1, -1}).address.value;
    for (const uint8_t area : {kObjectPsw, kObjectPfw}) {
        if (startup == ring::StartupBit(area))
            return area;
    }
    return shown.Head().objectType;
}

} // namespace

std::optional<RingPlace> FixedRing(CUnit& list)
{
    CUnit* recorder = list.GetFirstAttachedPart();
    if (list.GetKind() != PartKind::HistoryEventEx || list.saveMode == 1 || !recorder)
        return std::nullopt;
    try {
        const CHistoryList shown(list);
        const int64_t from = shown.Page().baseAddress.value;
        return RingPlace{AreaOf(shown, *recorder), from, from + RingWords(shown.Capacity())};
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

bool FitsItsArea(const CDeviceObject* area, int64_t base, int records)
{
    return ring::FitsItsArea(area, base, RingWords(records));
}

CRecorder::CRecorder(CUnit& recorder) : m_recorder(recorder)
{
    for (const int which : {0, 1}) {
        Edges(which);
        Loop(which);
    }
    At<CUnitActQueueRecord>(m_recorder, {2, 3, 1, 1, 1});
    At<CUnitActQueuePick>(m_recorder, {2, 4, 1, 1, -1, -1});
    if (Edges(0).GetCount() != Edges(1).GetCount())
        throw std::out_of_range("event history recorder");
    for (int event = 0; event < EventCount(); ++event)
        Bit(event);
}

CUnitActArray& CRecorder::Edges(int which) const
{
    return At<CUnitActArray>(m_recorder, {2, 1 + which});
}

CUnitActFor& CRecorder::Loop(int which) const
{
    return At<CUnitActFor>(m_recorder, {2, 3 + which});
}

int CRecorder::EventCount() const
{
    return Edges(0).GetCount();
}

namespace {

CUnitActEdge& EdgeOf(CUnitActArray& edges, int event)
{
    const EXPROPERTY* link = edges.GetElementLink(event);
    if (auto* edge = link ? link->GetContainUnit<CUnitActEdge>() : nullptr)
        return *edge;
    throw std::out_of_range("event history edge");
}

/// `unit` as the operand of `holder`, which owns it.
template <class Holder>
Holder& Holding(Holder& holder, EXPROPERTY& operand, UnitPtr unit)
{
    operand.SetContainUnit(unit.get());
    holder.contained.push_back(std::move(unit));
    return holder;
}

UnitPtr BitCopy(const CUnitActVarRead& bit, CUnitOwner& owner)
{
    auto copy = std::make_unique<CUnitActVarRead>(owner);
    copy->CopyFrom(bit);
    return copy;
}

UnitPtr Logic(LogicOperator operation, UnitPtr left, UnitPtr right, CUnitOwner& owner)
{
    auto logic = std::make_unique<CUnitActOpteLogic>(owner);
    logic->operation = operation;
    Holding(*logic, logic->operand.link, std::move(left));
    if (right)
        Holding(*logic, logic->rightOperand.link, std::move(right));
    return logic;
}

/// True once, in the first pass in which the bit has had an answer: a rise of what is true whatever the bit, which
/// stands at its stored 0 while the bit has never answered. A panel bit answers in the first pass.
UnitPtr FirstAnswer(const CUnitActVarRead& bit, CUnitOwner& owner)
{
    auto always = std::make_unique<CUnitActOpteCompare>(owner);
    always->operation = CompareOperator::GreaterOrEqual;
    always->rightOperand.value = 0;
    Holding(*always, always->operand.link, BitCopy(bit, owner));
    auto edge = std::make_unique<CUnitActEdge>(owner);
    edge->edge = EdgeKind::Ascend;
    Holding(*edge, edge->operand.link, std::move(always));
    return edge;
}

} // namespace

bool CRecorder::IsFalling(int event) const
{
    return EdgeOf(Edges(0), event).edge == EdgeKind::Descend;
}

const CUnitActVarRead& CRecorder::Bit(int event) const
{
    if (auto* bit = EdgeOf(Edges(0), event).operand.link.GetContainUnit<CUnitActVarRead>())
        return *bit;
    throw std::out_of_range("event history bit");
}

void CRecorder::SetEvents(const std::vector<Watched>& events) const
{
    const int count = int(events.size());
    for (const int which : {0, 1}) {
        CUnitActArray& edges = Edges(which);
        // The edges and their bits are the array's own: those of the last list go, whatever the size.
        edges.Resize(0, PROPERTYTYPE::Bool);
        edges.contained.clear();
        edges.Resize(count, PROPERTYTYPE::Bool);
        for (int event = 0; event < count; ++event) {
            CUnitOwner& owner = m_recorder.GetOwner();
            auto edge = std::make_unique<CUnitActEdge>(owner);
            const bool falling = events[event].fallingEdge != (which == 1);
            edge->edge = falling ? EdgeKind::Descend : EdgeKind::Ascend;
            Holding(*edge, edge->operand.link, BitCopy(*events[event].bit, owner));
            // While the bit has never answered, the edge stands where its first answer makes no edge: that pass is
            // the event's first after the start, which the start's loop takes.
            edge->operand.value = falling ? 0 : 1;
            Holding(edges, *edges.GetElementLink(event), std::move(edge));
        }
        Loop(which).endValue.value = count;
        At<CUnitActArray>(Loop(which), {1, -1}).Resize(count, PROPERTYTYPE::Bool);
    }
    // A recorder of a project made before it noted each event's newest record has no such array.
    auto* noted = FindUnit<CUnitSimArray>(&m_recorder, {2, 4, 1, 1, 1});
    auto* made = FindUnit<CUnitActArray>(&m_recorder, {2, 4, 1, 2, 1, -1});
    auto* madeOfEvent = FindUnit<CUnitActArray>(&m_recorder, {2, 4, 1, 2, -1, -1});
    if (noted && made && madeOfEvent) {
        noted->Resize(count, PROPERTYTYPE::Int);
        for (int event = 0; event < count; ++event)
            noted->GetElementLink(event)->SetContainUnit(made);
        madeOfEvent->Resize(count, PROPERTYTYPE::Bool);
        // The words of the noted record's first time follow it, each in an array of its own; a recorder of a project
        // made before it noted them has none.
        for (int word = 0; word < kStampWords; ++word) {
            auto* first = FindUnit<CUnitSimArray>(&m_recorder, {2, 4, 1, 1, 2 + word});
            CUnit* reader = first ? first->GetElementLink(0)->GetContainUnit() : nullptr;
            if (!reader)
                break;
            first->Resize(count, PROPERTYTYPE::Int);
            for (int event = 0; event < count; ++event)
                first->GetElementLink(event)->SetContainUnit(reader);
        }
    }
    // A recorder of a project made before it closed records at the start has no such array. In one made before the
    // start's array ran once a pass, before the loop, the loop holds the array and counts every event at the first
    // pass.
    CUnit* start = FindUnit<CUnit>(&m_recorder, {2, 5});
    auto* atStart = dynamic_cast<CUnitActFor*>(start);
    const bool onFirstAnswer = start && !atStart;
    if (onFirstAnswer)
        atStart = FindUnit<CUnitActFor>(start, {2});
    if (!atStart)
        return;
    auto* offNow = onFirstAnswer ? FindUnit<CUnitActArray>(start, {1}) : FindUnit<CUnitActArray>(atStart, {-1});
    const std::vector<int> ofEvent = onFirstAnswer ? std::vector{1, -1} : std::vector{1, -1, -1};
    auto* offNowOfEvent = dynamic_cast<CUnitActArray*>(FindUnit(atStart, ofEvent));
    if (!offNow)
        return;
    atStart->endValue.value = count;
    offNow->Resize(0, PROPERTYTYPE::Bool);
    offNow->contained.clear();
    offNow->Resize(count, PROPERTYTYPE::Bool);
    for (int event = 0; event < count; ++event) {
        CUnitOwner& owner = m_recorder.GetOwner();
        UnitPtr off = BitCopy(*events[event].bit, owner);
        // An event is on while its bit is, or while it isn't where the event is its falling edge.
        if (!events[event].fallingEdge)
            off = Logic(LogicOperator::Not, std::move(off), {}, owner);
        // The first answer is asked before the state: the bit's answer may come between two of its reads in one
        // pass, and the state that follows the first answer is then its answer, never the 0 of no answer yet.
        if (onFirstAnswer)
            off = Logic(LogicOperator::And, FirstAnswer(*events[event].bit, owner), std::move(off), owner);
        Holding(*offNow, *offNow->GetElementLink(event), std::move(off));
    }
    if (offNowOfEvent)
        offNowOfEvent->Resize(count, PROPERTYTYPE::Bool);
}

CUnit& CRecorder::Recording() const
{
    return At<CUnit>(m_recorder, {2});
}

void CRecorder::SetCapacity(int records) const
{
    At<CUnitActQueueRecord>(m_recorder, {2, 3, 1, 1, 1}).operand.value = records + 1;
    At<CUnitActQueuePick>(m_recorder, {2, 4, 1, 1, -1, -1}).operand.value = records + 1;
    for (auto* pick : {FindUnit<CUnitActQueuePick>(&m_recorder, {2, 4, 1, 2, 1, -1, -1}),
                       FindUnit<CUnitActQueuePick>(&m_recorder, {2, 5, 1, 1, -1, -1}),
                       FindUnit<CUnitActQueuePick>(&m_recorder, {2, 5, 2, 1, 1, -1, -1})}) {
        if (pick)
            pick->operand.value = records + 1;
    }
    // The walk at a start collects the ring's open records into a list, whose places the list's own picks walk. A
    // recorder of a project made before it had that walk has no list.
    auto* open = FindUnit<CUnitActArray>(&m_recorder, {1, 2, 1});
    auto* walk = open ? open->arrayData.link.GetContainUnit<CUnitActQueuePick>() : nullptr;
    if (!walk)
        return;
    const int listed = std::min(records, kMostOpenAtStart);
    open->Resize(listed, PROPERTYTYPE::Int);
    walk->operand.value = records + 1;
    walk->pickingNumber.value = uint16_t(listed);
    ForWholeTree(m_recorder, [&](CUnit& unit) {
        if (auto* reader = dynamic_cast<CUnitActArray*>(&unit); reader && reader->arrayData.link.GetLinkUnit() == open)
            reader->Resize(listed, PROPERTYTYPE::Int);
        if (auto* places = dynamic_cast<CUnitActQueuePick*>(&unit);
            places && places->dataLength.value == 1 && places->baseAddress.value == -ring::kRecordsOffset)
            places->operand.value = listed + 1;
    });
}

} // namespace history
