#pragma once

#include "DriverApi/ComRequest.h"
#include "DriverApi/HmiDigital.h"

#include <map>
#include <mutex>
#include <tuple>

namespace kestrum {

/// What stands in for a device offline: memory that starts as zeros and holds what was written. Any thread may use it.
class CSimulatedDevice
{
public:
    explicit CSimulatedDevice(std::map<int, int> elementBits) : m_elementBits(std::move(elementBits)) {}

    /// False for an object type that the device doesn't have.
    bool Read(const tagCOM_REQUEST& request, CHmiDigital& value) const;
    void Write(const tagCOM_REQUEST& request, const CHmiDigital& value);

private:
    /// Station, object type and the number of a byte in that area.
    using Place = std::tuple<int, int, int64_t>;

    const std::map<int, int> m_elementBits;
    std::map<Place, uint8_t> m_bytes;
    mutable std::mutex m_mutex;
};

} // namespace kestrum
