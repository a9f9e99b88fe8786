/*
 * Reaches three action units at fixed places in a part tree and keeps the export among them in
 * step with the sample ring of the same tree. The constructor looks up all three, so a tree of
 * another shape ends in std::out_of_range at once. SetTrigger chooses what the edge watches.
 * Follow copies the ring's address, capacity and columns into the export, and has to be called
 * again after the ring has changed.
 */
#include "PlavEx/parts/SampleExport.h"

#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"

#include <stdexcept>

namespace sampleexport {

namespace {

template <class Unit>
Unit& Reach(CUnit& root, std::initializer_list<int> steps)
{
    if (auto* unit = FindUnit<Unit>(&root, steps))
        return *unit;
    throw std::out_of_range("The sample export lacks a sub-part");
}

} // namespace

CSampleExport::CSampleExport(CUnit& root) : m_ring(root)
{
    // Called for their check alone; the answers are dropped.
    Export();
    Edge();
    Queue();
}

CUnitActIOExport& CSampleExport::Export() const
{
    // Looked up anew on each call, so no pointer goes stale when units in the tree are replaced.
    return Reach<CUnitActIOExport>(m_ring.Root(), {3, 1});
}

CUnitActQueueRecord& CSampleExport::Queue() const
{
    return Reach<CUnitActQueueRecord>(m_ring.Root(), {2, 1, 2});
}

CUnitActEdge& CSampleExport::Edge() const
{
    return Reach<CUnitActEdge>(m_ring.Root(), {3, -1});
}

CUnitActVar* CSampleExport::Trigger() const
{
    return Edge().operand.link.GetContainUnit<CUnitActVar>();
}

void CSampleExport::SetTrigger(const CUnitActVar* bit)
{
    CUnitActEdge& edge = Edge();
    edge.SetVariable(edge.operand.link, bit);
    if (bit)
        return;
    // Without a bit, the edge is linked to the queue's own `full` property. This comes after
    // SetVariable, which was handed the same link.
    CUnitActQueueRecord& queue = Queue();
    edge.operand.link.SetFpLink(&queue, &queue.full.link, ExPropType::Own);
}

void CSampleExport::Follow()
{
    CUnitActIOExport& file = Export();
    const CUnitActVar& head = m_ring.Head();
    file.registerArea = head.objectType == kObjectPfw ? 1 : 0;
    file.registerMode = RegisterMode::Loop;
    file.baseAddress.value = head.address.value;
    file.capacity = m_ring.Capacity();
    // Needs the complete set of clock words; a record with only some of them leaves this false.
    file.withDateTime = ring::ClockMask(m_ring.Record()) == ring::kAllClockWords;

    // The columns are the members before the clock words that end the record, as the ring counts them: a sampled
    // clock word is a column like any other register.
    const std::vector<const CUnitActVar*> sampled = ring::SampledVariables(m_ring.Record());
    // Filled apart from file.columns, whose old entries are still read in the loop.
    std::vector<CUnitActIO::CFieldInfo> columns;
    for (const STRUCT_DATA& member : m_ring.Record().members) {
        if (columns.size() == sampled.size())
            break;
        CUnitActIO::CFieldInfo column;
        // Old settings are kept by position, not by member: after a member is inserted, the
        // columns behind it take over their predecessors' settings. A column beyond the old ones
        // is titled with its number, the third with "3".
        if (columns.size() < file.columns.size())
            column = file.columns[columns.size()];
        else
            column.title = QString::number(columns.size() + 1);
        column.dataType =
            member.type == ItemType::DWord || member.type == ItemType::String ? member.type : ItemType::Word;
        // Half the member's value, held to one byte: 20 gives 10, and 600 gives 255, where a bare
        // cast of 300 would give 44.
        if (member.type == ItemType::String)
            column.length = uint8_t(std::clamp(member.value.value / 2, 0, int(UINT8_MAX)));
        columns.push_back(column);
    }
    file.columns = std::move(columns);
}

} // namespace sampleexport
