#include "HmiExecute/comm/PollPlan.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace kestrum {
namespace {

constexpr int kBitsPerByte = 8;

/// A frame or a read-once register, as the elements that it reads.
struct Wanted
{
    int station;
    int objectType;
    int64_t first;
    int64_t end;
    CFrame* frame = nullptr; ///< Else the register.
    const tagCOM_REQUEST* item = nullptr;
};

int BytesOf(int64_t elements, int bits)
{
    return static_cast<int>((elements * bits + kBitsPerByte - 1) / kBitsPerByte);
}

/// The elements of a register that a frame can hold, as a frame's reads take it; nothing for one that keeps its own
/// request.
std::optional<int64_t> ElementsOf(const tagCOM_REQUEST& item, int bits)
{
    if (bits <= 0 || item.address < 0)
        return std::nullopt;
    if (item.dataType == DataType::Bit)
        return bits == 1 ? std::optional<int64_t>(1) : std::nullopt;
    const bool fits = item.dataType == DataType::Word || item.dataType == DataType::DWord
                      || (item.dataType == DataType::Block && item.count > 0);
    const auto valueBits = static_cast<int64_t>(ValueSize(item, bits)) * kBitsPerByte;
    if (!fits || bits == 1 || valueBits % bits != 0)
        return std::nullopt;
    return valueBits / bits;
}

/// Whether the frame's bytes are those of its elements, so that it can lie in another frame's answer.
bool IsPlain(const CFrame& frame, int bits)
{
    const tagCOM_REQUEST& request = frame.Request();
    return bits > 0 && request.address >= 0 && request.byteLength == BytesOf(request.count, bits);
}

/// The wanted reads of one request, from `first` to `end`.
struct Group
{
    int64_t first;
    int64_t end;
    std::vector<const Wanted*> members;
};

bool IsSameArea(const Wanted& a, const Wanted& b)
{
    return a.station == b.station && a.objectType == b.objectType;
}

bool Joins(const Group& group, const Wanted& wanted, int bits, int mostElements)
{
    // Drivers take a bit's place in its byte from its address, so a frame of bits must begin on a byte of the answer,
    // and bits that are read once an answer that begins at a multiple of 8.
    if (bits == 1 && (wanted.item ? group.first % kBitsPerByte : (wanted.first - group.first) % kBitsPerByte) != 0)
        return false;
    // A request is either a frame as it was planned, or no longer than the device takes.
    const Wanted& lead = *group.members.front();
    if (wanted.end <= group.end)
        return (lead.frame && lead.first == group.first && lead.end == group.end)
               || group.end - group.first <= mostElements;
    return wanted.first <= group.end && wanted.end - group.first <= mostElements;
}

/// A run of bits starts at its byte, which the group before it may already read: the run then joins that group, so
/// that no bit is read twice in a round. A bit that is read alone asks for itself only, and needn't.
bool TakesIn(Group& group, Group& run, int bits, int mostElements)
{
    if (bits != 1 || run.members.size() < 2 || run.first == run.members.front()->first || group.end <= run.first)
        return false;
    const int64_t first = std::min(group.first, run.first);
    const int64_t end = std::max(group.end, run.end);
    const auto onItsByte = [&](const Wanted* wanted) {
        return wanted->item ? first % kBitsPerByte == 0 : (wanted->first - first) % kBitsPerByte == 0;
    };
    if (end - first > mostElements || !std::ranges::all_of(group.members, onItsByte)
        || !std::ranges::all_of(run.members, onItsByte))
        return false;
    group.first = first;
    group.end = end;
    group.members.insert(group.members.end(), run.members.begin(), run.members.end());
    return true;
}

PollRequest PollOf(const Group& group, int bits)
{
    const Wanted& lead = *group.members.front();
    if (group.members.size() == 1 && lead.item)
        return {.alone = *lead.item};

    PollRequest poll;
    const auto exact = std::ranges::find_if(group.members, [&](const Wanted* wanted) {
        return wanted->frame && wanted->first == group.first && wanted->end == group.end;
    });
    if (exact != group.members.end()) {
        poll.carrier = (*exact)->frame;
    } else {
        const int64_t count = group.end - group.first;
        poll.own = std::make_unique<CFrame>(tagCOM_REQUEST{.kind = RequestKind::CyclicRead,
                                                           .station = lead.station,
                                                           .objectType = lead.objectType,
                                                           .address = static_cast<int32_t>(group.first),
                                                           .count = static_cast<int32_t>(count),
                                                           .byteLength = BytesOf(count, bits)});
        poll.carrier = poll.own.get();
    }
    poll.request = poll.carrier->Request();
    for (const Wanted* wanted : group.members) {
        const auto offset = static_cast<int>((wanted->first - group.first) * bits / kBitsPerByte);
        if (wanted->item)
            poll.items.emplace_back(*wanted->item, offset);
        else if (wanted->frame != poll.carrier)
            poll.riders.emplace_back(wanted->frame, offset);
    }
    return poll;
}

} // namespace

bool RequestOrder::operator()(const tagCOM_REQUEST& a, const tagCOM_REQUEST& b) const
{
    const auto key = [](const tagCOM_REQUEST& request) {
        return std::tuple(request.kind, request.station, request.objectType, request.dataType, request.address,
                          request.subAddress, request.count, request.byteLength);
    };
    return key(a) < key(b);
}

std::vector<PollRequest> PlanPolls(std::span<CFrame* const> frames, std::span<const tagCOM_REQUEST> items,
                                   const AreaLimits& limits, const RequestSet& apart)
{
    std::vector<PollRequest> alone;
    std::vector<Wanted> wanted;
    for (CFrame* frame : frames) {
        const tagCOM_REQUEST& request = frame->Request();
        if (!apart.contains(request) && IsPlain(*frame, limits.elementBits(request.objectType))) {
            wanted.push_back({request.station, request.objectType, request.address,
                              int64_t{request.address} + request.count, frame});
        } else {
            PollRequest& poll = alone.emplace_back();
            poll.carrier = frame;
            poll.request = request;
        }
    }
    for (const tagCOM_REQUEST& item : items) {
        const std::optional<int64_t> elements = ElementsOf(item, limits.elementBits(item.objectType));
        if (elements && !apart.contains(item))
            wanted.push_back({item.station, item.objectType, item.address, item.address + *elements, nullptr, &item});
        else
            alone.push_back({.alone = item});
    }
    // Of the reads that start together the longest comes first, and a frame before a register, so that the frame
    // which spans a whole request is its carrier.
    std::ranges::sort(wanted, {}, [](const Wanted& read) {
        return std::tuple(read.station, read.objectType, read.first, -read.end, read.item != nullptr);
    });

    std::vector<std::pair<Group, int>> groups;
    const auto close = [&](Group&& group, int bits) {
        // What a run joins may be such a run itself.
        while (!groups.empty() && IsSameArea(*groups.back().first.members.front(), *group.members.front())
               && TakesIn(groups.back().first, group, bits, limits.mostElements(group.members.front()->objectType))) {
            group = std::move(groups.back().first);
            groups.pop_back();
        }
        groups.emplace_back(std::move(group), bits);
    };
    std::optional<Group> group;
    int bits = 0;
    for (const Wanted& read : wanted) {
        const bool sameArea = group && IsSameArea(*group->members.front(), read);
        if (sameArea && Joins(*group, read, bits, limits.mostElements(read.objectType))) {
            group->end = std::max(group->end, read.end);
            group->members.push_back(&read);
            continue;
        }
        if (group)
            close(*std::move(group), bits);
        bits = limits.elementBits(read.objectType);
        const int64_t first = read.item && bits == 1 ? read.first - read.first % kBitsPerByte : read.first;
        group = Group{first, read.end, {&read}};
    }
    if (group)
        close(*std::move(group), bits);

    std::vector<PollRequest> polls;
    for (const auto& [joined, elementBits] : groups)
        polls.push_back(PollOf(joined, elementBits));
    std::ranges::move(alone, std::back_inserter(polls));
    return polls;
}

std::optional<std::pair<const CFrame*, int>> FindCover(std::span<CFrame* const> frames, const tagCOM_REQUEST& item,
                                                       const AreaLimits& limits)
{
    const int bits = limits.elementBits(item.objectType);
    const std::optional<int64_t> elements = ElementsOf(item, bits);
    if (!elements)
        return std::nullopt;
    for (const CFrame* frame : frames) {
        const tagCOM_REQUEST& request = frame->Request();
        const int64_t skipped = int64_t{item.address} - request.address;
        if (request.station != item.station || request.objectType != item.objectType || !IsPlain(*frame, bits)
            || skipped < 0 || skipped + *elements > request.count || (bits == 1 && request.address % kBitsPerByte))
            continue;
        const auto offset = static_cast<int>(skipped * bits / kBitsPerByte);
        if (frame->Holds(offset, ValueSize(item, bits)))
            return std::pair(frame, offset);
    }
    return std::nullopt;
}

} // namespace kestrum
