#include "HmiExecute/parts/charts/trend/TrendBuffer.h"

#include "HmiExecute/parts/charts/Plot.h"

namespace kestrum {

CHmiDigital TrendBuffer::Read(CRunContext& run, int64_t address)
{
    pointer = static_cast<int32_t>(address);
    CHmiDigital record;
    reader.GetValue(run, record);
    return record;
}

uint16_t TrendBuffer::TimeWord(const CHmiDigital& record, int index) const
{
    return BitsAt(record.GetData(), (valueWords + index) * sizeof(uint16_t), sizeof(uint16_t));
}

} // namespace kestrum
