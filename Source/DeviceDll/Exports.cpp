/*
 * Offers the frame planner and the rules compiler as exported functions that work on an opaque
 * handle. InitDevice makes the handle from a device's file, the other calls take it, and
 * FreeDevice ends it. The frames that PlanFrames fills in are what DownUnit searches for a
 * register's place.
 */
#include "DeviceDll/FramePlan.h"
#include "DeviceDll/RulesCompiler.h"
#include "Platform/Module.h"
#include "Platform/Profile.h"

#include <QtEndian>

namespace planning {
namespace {

/// What a handle stands for.
struct PlannedDevice
{
    // Must stay before the plan, whose initializer reads it, as members are initialized in the
    // order of their declaration.
    CProfile file;
    CFramePlan plan{file};
};

} // namespace

MODULE_EXPORT InitDeviceFunction InitDevice;
MODULE_EXPORT FreeDeviceFunction FreeDevice;
MODULE_EXPORT PlanFramesFunction PlanFrames;
MODULE_EXPORT DownUnitFunction DownUnit;
MODULE_EXPORT DownRulesFunction DownRules;

void* InitDevice(const QString* iniPath)
{
    return new PlannedDevice{CProfile(*iniPath)};
}

void FreeDevice(void* handle)
{
    delete static_cast<PlannedDevice*>(handle);
}

void PlanFrames(void* handle, const std::vector<ReadSpan>* reads, FrameTree* frames)
{
    *frames = static_cast<PlannedDevice*>(handle)->plan.Plan(*reads);
}

// Writes four bytes and moves the position past them: frame 2 with byte offset 6 gives 02 00 06
// 00. Without frames, or when none holds the address, both numbers are 0.
int DownUnit(void* handle, const FrameTree* frames, uint8_t* buffer, int* position, int network, int station,
             int objectType, int address, int subAddress)
{
    const CFramePlan& plan = static_cast<PlannedDevice*>(handle)->plan;
    const ReadSpan read{network, station, objectType, address};
    const FramePlace place = (frames ? plan.Locate(*frames, read, subAddress) : std::nullopt).value_or(FramePlace{});
    for (const int number : {place.frame, place.byteOffset}) {
        qToLittleEndian(uint16_t(number), buffer + *position);
        *position += sizeof(uint16_t);
    }
    return 1;
}

// The length doesn't count its own four bytes, so a blob of 10 adds 14. An empty blob adds nothing
// and still returns 1. A RulesFault leaves the rules untouched, because compiling comes before
// appending.
int DownRules(void* handle, QByteArray* rules, QString* fault)
{
    const CProfile& file = static_cast<PlannedDevice*>(handle)->file;
    try {
        if (const QByteArray blob = CompileRules(file); !blob.isEmpty()) {
            const quint32_le length(uint32_t(blob.size()));
            rules->append(reinterpret_cast<const char*>(&length), sizeof length).append(blob);
        }
        return 1;
    } catch (const RulesFault& error) {
        *fault = QString("%1: %2").arg(file.Path(), error.reason);
        return 0;
    }
}

} // namespace planning
