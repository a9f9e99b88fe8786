#pragma once

#include "PlavEx/parts/OperandFormat.h"

class QDateTime;

/// Whether a text part reads its content as a number or shows it as it stands.
enum class TextMode : uint8_t { Number = 0, Text = 1 };

/// What a text that follows a register makes of the register's content.
enum class TextSpecialType : uint8_t { Normal = 0, Time = 1, Password = 2 };

/// The fields of a time display, named for the first and the last one shown.
enum class TextTimeFormat : uint8_t {
    HourToSecond = 0,
    DayToMinute = 1,
    MonthToMinute = 2,
    DayToSecond = 3,
    MonthToSecond = 4,
    YearToSecond = 5,
};

/// The settings with which the editor previews a number.
struct NumberLayout
{
    OperandFormat format = OperandFormat::Dec;
    int digits = 0; ///< before and after the point together
    int decimals = 0;
    bool leadingZero = false;
};

/// The number at the start of `value`, laid out; empty for an unknown format.
QString FormatNumberPreview(const QString& value, const NumberLayout& layout);

/// What stands for a number that only the panel will know, as wide as that number can get.
QString FormatNumberPlaceholder(const NumberLayout& layout);

/// Empty for an unknown format.
QString FormatTimePreview(const QDateTime& time, TextTimeFormat format, bool leadingZero);
