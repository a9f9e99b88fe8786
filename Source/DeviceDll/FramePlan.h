#pragma once

#include "PlavEx/transfer/PlanningApi.h"

#include <map>
#include <optional>

class CProfile;

namespace planning {

/// Where a register lies in the frames.
struct FramePlace
{
    int frame = 0;
    int byteOffset = 0;
};

/// Merges reads into as few requests as a device's limits allow.
class CFramePlan
{
public:
    explicit CFramePlan(const CProfile& deviceFile);

    /// A value that fits into one frame is given one that holds all of it, so that its words are read at one moment;
    /// frames may overlap for that. A longer one lies in frames that follow each other without a gap.
    FrameTree Plan(std::vector<ReadSpan> reads) const;
    std::optional<FramePlace> Locate(const FrameTree& frames, const ReadSpan& read, int subAddress) const;

private:
    int ElementBits(int objectType) const;

    std::map<int, int> m_elementBits;
    int m_maxElements;
    /// The most registers that are read for nothing between two that are wanted.
    int m_maxGap;
};

} // namespace planning
