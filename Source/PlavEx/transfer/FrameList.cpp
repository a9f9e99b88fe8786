/*
 * Gathers the fixed reads of a page by link, has each link's planner turn them into frames, and
 * then tells where a read lies in those frames. The calls have to come in that order: AddPart()
 * for the reads, PlanFrames(), then FindPosition() and Write(). SpanOf() serves both adding and
 * looking up, so the same read leads to the same set entry.
 */
#include "PlavEx/transfer/FrameList.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FramePlanner.h"

namespace {

/// 0 for the data types that the runtime doesn't read.
int64_t BitsToRead(const RegisterAddress& read, int elementBits)
{
    switch (read.dataType) {
    case DataType::Bit: return 1;
    case DataType::Byte: return 8;
    case DataType::Word: return 16;
    case DataType::DWord: return 32;
    // The count is taken as unsigned 16-bit, so -1 means 65535 elements, and widened before the
    // product can overflow an int.
    case DataType::Regs: return int64_t(uint16_t(read.count)) * elementBits;
    default: return 0;
    }
}

int ElementBitsOf(const CDeviceInfo& device, int objectType)
{
    return std::ranges::find(device.GetObjects(), objectType, &CDeviceObject::GetTypeNo)->GetBitLength();
}

} // namespace

std::optional<ReadSpan> CFrameList::SpanOf(const RegisterAddress& read) const
{
    const CDeviceInfo* device = read.linkIndex == kLocalLink ? nullptr : m_ports.GetPortDevice(read.linkIndex);
    const CDeviceObject* object = device ? device->FindObject(read.kind, read.objectType) : nullptr;
    if (!object || !object->GetFirstField())
        return std::nullopt;
    const int elementBits = object->GetBitLength();
    // Rounds up to whole elements: a DWord over 16-bit elements gives (32 + 15) / 16 = 2, a Bit
    // gives 1. An unreadable type has 0 bits, gives 0 and is turned away below.
    const int64_t count = (BitsToRead(read, elementBits) + elementBits - 1) / elementBits;
    // A read that the device would refuse must not take the reads beside it down with it.
    const auto [low, high] = object->GetFirstField()->GetRange();
    if (count == 0 || read.address < low || read.address + count - 1 > high)
        return std::nullopt;
    if (const CDeviceField* second = object->GetSecondField();
        second && (read.subAddress < second->GetRange().low || read.subAddress > second->GetRange().high))
        return std::nullopt;
    // The sub-address is checked but not kept in the span, so FindPosition() has to hand it to the
    // planner separately.
    return ReadSpan{read.network, read.station, read.objectType, read.address, int(count)};
}

void CFrameList::AddPart(const RegisterAddress& read)
{
    // A link gets its entry only after SpanOf() has found its device; the other methods rely on
    // that when they use GetPortDevice() without a check.
    if (const std::optional<ReadSpan> span = SpanOf(read))
        m_links[read.linkIndex].reads.insert(*span);
}

void CFrameList::PlanFrames(const CDownContext& context)
{
    if (!context.NeedsCommFrames())
        return;
    // The set passes the reads on sorted and without duplicates. A link whose device has no
    // planner keeps an empty tree, which GetFrameTree() reports as null.
    for (auto& [link, plan] : m_links)
        if (const CFramePlanner* planner = m_ports.GetPortDevice(link)->LoadPlanningDll())
            plan.frames = planner->Plan({plan.reads.begin(), plan.reads.end()});
}

const FrameTree* CFrameList::GetFrameTree(int linkIndex) const
{
    const auto found = m_links.find(linkIndex);
    return found == m_links.end() || found->second.frames.empty() ? nullptr : &found->second.frames;
}

std::optional<uint32_t> CFrameList::FindPosition(const RegisterAddress& read) const
{
    const FrameTree* frames = GetFrameTree(read.linkIndex);
    const std::optional<ReadSpan> span = frames ? SpanOf(read) : std::nullopt;
    // Having frames implies that the link has an entry and a planner, so at() and the call below
    // can't fail for lack of them.
    if (!span || !m_links.at(read.linkIndex).reads.contains(*span))
        return std::nullopt;
    const int subAddress = read.addressMode == 1 ? kNoSubAddress : read.subAddress;
    return m_ports.GetPortDevice(read.linkIndex)->LoadPlanningDll()->DownUnit(*frames, *span, subAddress);
}

void CFrameList::Write(CTArchive& ar) const
{
    const auto count = ar.Reserve<uint16_t>();
    size_t written = 0;
    for (const auto& [link, plan] : m_links) {
        // The planner's order must be kept, because frame numbers follow it.
        for (const ReadSpan& frame : plan.frames) {
            // Sizes are in bytes, rounded up: ten 16-bit elements take 20, three single bits take
            // 1.
            const int bits = frame.count * ElementBitsOf(*m_ports.GetPortDevice(link), frame.objectType);
            ar << uint8_t(link) << uint16_t(frame.station) << uint8_t(frame.objectType) << int32_t(frame.address)
               << uint16_t(frame.count) << uint16_t((bits + 7) / 8);
        }
        written += plan.frames.size();
    }
    // The count field holds 16 bits; a larger total would wrap and misstate the length of the
    // list.
    if (written > std::numeric_limits<uint16_t>::max())
        throw CArchiveException(CArchiveException::Cause::None,
                                QCoreApplication::translate("CFrameList", "A page reads too many registers."));
    ar.Patch(count, written);
}
