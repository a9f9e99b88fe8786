#pragma once

#include <array>
#include <cstdint>

/// What a variable takes of its device.
enum class ObjectKind : int32_t { Bit = 0, Register = 1, Block = 2, Wide = 3, QWord = 4 };

/// The width of a variable. Each is one bit, so that an object type can allow several.
enum class DataType : int32_t { Bit = 1, Byte = 2, Word = 4, DWord = 8, Regs = 16, ThreeBytes = 32, DDWord = 64 };

inline constexpr std::array kDataTypes{DataType::Bit,  DataType::Byte,       DataType::Word,  DataType::DWord,
                                       DataType::Regs, DataType::ThreeBytes, DataType::DDWord};

/// The link index of the panel's own registers.
inline constexpr int kLocalLink = -1;
/// The link indexes of the serial ports; network devices follow them.
inline constexpr int kDownloadLink = 0;
inline constexpr int kPlcLink = 1;
inline constexpr int kExpandLink = 2;
inline constexpr int kFirstNetLink = 4;
/// A register names its device in one byte: no device lies past this link.
inline constexpr int kLastLink = 255;

/// The object types of the panel's own device.
inline constexpr uint8_t kObjectPsb = 0;
inline constexpr uint8_t kObjectPsw = 1;
inline constexpr uint8_t kObjectPfw = 2;
inline constexpr uint8_t kObjectString = 5;

/// The panel's own registers below this address belong to the system.
inline constexpr int kFirstUserRegister = 256;

/// What fitting a variable to a device starts afresh.
enum class FitFlags : int32_t { None = 0, ResetStation = 1, ResetObject = 2, ResetAll = 3 };

constexpr FitFlags operator|(FitFlags a, FitFlags b)
{
    return FitFlags(int32_t(a) | int32_t(b));
}

constexpr bool HasFlag(FitFlags flags, FitFlags flag)
{
    return (int32_t(flags) & int32_t(flag)) != 0;
}

/// Where a variable's value lives: all that a device needs to know of the variable.
struct RegisterAddress
{
    int linkIndex = kPlcLink;
    int network = 0;
    int station = 0;
    ObjectKind kind = ObjectKind::Bit;
    uint8_t objectType = 0;
    DataType dataType = DataType::Bit;
    /// 1 for an address alone, 2 for an address and a sub-address.
    int addressMode = 1;
    int address = 0;
    int subAddress = 0;
    /// The registers of a block.
    int count = 1;

    bool operator==(const RegisterAddress&) const = default;
};
