/*
 * Turns a list of wanted reads into frames, and finds a register's place in them. The constructor
 * takes the limits and the width of each object type from the device's file. Plan aligns reads of
 * bits, sorts all reads and then extends the last frame or starts new ones; Locate searches the
 * finished list, whose order gives the frame numbers.
 */
#include "DeviceDll/FramePlan.h"

#include "Platform/Profile.h"

#include <algorithm>

namespace planning {
namespace {

constexpr int kUsualMaxElements = 123;
constexpr int kBitsPerByte = 8;
constexpr int kBitsPerRegister = 16;

bool IsSameArea(const ReadSpan& a, const ReadSpan& b)
{
    return a.network == b.network && a.station == b.station && a.objectType == b.objectType;
}

int EndOf(const ReadSpan& span)
{
    return span.address + span.count;
}

} // namespace

// The lower limit of eight elements keeps the size of a bit frame, rounded down to whole bytes,
// above 0; with 0 the splitting loop in Plan would never end.
CFramePlan::CFramePlan(const CProfile& deviceFile)
    : m_maxElements(std::max(deviceFile.Int("Frames", "MaxElements", kUsualMaxElements), kBitsPerByte)),
      m_maxGap(std::max(deviceFile.Int("Frames", "MaxGap"), 0))
{
    for (int index = 0; index < deviceFile.Count("object", "objectnum"); ++index) {
        const QString section = QString("object%1").arg(index);
        m_elementBits.emplace(deviceFile.Int(section, "TypeNO"), std::max(deviceFile.Int(section, "BitLength", 1), 1));
    }
}

// A type that the file doesn't list counts as 16-bit registers.
int CFramePlan::ElementBits(int objectType) const
{
    const auto found = m_elementBits.find(objectType);
    return found == m_elementBits.end() ? kBitsPerRegister : found->second;
}

FrameTree CFramePlan::Plan(std::vector<ReadSpan> reads) const
{
    // Drivers take a bit's place in its byte from its address, so frames of bits start at a multiple of eight.
    for (ReadSpan& read : reads) {
        // A read of 2 bits at 13 becomes one of 7 bits at 8: the start moves back by 5 and the
        // count grows by 5, so the end stays at 15.
        const int lead = ElementBits(read.objectType) == 1 ? read.address % kBitsPerByte : 0;
        read.address -= lead;
        read.count += lead;
    }
    // Of two reads that start together the longer comes first, so no later frame starts where an earlier read does.
    std::ranges::sort(reads, {}, [](const ReadSpan& read) {
        return std::tuple(read.network, read.station, read.objectType, read.address, -read.count);
    });

    FrameTree frames;
    for (ReadSpan read : reads) {
        const bool isBits = ElementBits(read.objectType) == 1;
        // Bits are limited to whole bytes, so that each further piece of a long read starts at a
        // multiple of eight too: 123 becomes 120.
        const int most = isBits ? m_maxElements / kBitsPerByte * kBitsPerByte : m_maxElements;
        if (!frames.empty() && IsSameArea(frames.back(), read)) {
            ReadSpan& last = frames.back();
            // The end of a bit frame may lie inside a byte while the next read starts at a whole
            // one, hence the extra byte: with a gap of 0, a frame that ends at 3 still takes a
            // read at 8. An overlap gives a negative distance, which is near as well.
            const bool isNear = read.address - EndOf(last) <= (isBits ? (m_maxGap + 1) * kBitsPerByte : m_maxGap);
            if (isNear && EndOf(read) - last.address <= most) {
                // A read may end before the frame does, and must not shorten it.
                last.count = std::max(last.count, EndOf(read) - last.address);
                continue;
            }
        }
        // With a limit of 123, a read of 300 registers gives frames of 123, 123 and 54.
        for (; read.count > 0; read.address += most, read.count -= most) {
            frames.push_back(read);
            frames.back().count = std::min(read.count, most);
        }
    }
    return frames;
}

// Only the read's start address is looked up; its count plays no part.
std::optional<FramePlace> CFramePlan::Locate(const FrameTree& frames, const ReadSpan& read, int subAddress) const
{
    // Where frames overlap, the last one reaches furthest.
    const auto found = std::find_if(frames.rbegin(), frames.rend(), [&](const ReadSpan& frame) {
        return IsSameArea(frame, read) && read.address >= frame.address && read.address < EndOf(frame);
    });
    if (found == frames.rend())
        return std::nullopt;
    // The sub-address counts bits: register 130, bit 9, in a frame that starts at 123 is bit 7 *
    // 16 + 9 = 121, which lies in byte 15.
    const int bit =
        (read.address - found->address) * ElementBits(read.objectType) + (subAddress == kNoSubAddress ? 0 : subAddress);
    // Turns the reverse iterator into an index from the front: a match on the last of three frames
    // gives 3 - 1 = 2.
    return FramePlace{int(frames.rend() - found) - 1, bit / kBitsPerByte};
}

} // namespace planning
