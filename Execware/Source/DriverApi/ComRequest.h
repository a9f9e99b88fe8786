#pragma once

#include <cstdint>

namespace kestrum {

enum class RequestKind : int32_t { CyclicRead = 1, ReadOnce = 2, Write = 3 };

/// The data type of a register variable. The last two are carried by project data but have no value on the PC.
enum class DataType : int32_t { Bit = 1, Byte = 2, Word = 3, DWord = 4, Block = 5, ThreeBytes = 6, DDWord = 7 };

/// A request to a device.
struct tagCOM_REQUEST
{
    RequestKind kind = RequestKind::ReadOnce;
    int32_t station = 0;
    int32_t objectType = 0;
    DataType dataType = DataType::Block; ///< Not used by a cyclic read.
    int32_t address = 0;
    int32_t subAddress = 0; ///< The bit number; not used by a cyclic read.
    int32_t count = 0;      ///< Elements of a block or of a cyclic read.
    int32_t byteLength = 0; ///< Of the frame that a cyclic read fills.

    bool operator==(const tagCOM_REQUEST&) const = default;
};

} // namespace kestrum
