#pragma once

#include "PlavEx/parts/OperandFormat.h"

#include <QString>

#include <optional>

/// How the words of an XY trend's axis are shown: the data type and the digits of its labels. A decimal axis
/// with decimals holds its values times ten to the decimals; a hex axis times sixteen to them.
struct ScaledFormat
{
    OperandFormat type = OperandFormat::Dec;
    int total = 5;
    int decimals = 0;
};

/// The text of `word`. A hex axis with decimals shows (and keeps in `word`) the whole part only, so that the
/// text read back is the word that was shown. Other data types give an empty text.
QString ScaledText(uint32_t& word, const ScaledFormat& format);

/// The word that `text` stands for; unreadable text gives 0. Other data types give nothing.
std::optional<uint32_t> ScaledWord(const QString& text, const ScaledFormat& format);

/// Whether `lower` lies at or below `upper`, compared as the data type reads them.
bool IsOrdered(uint32_t lower, uint32_t upper, OperandFormat type);

/// What one of `segments` spans between `lower` and `upper`: a float for a float axis, else a whole word.
uint32_t SegmentStep(uint32_t lower, uint32_t upper, uint32_t segments, OperandFormat type);
