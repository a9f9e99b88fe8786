#include "TempDll/Kit/Sampling.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kUnitSeconds[] = {86400, 3600, 60, 1};

} // namespace

std::pair<int, int> InUnits(uint32_t seconds)
{
    for (int unit = 0; unit < 4; ++unit) {
        if (seconds != 0 && seconds % kUnitSeconds[unit] == 0)
            return {int(seconds / kUnitSeconds[unit]), unit};
    }
    return {int(seconds), 3};
}

int64_t Seconds(int count, int unit)
{
    return int64_t(count) * kUnitSeconds[std::clamp(unit, 0, 3)];
}

CChoices TimeUnits()
{
    return {QCoreApplication::translate("Sampling", "Day"), QCoreApplication::translate("Sampling", "Hour"),
            QCoreApplication::translate("Sampling", "Minute"), QCoreApplication::translate("Sampling", "Second")};
}
