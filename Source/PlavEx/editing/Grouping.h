#pragma once

#include "PlavEx/parts/Unit.h"

class CChildView;

// The commands that join the selected parts of a view and take them apart. Each is one undo step.

/// A moving animation among the parts makes the group travel along its path.
void GroupSelection(CChildView& view);
/// Whether the panel's catalogue has the template of a rotating animation.
bool CanGroupAsAnimation(const CChildView& view);
/// Makes the parts the frames of a rotating animation; does nothing unless the catalogue has its template.
void GroupAsAnimation(CChildView& view);
/// The same with that template's part. The moving animations among the parts stay where they are.
void GroupAsAnimation(CChildView& view, UnitPtr group);

/// Whether the part is a group of the user's own making.
bool CanUngroup(const CUnit& part);
void UngroupSelection(CChildView& view);
