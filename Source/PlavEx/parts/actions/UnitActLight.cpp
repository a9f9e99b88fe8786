#include "PlavEx/parts/actions/UnitActLight.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActLight::Serialize(CPartArchive& ar)
{
    operand.value = int32_t(leds.size());
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    if (ar.IsLoading())
        leds.resize(ar.Raw().CheckCount(std::max(operand.value, 0)));
    for (uint8_t& led : leds)
        ar.U8(led);
}

void CUnitActLight::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Light);
    out.Count8(std::ssize(leds));
    out.Link(operand.link);
    out.Raw().Write(leds);
}

void CUnitActLight::DescribeProperties(CPropertyTable& table)
{
    // The list can't be read or set as a number, so the link is never folded into it.
    table.Add(tr("Use of data"), PROPERTYTYPE::Int, operand.link).Types(ValueType::Own, ValueType::Int);
}
