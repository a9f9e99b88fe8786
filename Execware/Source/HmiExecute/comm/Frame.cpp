/*
 * Keeps the bytes that cyclic reads bring and takes register values out of them. A poll's answer
 * goes in through Store; Holds and IsLatest tell whether a value's bytes are there and fresh, and
 * GetValue copies them out. ContinueWith chains frames that adjoin, and the lookups walk that
 * chain, so a value may begin in one frame and end in a later one. Offsets count bytes from the
 * start of the frame that is asked.
 */
#include "HmiExecute/comm/Frame.h"

#include "HmiExecute/core/ByteReader.h"

#include <algorithm>

namespace kestrum {

void SetRegisterValue(CHmiDigital& value, DataType type, std::span<const uint8_t> bytes)
{
    // Up to four bytes land at the low addresses of a zeroed number, so on a little-endian machine
    // a short value is zero-extended: the bytes 34 12 give the word 0x1234.
    uint32_t number = 0;
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof number), reinterpret_cast<uint8_t*>(&number));
    switch (type) {
    case DataType::Bit: value.SetBool(number != 0); break;
    case DataType::Byte: value.SetByte(static_cast<uint8_t>(number)); break;
    case DataType::Word: value.SetWord(static_cast<uint16_t>(number)); break;
    case DataType::DWord: value.SetDWord(number); break;
    default: value.SetBuffer(bytes);
    }
}

size_t ValueSize(const tagCOM_REQUEST& request, int elementBits)
{
    switch (request.dataType) {
    case DataType::Bit:
    case DataType::Byte: return 1;
    case DataType::Word: return 2;
    case DataType::DWord: return 4;
    // Bits are rounded up to whole bytes: 10 elements of 1 bit take (10 + 7) / 8 = 2. A negative
    // count becomes 0, as the cast would make it huge.
    default: return (static_cast<size_t>(std::max(request.count, 0)) * static_cast<size_t>(elementBits) + 7) / 8;
    }
}

CFrame::CFrame(CByteReader& record)
{
    m_request.kind = RequestKind::CyclicRead;
    m_request.station = record.U16();
    m_request.objectType = record.U8();
    m_request.address = record.I32();
    m_request.count = record.U16();
    m_request.byteLength = record.U16();
    // With a byte length of 0, Store would count an empty answer as a success.
    if (m_request.count == 0 || m_request.byteLength == 0)
        ThrowDamaged();
}

void CFrame::ContinueWith(const CFrame& next)
{
    const tagCOM_REQUEST& other = next.m_request;
    // The sum is taken in 64 bits, so it can't overflow. A frame of 10 elements at 100 links only
    // to one that starts at 110. The link is a bare pointer, so the next frame must keep its
    // address.
    if (other.station == m_request.station && other.objectType == m_request.objectType
        && other.address == int64_t{m_request.address} + m_request.count)
        m_next = &next;
}

std::vector<CFrame::Piece> CFrame::Pieces(const tagCOM_REQUEST& request, int offset, int elementBits) const
{
    constexpr int kBitsPerByte = 8;
    const std::vector<Piece> whole{{request, this, offset}};
    const size_t size = ValueSize(request, elementBits);
    // Frames of bits may end inside a byte, and their bytes aren't those of the next frame's first bits.
    const int elementBytes = elementBits % kBitsPerByte == 0 ? elementBits / kBitsPerByte : 0;
    if (request.dataType != DataType::Block || elementBytes <= 0 || offset < 0 || offset % elementBytes != 0
        || static_cast<size_t>(offset) + size <= static_cast<size_t>(std::max(m_request.byteLength, 0)))
        return whole;
    // Example with 2-byte elements: frames of 10 at addresses 100 and 110, and a block of 4 at
    // offset 16. It yields 2 elements at 108, offset 16, and 2 at 110, offset 0.
    std::vector<Piece> pieces;
    size_t left = size;
    auto skipped = static_cast<size_t>(offset);
    for (const CFrame* frame = this; left > 0; frame = frame->m_next) {
        if (!frame)
            return whole;
        const tagCOM_REQUEST& read = frame->m_request;
        const auto length = static_cast<size_t>(read.byteLength);
        // Byte offsets can be turned into addresses only where the frame's bytes are exactly those
        // of its elements.
        if (int64_t{read.count} * elementBytes != read.byteLength)
            return whole;
        if (skipped >= length) {
            skipped -= length;
            continue;
        }
        const size_t taken = std::min(left, length - skipped);
        tagCOM_REQUEST piece = request;
        piece.address = read.address + static_cast<int32_t>(skipped / static_cast<size_t>(elementBytes));
        piece.count = static_cast<int32_t>(taken / static_cast<size_t>(elementBytes));
        pieces.push_back({piece, frame, static_cast<int>(skipped)});
        left -= taken;
        skipped = 0;
    }
    return pieces;
}

void CFrame::Store(std::span<const uint8_t> bytes)
{
    // A failed poll clears the flag but leaves the data, so Holds can be true where IsLatest is
    // false.
    m_answered = std::ssize(bytes) == m_request.byteLength;
    if (m_answered)
        m_data.assign(bytes.begin(), bytes.end());
}

bool CFrame::Holds(int offset, size_t length) const
{
    return FindEnd(offset, length, [](const CFrame& frame) { return !frame.m_data.empty(); });
}

bool CFrame::IsLatest(int offset, size_t length) const
{
    return FindEnd(offset, length, [](const CFrame& frame) { return frame.m_answered; });
}

bool CFrame::FindEnd(int offset, size_t length, bool (*counts)(const CFrame&)) const
{
    // Offset 16 and length 8 need 24 bytes; a first frame of 20 leaves 4 to find in the next.
    // Frames before the offset must count too.
    size_t needed = static_cast<size_t>(offset) + length;
    for (const CFrame* frame = this; frame && !frame->m_data.empty() && counts(*frame); frame = frame->m_next) {
        if (needed <= frame->m_data.size())
            return true;
        needed -= frame->m_data.size();
    }
    return false;
}

void CFrame::ReadBytes(int offset, std::span<uint8_t> bytes) const
{
    auto skipped = static_cast<size_t>(offset);
    for (const CFrame* frame = this; frame && !frame->m_data.empty() && !bytes.empty(); frame = frame->m_next) {
        // Where the offset lies beyond this frame, nothing is copied and the rest of it is skipped
        // in the next.
        const size_t first = std::min(skipped, frame->m_data.size());
        const size_t length = std::min(bytes.size(), frame->m_data.size() - first);
        std::copy_n(frame->m_data.data() + first, length, bytes.begin());
        bytes = bytes.subspan(length);
        skipped -= first;
    }
    // GetValue passes a buffer that isn't initialized, so bytes that no frame holds must be
    // cleared here.
    std::ranges::fill(bytes, 0);
}

void CFrame::GetValue(DataType type, int offset, size_t length, CHmiDigital& value) const
{
    QVarLengthArray<uint8_t, 64> buffer(static_cast<qsizetype>(length));
    const std::span bytes(buffer.data(), length);
    ReadBytes(offset, bytes);
    SetRegisterValue(value, type, bytes);
}

} // namespace kestrum
