#pragma once

#include "HmiExecute/comm/Frame.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>

namespace kestrum {

/// What a port knows of its device's areas: the bits of an element, and the most elements of one read (0 when reads
/// mustn't be joined into longer ones). Both 0 for an area that it doesn't know.
struct AreaLimits
{
    std::function<int(int objectType)> elementBits;
    std::function<int(int objectType)> mostElements;
};

/// Requests in any order that tells them all apart.
struct RequestOrder
{
    bool operator()(const tagCOM_REQUEST& a, const tagCOM_REQUEST& b) const;
};
using RequestSet = std::set<tagCOM_REQUEST, RequestOrder>;

/// One request of a round, and what its answer serves.
struct PollRequest
{
    /// A register that is read on its own, as it was asked for; then nothing else is set.
    std::optional<tagCOM_REQUEST> alone;
    /// The cyclic read, whose answer goes into the carrier: one of the frames, or a frame of the poll's own.
    tagCOM_REQUEST request;
    CFrame* carrier = nullptr;
    std::unique_ptr<CFrame> own;
    /// The other frames that lie in it, each with the byte in the answer where it begins.
    std::vector<std::pair<CFrame*, int>> riders;
    /// The read-once registers that lie in it, each with its byte offset in the carrier.
    std::vector<std::pair<tagCOM_REQUEST, int>> items;
};

/// The fewest requests that read every frame and every register: a frame or a register that lies in another frame,
/// or one polled twice, takes its bytes from that one's answer, and where the device allows it, reads that overlap or
/// touch become one. Nothing is read that no frame or register asked for, but for the bits before the first of a run
/// of bits, which starts at a multiple of 8 as frames of bits do and joins the request that reads its byte already. A
/// register whose data type has no place in a frame
/// of its own (a bit of a register, a byte), and a frame or register that is to be read `apart`, keeps its own
/// request.
std::vector<PollRequest> PlanPolls(std::span<CFrame* const> frames, std::span<const tagCOM_REQUEST> items,
                                   const AreaLimits& limits, const RequestSet& apart = {});

/// A frame that holds all of the register, and the register's byte offset in it.
std::optional<std::pair<const CFrame*, int>> FindCover(std::span<CFrame* const> frames, const tagCOM_REQUEST& item,
                                                       const AreaLimits& limits);

} // namespace kestrum
