#pragma once

#include <cstdint>
#include <optional>

namespace kestrum {

/// A location command for a time trend, decoded.
struct TrendCommand
{
    enum class Verb { None, Back, Forward, Narrow, Widen, Reset, Show, Hide };

    /// Nothing for a word that is meant for other parts.
    static std::optional<TrendCommand> Decode(uint32_t word);

    Verb verb = Verb::None;
    double share = 0;     ///< Of the window, by which it moves; Back is down on a scale.
    double factor = 1;    ///< By which it narrows or widens.
    bool isLarge = false; ///< The larger of the two fixed steps.
    bool isForScale = false;
    int scale = 0; ///< Counted from 1; 0 for all.
};

} // namespace kestrum
