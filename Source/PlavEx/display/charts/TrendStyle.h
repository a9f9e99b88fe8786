#pragma once

#include <cstdint>

/// How a row of values is drawn.
enum class TrendStyle : uint8_t { Fold, Dot, Column };
