/*
 * Converts font descriptions between the stored record and QFont. A positive height needs a search
 * for the em size, since Qt takes only em sizes.
 */
#include "Platform/FontRecord.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>

namespace {

constexpr int kDefaultFontPixels = 16;
constexpr int kLargestFontPixels = 2048;

// Scales from the height measured at 256 pixels: if that is 300, a line height of 30 gives 25.6,
// so 26, which then shrinks until the line fits or the size is 1.
int EmSizeForLineHeight(QFont font, int lineHeight)
{
    constexpr int kProbe = 256;
    font.setPixelSize(kProbe);
    int size = std::max(1, qRound(lineHeight * kProbe / std::max(1.0, QFontMetricsF(font).height())));
    // Hinting rounds ascent and descent up, so the estimate may be a pixel too large.
    for (font.setPixelSize(size); size > 1 && QFontMetrics(font).height() > lineHeight; font.setPixelSize(size))
        --size;
    return size;
}

} // namespace

QString FontRecord::FaceName() const
{
    return QString::fromUtf16(faceName.data(), std::ranges::find(faceName, u'\0') - faceName.begin());
}

void FontRecord::SetFaceName(const QString& name)
{
    faceName = {};
    // One element stays free, so the cleared array still ends in a zero.
    std::copy_n(name.utf16(), std::min<qsizetype>(name.size(), faceName.size() - 1), faceName.begin());
}

QFont FontRecord::ToQFont() const
{
    QFont font(faceName[0] ? FaceName() : QStringLiteral("Liberation Sans"));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    // The threshold is 550: a weight of 551 is bold, 550 isn't.
    font.setBold(weight > (kNormalWeight + kBoldWeight) / 2);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);

    // Clamping comes first, as negating the lowest 32-bit value would overflow.
    const int pixels = height == 0 ? kDefaultFontPixels : std::clamp(height, -kLargestFontPixels, kLargestFontPixels);
    font.setPixelSize(pixels < 0 ? -pixels : EmSizeForLineHeight(font, pixels));
    // Measured only now, because the natural width depends on the size set above. A width of 6
    // against a natural 8 stretches to 75 percent; the sign is ignored.
    if (width != 0) {
        const double natural = std::max(1.0, QFontMetricsF(font).horizontalAdvance(u'x'));
        font.setStretch(static_cast<int>(std::clamp(100 * std::abs(double(width)) / natural + 0.5, 10.0, 1000.0)));
    }
    return font;
}

FontRecord FontRecord::FromQFont(const QFont& font)
{
    constexpr double kPixelsPerPoint = 96.0 / 72;
    FontRecord record;
    // Stored negative, as an em size: 12 points become -16. Qt reports a pixel size of -1 for
    // fonts set in points.
    record.height = font.pixelSize() > 0 ? -font.pixelSize() : -qRound(font.pointSizeF() * kPixelsPerPoint);
    record.weight = font.bold() ? kBoldWeight : kNormalWeight;
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    record.SetFaceName(font.family());
    return record;
}
