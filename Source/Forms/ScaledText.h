#pragma once

#include "PlavEx/parts/OperandFormat.h"

#include <QString>

#include <cstdint>
#include <optional>

// A number that a register holds with decimals: with 2 decimals, 12.34 is held as 1234, and in hexadecimal with 1,
// 1A is held as 0x1A0. Floats are held as they are.

/// `digits` is the least width of the text.
QString ScaledValueToText(uint32_t word, OperandFormat format, int digits, int decimals);

/// Nothing for a text that is no number, and for a format without one.
std::optional<uint32_t> ScaledValueFromText(const QString& text, OperandFormat format, int decimals);
