#pragma once

#include <QString>

#include <cstdint>
#include <optional>

/// Where the pages differ in their operand texts.
struct OperandStyle
{
    /// A decimal text may be written in another base: "0x1F" is 31 and "010" is 8.
    bool prefixes = false;
    bool upperCaseHex = false;
    /// A change of format shows the same word anew, where otherwise the same text is read anew.
    bool keepsWord = false;
};

/// The texts of the calculating actions whose decimal operands may be typed in another base.
inline constexpr OperandStyle kPrefixedOperands{.prefixes = true};

/// `formatCode` is an OperandFormat; one without a number gives an empty text.
QString OperandToText(uint32_t word, int formatCode, OperandStyle style = {});

/// Reads the number with which the text begins.
std::optional<uint32_t> OperandFromText(const QString& text, int formatCode, OperandStyle style = {});
