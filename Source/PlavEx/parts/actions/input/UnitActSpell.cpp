/*
 * Keeps a row of numbered slots for other parts to follow, and sends the panel the operand and the
 * number of slots. The archive adds just that number, not what the slots contain.
 */
#include "PlavEx/parts/actions/input/UnitActSpell.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActSpell::SetDataCount(int count)
{
    for (Linked<int32_t>& slot : m_data) {
        // The variable must go before the slot is reset, which clears the link to it.
        DeleteContained(slot.link);
        slot = {};
    }
    m_data.resize(std::max(count, 0));
}

void CUnitActSpell::ResizeData(int count)
{
    count = std::max(count, 0);
    // Going from 5 slots to 3 drops the variables of slots 3 and 4; growing skips the loop.
    for (int index = count; index < GetDataCount(); ++index)
        DeleteContained(m_data[index].link);
    m_data.resize(count);
}

void CUnitActSpell::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    m_data.resize(ar.Count(m_data.size(), 0));
}

void CUnitActSpell::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Spell);
    out.U8(operand);
    out.Count8(GetDataCount());
}

void CUnitActSpell::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Input status"), PROPERTYTYPE::Enum, operand);
    table.Add(tr("Input Context"), PROPERTYTYPE::Int, context).Delivers(ValueType::NoValue);
    for (int index = 0; index < GetDataCount(); ++index)
        table.Add(tr("Data%1").arg(index), PROPERTYTYPE::Int, m_data[index]).Delivers(ValueType::NoValue);
}
