#pragma once

class CChildView;
class CHstyUnit;
class QWidget;

// The commands that work on the selected parts of a view through a dialog of their own.

/// Fills a grid with copies of the first selected part, each on the next addresses.
void BatchCopy(CChildView& view);

/// Lets the user rearrange the inner structure of the selected parts.
void EditStructure(CChildView& view);
/// The same for a node that is on no page. It takes the result only if that is one part.
void EditStructure(CHstyUnit& node, QWidget* parent);
/// Shows the first selected part as it goes to the panel.
void ShowReducedStructure(CChildView& view);

void SaveAsTemplate(CChildView& view);
void SaveToLibrary(CChildView& view);
void AddFromLibrary(CChildView& view);
