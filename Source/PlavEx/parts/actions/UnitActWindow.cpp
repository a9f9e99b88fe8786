#include "PlavEx/parts/actions/UnitActWindow.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActWindow::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.U8(act);
    if (version >= 2)
        ar.U8(mode);
}

bool CUnitActWindow::IsDynamic() const
{
    return HasGeometryLinks() || operand.IsRelated() || (Opens() && mode.IsRelated());
}

CVariantData CUnitActWindow::Evaluate() const
{
    return act == WindowAct::Close ? CVariantData() : CVariantData::NoValue();
}

void CUnitActWindow::CollectActionTargets(ActionTargets& targets) const
{
    CUnitAct::CollectActionTargets(targets);
    targets.windows.insert(operand.value);
}

void CUnitActWindow::WriteDownload(CRecordWriter& out) const
{
    if (Opens()) {
        out.Begin(PanelCode::WindowOpen);
        out.Position();
        out.U16(operand);
        out.U8(mode);
    } else {
        out.Begin(act == WindowAct::Close ? PanelCode::WindowClose : PanelCode::WindowHold);
        out.U16(operand);
    }
}

void CUnitActWindow::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Hor Coord"), PROPERTYTYPE::Coord, x);
    table.Add(tr("Ver Coord"), PROPERTYTYPE::Coord, y);
    table.Add(tr("Operand"), PROPERTYTYPE::Int, operand);
    table.Add(tr("Pop-up signal"), PROPERTYTYPE::Int, mode);
}
