#pragma once

#include "PlavEx/parts/SaveObjects.h"

class CHstyProject;
class CUnit;

/// The rings of records that the parts of a project keep where their sheets put them, of every kind, found with one
/// scan of the project when the first part that keeps such a ring joins it. Parts that join the project get rings of
/// their own through it.
class CPlacedRings
{
public:
    explicit CPlacedRings(CHstyProject& project);

    /// Gives every ring of `part`, which is about to join the project, a place of its own: one that overlaps a ring
    /// of the project, or of a part that joined before it, moves to the first word after the last of those in its
    /// area, as long as it fits there. The rings that are there, and the places that the user gives on the sheets
    /// later, stay as they are.
    void MakeRoomFor(CUnit& part);

private:
    void Scan();

    CHstyProject& m_project;
    bool m_scanned = false;
    std::vector<FixedRing> m_rings;
};

/// The same for a single part.
void MakeRoomForRings(CUnit& part, CHstyProject& project);
