#pragma once

// The codes of a rules blob, which the frame planning writes and the rules driver reads.

#include <array>
#include <cstdint>

namespace kestrum::rules {

/// They follow the rule count and the encoding switch.
inline constexpr int kUnusedHeaderBytes = 3;
/// The direction of an answer; any other is a request's.
inline constexpr uint8_t kReceiveFrame = 1;

/// Mark is a fixed byte that is never encoded; Function, SubFunction and Constant are fixed bytes that may be.
enum class BlockCode : uint8_t {
    Mark = 1,
    Size = 2,
    SelfPort = 3,
    DestStation = 4,
    Function = 5,
    SubFunction = 6,
    Address = 7,
    Number = 8,
    Type = 9,
    Data = 10,
    Check = 11,
    Constant = 12,
    Fill = 13,
};

enum class DataKind : uint8_t { Values = 1, BitTest = 2, Computed = 3, ComputedToo = 4, Bits = 5 };

/// The items of an expression.
enum class ItemKind : uint8_t { Constant = 0, Variable = 1, Function = 2 };

/// By the index that a checksum block holds.
inline constexpr std::array kChecksumRoutines{"LRC",     "Sum",       "AntiSum",         "CrcModbus",
                                              "CrcIBM",  "CrcITU",    "ModbusASCII",     "CrcOEMax",
                                              "Crouzet", "AI_Instru", "SumForMitsubishi"};

} // namespace kestrum::rules
