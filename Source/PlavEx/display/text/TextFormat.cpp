/*
 * Lays out numbers and times as preview text. Integers are first formatted without a point, which
 * is then inserted as a character, so the decimals only shift the point and round nothing.
 */
#include "PlavEx/display/text/TextFormat.h"

#include "Platform/NumberText.h"

#include <QDateTime>

#include <algorithm>

namespace {

QString WithPointAt(QString text, qsizetype position, const NumberLayout& layout)
{
    // The clamp covers layouts with more decimals than digits, whose position would be negative.
    if (layout.decimals > 0)
        text.insert(std::clamp<qsizetype>(position, 0, text.size()), u'.');
    return text;
}

QString WithPoint(const QString& text, const NumberLayout& layout)
{
    return WithPointAt(text, layout.digits - layout.decimals, layout);
}

} // namespace

QString FormatNumberPreview(const QString& value, const NumberLayout& layout)
{
    const bool zeros = layout.leadingZero;
    const auto number = int32_t(LeadingInteger(value));
    switch (BasicFormat(layout.format)) {
    case OperandFormat::Dec: {
        const QString text = QString::asprintf(zeros ? "%0*d" : "%*d", layout.digits, number);
        // A minus sign can make the text longer than `digits`, so the point is counted from the
        // right: -12345 with 5 digits and 2 decimals gives -123.45, where counting from the left
        // would give -12.345.
        return number < 0 ? WithPointAt(text, text.size() - layout.decimals, layout) : WithPoint(text, layout);
    }
    case OperandFormat::Hex:
        // Hexadecimal and unsigned formats show the 32 bits as they are, so -1 becomes ffffffff or
        // 4294967295.
        return WithPoint(QString::asprintf(zeros ? "%0*x" : "%*x", layout.digits, uint32_t(number)), layout);
    case OperandFormat::Float:
        // printf sets the point itself here, and its field width includes that point.
        return QString::asprintf(zeros ? "%0*.*f" : "%*.*f", layout.digits, layout.decimals, LeadingReal(value));
    case OperandFormat::Unsigned:
        return WithPoint(QString::asprintf(zeros ? "%0*u" : "%*u", layout.digits, uint32_t(number)), layout);
    default: return {};
    }
}

QString FormatNumberPlaceholder(const NumberLayout& layout)
{
    const QString zeros = WithPoint(QString(layout.digits, u'0'), layout);
    switch (BasicFormat(layout.format)) {
    // The sign is added after the point is set, so it doesn't shift it: 5 digits and 2 decimals
    // give -000.00.
    case OperandFormat::Dec: return u'-' + zeros;
    case OperandFormat::Hex: return WithPoint(QString(layout.digits, u'F') + u' ', layout);
    case OperandFormat::Float:
    case OperandFormat::Unsigned: return zeros;
    default: return {};
    }
}

QString FormatTimePreview(const QDateTime& time, TextTimeFormat format, bool leadingZero)
{
    const auto field = [=](int value, int width = 2) {
        // Width 0 pads nothing, so five past nine is 09:05 with leading zeros and 9:5 without.
        return QString::number(value).rightJustified(leadingZero ? width : 0, u'0');
    };
    const QString day = field(time.date().day());
    const QString date = field(time.date().month()) + u'-' + day + u' ';
    const QString minutes = field(time.time().hour()) + u':' + field(time.time().minute());
    const QString seconds = minutes + u':' + field(time.time().second());
    switch (format) {
    case TextTimeFormat::HourToSecond: return seconds;
    case TextTimeFormat::DayToMinute: return day + u':' + minutes;
    case TextTimeFormat::MonthToMinute: return date + minutes;
    case TextTimeFormat::DayToSecond: return day + u':' + seconds;
    case TextTimeFormat::MonthToSecond: return date + seconds;
    case TextTimeFormat::YearToSecond: return field(time.date().year(), 4) + u'-' + date + seconds;
    }
    // Reached if the format holds a number outside the enumeration.
    return {};
}
