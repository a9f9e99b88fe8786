#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

/// Drops the fraction. A value out of range becomes the nearest one in range, and NaN becomes 0.
template <std::integral T = std::int32_t>
constexpr T SaturatingCast(double value)
{
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return value == value ? static_cast<T>(value) : T{0};
}

/// Rounds half away from zero, then as SaturatingCast.
template <std::integral T = std::int32_t>
T SaturatingRound(double value)
{
    return SaturatingCast<T>(std::round(value));
}

/// value * numerator / denominator without overflow, rounded toward zero; 0 when the denominator is.
constexpr int Scaled(int value, int numerator, int denominator)
{
    return denominator ? SaturatingCast(static_cast<double>(std::int64_t{value} * numerator / denominator)) : 0;
}
