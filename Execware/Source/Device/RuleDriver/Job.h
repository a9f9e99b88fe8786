#pragma once

#include "DriverApi/DriverExports.h"

namespace kestrum::rules {

/// One request on its way through a rule.
struct Job
{
    const tagCOM_REQUEST& request;
    /// Of one element of the object type that serves the request.
    int bitLength = 0;
    int portIndex = 0;
    const CModule* checksums = nullptr;
    /// What a write sends; empty for a read.
    const CHmiDigital& value;

    bool IsCyclic() const { return request.kind == RequestKind::CyclicRead; }
    bool IsWrite() const { return request.kind == RequestKind::Write; }
    /// A cyclic read counts as a block.
    DataType GetDataType() const { return IsCyclic() ? DataType::Block : request.dataType; }

    /// The size of the request.
    uint32_t Bits() const
    {
        const auto count = static_cast<uint32_t>(request.count);
        switch (GetDataType()) {
        case DataType::Bit: return 1;
        case DataType::Byte: return 8;
        case DataType::Word: return 16;
        case DataType::DWord: return 32;
        case DataType::Block: return static_cast<uint32_t>(bitLength) * count;
        default: return count;
        }
    }
    size_t Bytes() const { return (size_t{Bits()} + 7) / 8; }
};

} // namespace kestrum::rules
