#pragma once

// What the editor and a frame-planning module exchange.

#include <QByteArray>

#include <compare>
#include <cstdint>
#include <vector>

/// A run of elements of one area of one station: what a part reads, or what one request fetches.
struct ReadSpan
{
    int network = 0;
    int station = 0;
    int objectType = 0;
    int address = 0;
    int count = 0;

    auto operator<=>(const ReadSpan&) const = default;
};

/// The read frames of one page for one port, in the order of their numbers.
using FrameTree = std::vector<ReadSpan>;

/// Stands for the sub-address of a register that has none.
inline constexpr int kNoSubAddress = 0xFFFF;

/// "_InitDevice@4": reads a device's ini file and answers the handle that the other exports take.
using InitDeviceFunction = void*(const QString* iniPath);
/// "_FreeDevice@4".
using FreeDeviceFunction = void(void* handle);
/// "_PlanFrames@12": frames that cover all the reads.
using PlanFramesFunction = void(void* handle, const std::vector<ReadSpan>* reads, FrameTree* frames);
/// "_DownUnit@36": writes a register's u16 frame number and u16 byte offset at buffer + *position, both 0 when no
/// frame holds it, and advances the position. Answers 1.
using DownUnitFunction = int(void* handle, const FrameTree* frames, uint8_t* buffer, int* position, int network,
                             int station, int objectType, int address, int subAddress);
/// "_DownRules@16": appends the device's rules, a u32 length first, or nothing for a device that has none. Answers 0
/// and says why when the description is faulty.
using DownRulesFunction = int(void* handle, QByteArray* rules, QString* fault);
