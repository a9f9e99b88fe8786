// What a round of a port reads: the frames of the shown pages and the registers that parts ask for, planned into the
// fewest requests that the device takes.

#include "Fuzz/Targets/TargetKit.h"

#include "HmiExecute/comm/PollPlan.h"

#include <map>

namespace fuzz {
namespace {

using kestrum::CFrame;
using kestrum::DataType;
using kestrum::tagCOM_REQUEST;

constexpr int kBitsPerByte = 8;
/// Object types 0 and 1 are of bits, 2 and 3 of registers.
int PlanBitsOf(int objectType)
{
    return objectType < 2 ? 1 : 16;
}

/// Each read takes five bytes: what it is, its station and area; its address; and its count. A frame's address and
/// count are its elements', as the editor plans them; a register's data type comes from the first byte.
struct Reads
{
    // The one limit used for all object types, 0 to 63. Zero is possible, and then no joined read
    // can pass the length check.
    int mostElements = 0;
    std::vector<std::unique_ptr<CFrame>> frames;
    std::vector<tagCOM_REQUEST> items;
    // Frames and items alike whose second byte has its top bit set. They stay in their own lists
    // too, so they still have to be served.
    kestrum::RequestSet apart;
};

Reads ReadsOf(const QByteArray& bytes)
{
    Reads reads;
    if (bytes.isEmpty())
        return reads;
    reads.mostElements = uint8_t(bytes[0]) % 64;
    constexpr std::array kTypes{DataType::Bit, DataType::Byte, DataType::Word, DataType::DWord, DataType::Block};
    // A tail of fewer than five bytes is ignored.
    for (qsizetype at = 1; at + 5 <= bytes.size(); at += 5) {
        const auto what = uint8_t(bytes[at]);
        const auto where = uint8_t(bytes[at + 1]);
        const int station = where & 1;
        const int objectType = (where >> 1) & 3;
        // Nine bits, so 0 to 511: the bytes 0x2C and 0x01 give 44 + 256 = 300. Keeping the range
        // small makes reads meet and overlap often.
        const int address = uint8_t(bytes[at + 2]) | (uint8_t(bytes[at + 3]) & 0x01) << 8;
        const int count = 1 + uint8_t(bytes[at + 4]) % 48;
        const bool apart = (where & 0x80) != 0;
        if ((what & 1) != 0) {
            // Frames of bits start at a multiple of 8.
            const int first = PlanBitsOf(objectType) == 1 ? address - address % kBitsPerByte : address;
            // The length is rounded up to whole bytes: ten bits take (10 + 7) / 8 = 2 bytes, ten
            // registers (160 + 7) / 8 = 20.
            const tagCOM_REQUEST request{.kind = kestrum::RequestKind::CyclicRead,
                                         .station = station,
                                         .objectType = objectType,
                                         .address = first,
                                         .count = count,
                                         .byteLength = (count * PlanBitsOf(objectType) + 7) / 8};
            reads.frames.push_back(std::make_unique<CFrame>(request));
            if (apart)
                reads.apart.insert(request);
        } else {
            // The lowest bit has already told frame from item, so the type comes from the bits
            // above it: 4 gives index 2, a Word. The type is chosen without regard to the area, so
            // a Word can be asked of a bit area.
            const DataType type = kTypes[(what >> 1) % kTypes.size()];
            const tagCOM_REQUEST item{.station = station,
                                      .objectType = objectType,
                                      .dataType = type,
                                      .address = address,
                                      .count = type == DataType::Block ? count : 0};
            reads.items.push_back(item);
            if (apart)
                reads.apart.insert(item);
        }
    }
    return reads;
}

QByteArray PlanRead(uint8_t what, uint8_t where, int address, int count)
{
    // The inverse of the layout that ReadsOf takes apart. The count is stored less one because
    // ReadsOf adds one after its remainder, so counts of 1 to 48 and addresses up to 511 come back
    // unchanged.
    return QByteArray() + char(what) + char(where) + char(address) + char(address >> 8) + char(count - 1);
}

bool IsSameAreaAs(const tagCOM_REQUEST& a, const tagCOM_REQUEST& b)
{
    return a.station == b.station && a.objectType == b.objectType;
}

} // namespace

// Plans the decoded reads, then goes through the polls and tallies whom each one serves: a lone
// item, or a carrier with its riders and items. The tallies at the end must be exactly one for
// every frame and item, however the planner joined them.
void FeedPollPlan(const QByteArray& bytes)
{
    const Reads reads = ReadsOf(bytes);
    // Borrowed pointers: reads owns the frames and must outlive the polls, which name frames by
    // the same pointers.
    std::vector<CFrame*> frames;
    for (const auto& frame : reads.frames)
        frames.push_back(frame.get());
    const kestrum::AreaLimits limits{PlanBitsOf, [&](int) { return reads.mostElements; }};
    const std::vector<kestrum::PollRequest> polls = kestrum::PlanPolls(frames, reads.items, limits, reads.apart);

    std::map<const CFrame*, int> framesServed;
    std::vector<int> itemsServed(reads.items.size());
    // Input may hold equal items, so a match uses up one that is still unserved. Two equal items
    // may be served twice; a third serving finds none left and returns false.
    const auto servedItem = [&](const tagCOM_REQUEST& item) {
        for (size_t index = 0; index < reads.items.size(); ++index) {
            if (reads.items[index] == item && itemsServed[index] == 0)
                return ++itemsServed[index], true;
        }
        return false;
    };
    for (const kestrum::PollRequest& poll : polls) {
        if (poll.alone) {
            FuzzCheck(servedItem(*poll.alone), "A register was read alone that nobody asked for, or twice");
            continue;
        }
        const tagCOM_REQUEST& request = poll.request;
        const int bits = PlanBitsOf(request.objectType);
        FuzzCheck(poll.carrier && request == poll.carrier->Request(), "A request isn't its carrier's");
        ++framesServed[poll.carrier];
        // Only a frame as the editor planned it may be longer than the device takes.
        if (poll.own) {
            FuzzCheck(request.count <= reads.mostElements, "A joined read is longer than the device takes");
            FuzzCheck(bits != 1 || request.address % kBitsPerByte == 0, "A read of bits starts inside a byte");
        }
        // A rider must lie wholly inside the carrier's range and start on a byte of its answer. In
        // a read of bits from 0, a rider at 16 has offset 2; in a read of registers from 0, a
        // rider at 5 has offset 10.
        for (const auto& [frame, offset] : poll.riders) {
            ++framesServed[frame];
            const tagCOM_REQUEST& rider = frame->Request();
            const int skipped = rider.address - request.address;
            FuzzCheck(IsSameAreaAs(rider, request) && skipped >= 0
                          && rider.address + rider.count <= request.address + request.count
                          && skipped * bits % kBitsPerByte == 0 && offset == skipped * bits / kBitsPerByte,
                      "A frame was taken from the wrong place of another's answer");
        }
        for (const auto& [item, offset] : poll.items) {
            FuzzCheck(servedItem(item), "A register was taken from a read that nobody asked it from, or twice");
            // Unlike a rider, a single bit may lie inside a byte, so the division rounds down: bit
            // 13 in a read from 8 has skipped 5 and offset 0, in a read from 0 offset 1.
            const int skipped = item.address - request.address;
            const auto size = int(kestrum::ValueSize(item, bits));
            FuzzCheck(IsSameAreaAs(item, request) && skipped >= 0 && skipped * bits / kBitsPerByte == offset
                          && offset + size <= request.byteLength,
                      "A register was taken from the wrong place of an answer");
            FuzzCheck(bits != 1 || request.address % kBitsPerByte == 0, "A bit was taken from a read inside a byte");
        }
    }
    // Indexing the map adds a frame that no poll named with a count of zero, so a forgotten frame
    // fails here as well as a repeated one.
    for (const auto& frame : reads.frames)
        FuzzCheck(framesServed[frame.get()] == 1, "A frame was read twice in a round, or not at all");
    FuzzCheck(std::ranges::all_of(itemsServed, [](int served) { return served == 1; }),
              "A register was left out of the round");

    // A run of bits is read with the request that reads its byte already, where the device takes them together.
    for (size_t one = 0; one < polls.size(); ++one) {
        for (size_t other = one + 1; other < polls.size(); ++other) {
            const kestrum::PollRequest& a = polls[one];
            const kestrum::PollRequest& b = polls[other];
            if (a.alone || b.alone || !a.own || !b.own || !IsSameAreaAs(a.request, b.request)
                || PlanBitsOf(a.request.objectType) != 1)
                continue;
            // Ends are exclusive, so 0 to 8 and 8 to 16 touch without overlapping. Reads of 0 to 8
            // and 4 to 12 overlap and span 12 bits: they may stay apart under a limit of 10, but
            // not under one of 12.
            const int first = std::min(a.request.address, b.request.address);
            const int end = std::max(a.request.address + a.request.count, b.request.address + b.request.count);
            const bool overlap = a.request.address < b.request.address + b.request.count
                                 && b.request.address < a.request.address + a.request.count;
            FuzzCheck(!overlap || end - first > reads.mostElements, "Bits were read twice in a round");
        }
    }
}

QByteArrayList PollPlanSeeds()
{
    constexpr uint8_t kItemBit = 0;
    // The lowest bit is clear, which makes it an item, and 4 >> 1 = 2 picks Word from the types in
    // ReadsOf.
    constexpr uint8_t kItemWord = 4;
    constexpr uint8_t kFrame = 1;
    constexpr uint8_t kCoils = 0;
    // Object type 3 in bits 1 and 2, with station 0 in bit 0 and the top bit clear.
    constexpr uint8_t kHolding = 3 << 1;
    const auto coils = [&](std::initializer_list<int> addresses) {
        QByteArray seed(1, char(123 % 64));
        for (const int address : addresses)
            seed += PlanRead(kItemBit, kCoils, address, 1);
        return seed;
    };
    // The register seed has two adjoining frames that each fill the limit of 32, a word inside the
    // first and one at 70, beyond both. In the last seed the frame already fills the limit of 10,
    // so bits 12 and 13 can't be joined to its range: 0 to 13 would be 14 elements.
    return {coils({0, 1, 3, 4}), coils({0, 2}), coils({0, 1, 3, 5, 6}),
            QByteArray(1, char(32)) + PlanRead(kFrame, kHolding, 0, 32) + PlanRead(kFrame, kHolding, 32, 32)
                + PlanRead(kItemWord, kHolding, 20, 1) + PlanRead(kItemWord, kHolding, 70, 1),
            QByteArray(1, char(10)) + PlanRead(kFrame, kCoils, 0, 10) + PlanRead(kItemBit, kCoils, 12, 1)
                + PlanRead(kItemBit, kCoils, 13, 1)};
}

} // namespace fuzz
