/*
 * Turns a 32-bit command word into a step that a time trend can carry out. The low 24 bits decide
 * whether the word is for a trend at all, their lowest byte picks a row of a fixed table, and the
 * other bytes supply a scale number and a factor. A word out of range gives nothing, while one in
 * range without a meaning gives a command with the verb None, so a caller can tell the two apart.
 */
#include "HmiExecute/parts/charts/trend/TrendCommand.h"

#include <algorithm>
#include <iterator>

namespace kestrum {

std::optional<TrendCommand> TrendCommand::Decode(uint32_t word)
{
    constexpr uint32_t kFirstWord = 0x10001;
    constexpr uint32_t kLastWord = 0x20000;
    constexpr uint8_t kScaleBit = 0x80;
    constexpr double kSmallShare = 0.1;
    constexpr double kLargeShare = 0.8;

    enum Size { kSmall, kLarge, kGiven };
    struct Meaning
    {
        uint8_t code;
        Verb verb;
        Size size = kSmall;
    };
    using enum Verb;
    // The codes for a scale aren't the others moved up by 0x80: 0x01 is Back but 0x81 is Forward,
    // and Reset is 0x09 but 0x8B.
    static constexpr Meaning kMeanings[] = {{0x01, Back},
                                            {0x02, Back, kLarge},
                                            {0x03, Forward},
                                            {0x04, Forward, kLarge},
                                            {0x05, Narrow},
                                            {0x06, Narrow, kLarge},
                                            {0x07, Widen},
                                            {0x08, Widen, kLarge},
                                            {0x09, Reset},
                                            {0x0A, Narrow, kGiven},
                                            {0x0B, Widen, kGiven},
                                            {0x81, Forward},
                                            {0x82, Forward, kLarge},
                                            {0x83, Back},
                                            {0x84, Back, kLarge},
                                            {0x85, Narrow},
                                            {0x86, Narrow, kLarge},
                                            {0x87, Widen},
                                            {0x88, Widen, kLarge},
                                            {0x89, Show},
                                            {0x8A, Hide},
                                            {0x8B, Reset},
                                            {0x8C, Narrow, kGiven},
                                            {0x8D, Widen, kGiven}};

    const uint32_t address = word & 0xFFFFFF;
    const uint32_t factorTenths = word >> 24;
    if (address < kFirstWord || address > kLastWord)
        return {};
    const auto* meaning = std::ranges::find(kMeanings, static_cast<uint8_t>(word), &Meaning::code);
    // A given factor of 0 is turned down here, since CTrendScale::Apply divides by the factor when
    // it narrows.
    if (meaning == std::end(kMeanings) || (meaning->size == kGiven && factorTenths == 0))
        return TrendCommand{};

    const double share = meaning->size == kLarge ? kLargeShare : kSmallShare;
    // For example, 0x0F01028C has code 0x8C, scale 2 and 15 tenths: narrow scale 2 by 1.5. The
    // fixed steps give the factors 1.1 and 1.8.
    return TrendCommand{.verb = meaning->verb,
                        .share = share,
                        .factor = meaning->size == kGiven ? factorTenths / 10.0 : 1 + share,
                        .isLarge = meaning->size == kLarge,
                        .isForScale = (meaning->code & kScaleBit) != 0,
                        .scale = static_cast<uint8_t>(word >> 8)};
}

} // namespace kestrum
