#pragma once

class CChildView;
class CUnit;

// The commands that join the selected parts of a view and take them apart. Each is one undo step.

/// A moving animation among the parts makes the group travel along its path.
void GroupSelection(CChildView& view);
/// Makes the parts the frames of a rotating animation; does nothing unless the catalogue has its template.
void GroupAsAnimation(CChildView& view);

/// Whether the part is a group of the user's own making.
bool CanUngroup(const CUnit& part);
void UngroupSelection(CChildView& view);
