#pragma once

#include <cstdint>

/// How a row of values is drawn.
enum class TrendStyle : uint8_t { Fold, Dot, Column };

/// The size of a chart's values, as the panel numbers it.
enum class SampleSize : uint8_t { Byte = 2, Word, DWord };
