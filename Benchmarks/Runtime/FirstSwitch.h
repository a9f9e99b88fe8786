#pragma once

#include "Figures.h"

#include "RuntimeSupport/Rig.h"

#include <functional>

namespace kestrum {

/// A screen of one key that leads to another screen, whose key leads back.
struct SwitchKeys
{
    QPoint there;
    QPoint back;
    int screen = 2; ///< The one that the key leads to.
};

/// From a touch of the key on the first screen to the picture of the other, in one pass: the first time it is shown
/// since a fresh start of the project, and the time after that, when `change` has come while the first was shown
/// again. `fill` runs on the first screen before the switch, such as the records that fill the rings. Each start is a
/// sample of both; the figures are `name` and `name` + "_again". False when a key didn't lead to its screen in the pass
/// of its touch.
inline bool ReportFirstSwitch(benchmark::State& state, const std::string& name, const QByteArray& runData,
                              const SwitchKeys& keys, const std::function<void(CRig&)>& fill,
                              const std::function<void(CRig&)>& change, int starts = 11)
{
    CRig rig;
    PutFile(rig.DataFolder() + "/RunData.vom", runData);
    const auto touch = [&](QPoint key) {
        rig.Runtime().Press(key);
        rig.Step();
    };
    const auto lift = [&] {
        rig.Runtime().Release();
        rig.Step();
    };
    std::vector<double> first, again;
    for (int start = 0; start < starts; ++start) {
        rig.Load();
        rig.Step();
        fill(rig);
        rig.Step();
        // The pass of the touch itself shows the other screen.
        first.push_back(figures::Milliseconds([&] { touch(keys.there); }));
        if (rig.CurrentScreen() != keys.screen)
            return false;
        lift();
        touch(keys.back);
        lift();
        if (rig.CurrentScreen() == keys.screen)
            return false;
        change(rig);
        rig.Step();
        again.push_back(figures::Milliseconds([&] { touch(keys.there); }));
        if (rig.CurrentScreen() != keys.screen)
            return false;
        lift();
    }
    figures::ReportSamples(state, name, first);
    figures::ReportSamples(state, name + "_again", again);
    return true;
}

} // namespace kestrum
