#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <cstdint>

/// A font description, laid out as its 92 stored bytes.
struct FontRecord
{
    static constexpr int kNormalWeight = 400;
    static constexpr int kBoldWeight = 700;

    /// In pixels. Positive: the height of a line; negative: the size of the em; 0: a default size.
    std::int32_t height = 0;
    /// The average width of a character; 0 keeps the font's own proportions.
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<char16_t, 32> faceName{};

    QString FaceName() const;
    /// Keeps 31 characters at most.
    void SetFaceName(const QString& name);

    /// The nearest installed font, without antialiasing, as everything that goes into a panel image is drawn.
    QFont ToQFont() const;
    static FontRecord FromQFont(const QFont& font);

    bool operator==(const FontRecord&) const = default;
};

static_assert(sizeof(FontRecord) == 92);
