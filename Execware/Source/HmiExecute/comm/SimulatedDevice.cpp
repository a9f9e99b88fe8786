/*
 * Register reads and writes are answered here from a sparse map of bytes. Both turn the request
 * into a bit number within its area, using the element width given for the object type, and then
 * into byte keys. An object type without a width is refused before the map is touched.
 */
#include "HmiExecute/comm/SimulatedDevice.h"

#include "HmiExecute/comm/Frame.h"

namespace kestrum {
namespace {

// With 16-bit elements, address 3 and subaddress 5 give bit 3 * 16 + 5 = 53, which is bit 5 of
// byte 6. Where an element is itself one bit, the subaddress is ignored.
int64_t FirstBitOf(const tagCOM_REQUEST& request, int elementBits)
{
    const bool insideElement = request.dataType == DataType::Bit && elementBits > 1;
    return int64_t{request.address} * elementBits + (insideElement ? request.subAddress : 0);
}

} // namespace

bool CSimulatedDevice::Read(const tagCOM_REQUEST& request, CHmiDigital& value) const
{
    const auto area = m_elementBits.find(request.objectType);
    if (area == m_elementBits.end())
        return false;
    const int64_t bit = FirstBitOf(request, area->second);
    const size_t size = ValueSize(request, area->second);
    QVarLengthArray<uint8_t, 64> bytes;
    {
        const std::scoped_lock lock(m_mutex);
        for (int64_t index = 0; index < static_cast<int64_t>(size); ++index) {
            // Looking up with find keeps a read from adding entries; a byte never written reads as
            // 0.
            const auto found = m_bytes.find({request.station, request.objectType, (bit >> 3) + index});
            bytes.append(found == m_bytes.end() ? uint8_t{0} : found->second);
        }
    }
    // The other bits of the byte belong to other addresses and mustn't make this one look set.
    if (request.dataType == DataType::Bit)
        bytes[0] &= 1 << (bit & 7);
    SetRegisterValue(value, request.dataType, {bytes.data(), size});
    return true;
}

void CSimulatedDevice::Write(const tagCOM_REQUEST& request, const CHmiDigital& value)
{
    const auto area = m_elementBits.find(request.objectType);
    if (area == m_elementBits.end())
        return;
    const int64_t bit = FirstBitOf(request, area->second);
    int64_t byte = bit >> 3;
    const std::scoped_lock lock(m_mutex);
    if (request.dataType == DataType::Bit) {
        uint8_t& stored = m_bytes[{request.station, request.objectType, byte}];
        const int mask = 1 << (bit & 7);
        stored = static_cast<uint8_t>(value.GetBool() ? stored | mask : stored & ~mask);
        return;
    }
    const std::span<const uint8_t> data = value.GetData();
    // A value shorter than the request leaves the remaining bytes as they were.
    for (const uint8_t written : data.first(std::min(data.size(), ValueSize(request, area->second))))
        m_bytes[{request.station, request.objectType, byte++}] = written;
}

} // namespace kestrum
