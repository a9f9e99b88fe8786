#pragma once

#include "DriverApi/DriverExports.h"

#include <vector>

namespace kestrum {

class CByteReader;

/// Gives a value the type that a register of the data type has, whatever form it came in.
void SetRegisterValue(CHmiDigital& value, DataType type, std::span<const uint8_t> bytes);

/// The bytes that a request's value takes; a bit takes one.
size_t ValueSize(const tagCOM_REQUEST& request, int elementBits);

/// One read frame of a page: a cyclic read and what its last success brought. Guarded by its port's lock.
class CFrame final : public IFrameData
{
public:
    /// Reads the frame's record behind the port index. Throws CLoadError.
    explicit CFrame(CByteReader& record);
    /// A frame of the port's own, for a cyclic read.
    explicit CFrame(const tagCOM_REQUEST& request) : m_request(request) {}

    const tagCOM_REQUEST& Request() const { return m_request; }

    /// Lets a value run on into the next frame, if that starts where this one ends.
    void ContinueWith(const CFrame& next);

    /// A register's bytes in one frame, as a read of their own.
    struct Piece
    {
        tagCOM_REQUEST request;
        const CFrame* frame;
        int offset;
    };
    /// Where a register that begins at the offset lies: all in this frame, or, for a block that runs on into the next
    /// frames, a piece in each. A frame that may be read as its parts' registers can then read its piece of the block
    /// with them. A block whose pieces couldn't be read on their own is one piece, as it begins.
    std::vector<Piece> Pieces(const tagCOM_REQUEST& request, int offset, int elementBits) const;

    /// What a poll brought; bytes of another length, as after a failed poll, leave the last ones in place.
    void Store(std::span<const uint8_t> bytes);
    /// Whether all these bytes have been received at some time.
    bool Holds(int offset, size_t length) const;
    /// Whether they all came with the latest poll of their frame.
    bool IsLatest(int offset, size_t length) const;
    void ReadBytes(int offset, std::span<uint8_t> bytes) const override;
    /// For every data type but the bit, whose place only the driver knows.
    void GetValue(DataType type, int offset, size_t length, CHmiDigital& value) const;

private:
    /// Whether the frames from this one on, as far as they count, reach to the end of the bytes.
    bool FindEnd(int offset, size_t length, bool (*counts)(const CFrame&)) const;

    tagCOM_REQUEST m_request;
    std::vector<uint8_t> m_data; ///< Empty until the first answer.
    bool m_answered = false;     ///< At the latest poll.
    const CFrame* m_next = nullptr;
};

} // namespace kestrum
