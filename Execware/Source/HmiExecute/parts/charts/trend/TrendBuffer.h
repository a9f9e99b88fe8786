#pragma once

#include "HmiExecute/core/UnitLink.h"

#include <array>

namespace kestrum {

/// One of the units in which a time trend counts and labels its time. Months and years are of fixed length.
struct TimeUnit
{
    uint32_t bit;
    int64_t seconds;
};

/// Year, month, day, hour, minute and second.
constexpr std::array<TimeUnit, 6> kTimeUnits{
    {{0x20, 31104000}, {0x10, 2592000}, {0x08, 86400}, {0x04, 3600}, {0x02, 60}, {0x01, 1}}};

/// The registers in which the samples of a time trend lie: records of the channels' words, then the time's.
struct TrendBuffer
{
    uint32_t capacity = 0;
    uint32_t timeBits = 0;
    int valueWords = 0;
    LinkedInt start;
    CUnitLink reader; ///< Reads the record at `pointer`.
    LinkedInt newest; ///< Of a ring; both store the last address that their links gave.
    LinkedInt oldest;
    int32_t pointer = 0;

    /// Empty when the record can't be had.
    CHmiDigital Read(CRunContext& run, int64_t address);

    uint16_t TimeWord(const CHmiDigital& record, int index) const;
};

} // namespace kestrum
