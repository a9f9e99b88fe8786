#pragma once

class CHstyProject;
class CUnit;

/// Gives every history list in `part`, which is about to join the project, a ring of its own: one whose fixed place
/// overlaps a ring of the project's lists moves after the last of them in its area. The lists already there, and
/// the places that the user gives on the Save page later, stay as they are.
void MakeRoomForRings(CUnit& part, const CHstyProject& project);
