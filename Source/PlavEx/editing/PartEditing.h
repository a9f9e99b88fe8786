#pragma once

#include <QString>

class CChildView;

// The commands that change the selected parts of a view. Each is one undo step.

void DeleteSelection(CChildView& view);
/// Takes the selected parts out of their lists, within the caller's undo step, and answers their names.
QString RemoveSelection(CChildView& view);

void SetLocked(CChildView& view, bool locked);
/// Unlocks the locked parts and everything in them.
void UnlockAll(CChildView& view);
void SetSystem(CChildView& view, bool system);
/// Moves the parts to the global screen, or from there to the view's own.
void SetGlobal(CChildView& view, bool global);

/// Opens the sheet of the first moving animation in the selection.
void EditAnimation(CChildView& view);
void ChooseFont(CChildView& view);
void RotatePictures(CChildView& view, bool clockwise);

/// Asks for a template file, and adds its part.
void OpenTemplateFile(CChildView& view);
