#pragma once

#include "Platform/Rect.h"

#include <QByteArray>

/// A data grid of word columns whose shown rows are all its rows, at the right edge of an 800 x 480 panel: only its
/// first two columns and the first 23 rows of them are on the screen. The records follow each other from PSW256.
struct GridShape
{
    static constexpr int kCellWidth = 70;
    static constexpr int kCellHeight = 20;
    /// The panel's width.
    static constexpr int kRightEdge = 800;

    int columns = 16;
    int rows = 250;
    bool extended = false;
    /// Where its title row starts.
    int top = 0;
    /// Where its first column starts.
    int left = kRightEdge - 2 * kCellWidth;
    /// The words, if any, that the grid takes its left edge and its top from.
    int leftRegister = 0;
    int topRegister = 0;
    /// With a static column of this many row names, each a total row; the grid shows `rows` of them.
    int names = 0;
    /// Whether the grid lies on screen 2, which screen 1 leads to with a key at kKeyBox; a key there on the grid's
    /// screen leads back.
    bool behindKey = false;
    /// A retentive word, if any, that the grid's screen sets to 1 in each pass, once the grid is drawn.
    int passMark = 0;

    int Cells() const { return columns * rows; }
    static constexpr int kFirstRegister = 256;
    static constexpr Rect kKeyBox{0, 450, 80, 480};
};

/// The compiled project of one screen with that grid. A shape that the grid's sheet refuses throws its message.
QByteArray GridProject(const GridShape& shape);
