// The part that samples registers into a ring of records, which trends and exports read.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"

#include <QFontMetrics>

namespace content {

namespace {

/// Where a new part keeps its records, and how many. The sheet offers PFW, which outlasts a restart; not every
/// model has it.
constexpr int kRingBase = 1000;
constexpr int kRecords = 10;

/// Takes the record group's name for one of the queue's properties.
void OfferQueue(Part& group, const QString& name, CUnitActQueue& queue, int property)
{
    group->AddPublishedMember(name, PROPERTYTYPE::Int, queue, property);
}

Part RecordGroup()
{
    Part record = Make<CUnitActStruct>();
    auto& members = record.As<CUnitActStruct>();
    auto sampled = std::make_unique<CUnitActVarRead>(Owner());
    sampled->SetRegister(Psw());
    ring::AppendMember(members, std::move(sampled));
    ring::SetClockMembers(members, ring::kAllClockWords);

    // The queue stands for the whole part in the editor, under the part's name; the other members are hidden.
    Part queue = Make<CUnitActQueueRecord>();
    auto& ringQueue = queue.As<CUnitActQueueRecord>();
    ringQueue.SetKind(PartKind::RealTrendPick);
    const QSize size = QFontMetrics(QFont()).size(Qt::TextSingleLine, ringQueue.GetKindName());
    ringQueue.SetStoredRect(Rect::FromSize(0, 0, size.width() + size.height(), size.height() * 3 / 2));
    queue.Compute(ringQueue.headAddress.link, Read(Psw()));
    queue.Compute(ringQueue.endAddress.link, Read(Psw()));

    // The new head and tail go back into the ring's words, and the record into the slot at the head.
    Part head = Write(Psw(), 0);
    Part tail = Write(Psw(), 0);
    head->SetLink(head.As<CUnitActVarWrite>().data.link, ringQueue, CUnitActQueue::kHeadAddress);
    tail->SetLink(tail.As<CUnitActVarWrite>().data.link, ringQueue, CUnitActQueue::kEndAddress);
    Part block = Write(PswBlock(kFirstUserRegister, 1), 0);
    auto& blockWrite = block.As<CUnitActVarWrite>();
    block->SetLink(blockWrite.address.link, ringQueue, CUnitActQueue::kHeadAddress);
    blockWrite.data.link.SetFpLink(&members, &members.structData.link, ExPropType::Own);

    Part group = Group(std::move(record).Unpreviewed(), std::move(queue), std::move(head).Unpreviewed(),
                       std::move(tail).Unpreviewed(), std::move(block).Unpreviewed());
    OfferQueue(group, "Head", ringQueue, CUnitActQueue::kHeadAddress);
    OfferQueue(group, "Tail", ringQueue, CUnitActQueue::kEndAddress);
    OfferQueue(group, "Count", ringQueue, CUnitActQueue::kCount);
    OfferQueue(group, "Length", ringQueue, CUnitActQueue::kDataLength);
    OfferQueue(group, "Base", ringQueue, CUnitActQueue::kBaseAddress);
    return group;
}

} // namespace

Part SamplerTemplate()
{
    Part pulse = Make<CUnitActPulse>();
    auto& clock = pulse.As<CUnitActPulse>();
    clock.operand.value = 1;
    clock.permit.value = 1;
    pulse.Compute(clock.source.link, Read(Psb(psb::kEverySecond)));

    Part startUp = If(Read(Psb(ring::StartupBit(kObjectPsw))), Group(Write(Psw(), 0), Write(Psw(), 0))).Unpreviewed();
    Part sampler = Group(std::move(startUp), If(std::move(pulse), RecordGroup())).KeptWhole();

    ring::CSampler rings(*sampler);
    CUnitActVarRead base(Owner());
    base.SetWordObject(kLocalLink);
    base.address.value = kRingBase;
    rings.Place(base);
    rings.SetCapacity(kRecords);
    rings.UpdateRecordLength();
    return sampler;
}

Part PermitTemplate()
{
    // At the sampling part's place, as a ring of one word a record. It goes round, and has no control bit.
    Part head = Read(Psw(kRingBase));
    head.As<CUnitActVar>().dataType = DataType::DWord;
    Part end = Act<CUnitActOpteCompare>(std::move(head));
    auto& compare = end.As<CUnitActOpteCompare>();
    compare.operation = CompareOperator::Less;
    compare.format = OperandFormat::Unsigned;
    compare.rightOperand.value = kRingBase + ring::kRecordsOffset + kRecords;

    const auto logic = [](LogicOperator operation, Part right) {
        Part part = Make<CUnitActOpteLogic>();
        auto& joined = part.As<CUnitActOpteLogic>();
        joined.operation = operation;
        joined.operand.value = 1;
        part.Compute(joined.rightOperand.link, std::move(right));
        return part;
    };
    return logic(LogicOperator::And, logic(LogicOperator::Or, std::move(end)));
}

} // namespace content
