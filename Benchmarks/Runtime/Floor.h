#pragma once

#include "Figures.h"

#include "HmiExecute/core/Canvas.h"
#include "RuntimeSupport/Rig.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kestrum {

class CHmiFont;

/// The glyphs of a font, ready-made in one ink on one paper: what a floor blits.
class CFloorGlyphs
{
public:
    CFloorGlyphs(const CHmiFont& font, ColorRef ink, ColorRef paper);

    const QImage& operator[](char character) const { return m_glyphs[static_cast<uint8_t>(character)]; }
    int Height() const { return m_height; }
    int Width(std::string_view text) const;

private:
    std::array<QImage, 256> m_glyphs;
    int m_height = 0;
};

/// A bare painter loop that draws a screen's pixels, the way a pass should at best: each box with
/// QPainter::fillRect, each glyph with QPainter::drawImage, and then the rows that it drew copied to a second
/// picture, as the pass publishes its picture. It notes what it drew in the same bands of rows as the pass's canvas.
class CFloor
{
public:
    /// Both pictures start as the screen's bare background, as the pass's do after its first pass.
    CFloor(QSize size, ColorRef background);

    void Fill(const Rect& box, ColorRef color);
    /// The glyphs of the text side by side from `at`.
    void Text(QPoint at, std::string_view text, const CFloorGlyphs& glyphs);
    /// Copies the rows drawn since the last call to the picture shown.
    void Publish();

    QPainter& Painter() { return m_painter; }
    /// What the painter draws on, for what draws its pixels itself; Note says where.
    QImage& Canvas() { return m_canvas; }
    /// For what the floor draws with its painter itself.
    void Note(const Rect& area);

    const QImage& Shown() const { return m_shown; }

private:
    QImage m_canvas;
    QImage m_shown;
    QPainter m_painter;
    int m_bandRows = 1;
    uint64_t m_bands = 0;
    /// The bands of rows in which the floor notes what it drew, as the canvas does.
    static constexpr int kBands = 64;
    std::array<std::pair<int, int>, kBands> m_columns{};
};

/// Where a text of that size lies in its box: 0 aligns it to the box's start, 1 centres it, 2 aligns it to its end.
QPoint AlignedIn(const Rect& box, QSize text, int horizontal, int vertical);

/// How the floor's picture differs from the pass's, if it does: how many pixels, and the first of them.
std::optional<std::string> PictureDifference(const QImage& pass, const QImage& floor);

/// Fails the figure when the picture that the rig's pass published and the floor's aren't the same pixels.
void CheckPixels(figures::CPairs& pairs, const CRig& rig, const QImage& floor);

} // namespace kestrum
