#pragma once

#include <Qt>

class CChildView;

// The commands that change where the selected parts of a view stand. Each is one undo step.

enum class Alignment { Left, Center, Right, Top, Middle, Bottom, SameWidth, SameHeight, SameSize };

/// Lines the parts up within the rectangle around them all, or gives them the size of the first. Locked parts stay.
void Align(CChildView& view, Alignment alignment);

/// Makes the gaps between three or more parts equal.
void Distribute(CChildView& view, Qt::Orientation orientation);

/// Lays the parts out row by row, starting where the first stands.
void ArrangeInGrid(CChildView& view, int columns, int rowSpacing, int columnSpacing);
/// Asks for the three numbers first.
void ArrangeInGrid(CChildView& view);

/// Moves the parts, locked ones too, by one pixel toward an edge.
void Nudge(CChildView& view, Qt::Edge toward);

void MoveToTop(CChildView& view);
void MoveToBottom(CChildView& view);
