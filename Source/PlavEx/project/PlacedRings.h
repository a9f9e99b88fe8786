#pragma once

#include "PlavEx/parts/SaveObjects.h"

#include <unordered_map>

class CHstyPic;
class CHstyProject;
class CUnit;

/// Where a ring of records lies: its area, its first word and the word after its last.
struct RingExtent
{
    uint8_t area;
    int64_t from;
    int64_t to;

    bool operator==(const RingExtent&) const = default;
};

/// The rings of records that the parts of a project's pages keep where their sheets put them, of every kind. Each
/// page's rings are kept with the page's change count, and found again only in the pages whose count differs, or
/// that changed while an undo scope that is still open was: every edit counts itself on its page (CHsty::NoteChange),
/// so what is kept can't lag behind the pages.
class CRingIndex
{
public:
    explicit CRingIndex(const CHstyProject& project) : m_project(project) {}

    /// Every ring, in the order of the page lists, their pages and their parts.
    const std::vector<RingExtent>& Rings();

private:
    struct PageRings
    {
        uint64_t changedAt;
        /// False for a page that changed while an undo scope that was open then was: it may have been half changed.
        bool settled;
        std::vector<RingExtent> rings;
    };

    PageRings Scan(const CHstyPic& page) const;

    const CHstyProject& m_project;
    std::unordered_map<const CHstyPic*, PageRings> m_pages;
    std::vector<RingExtent> m_rings;
};

/// Gives the parts that join a project rings of their own, against the rings of the project, found when the first part
/// that keeps such a ring joins it, and those of the parts that joined before.
class CPlacedRings
{
public:
    /// Against the project's own index of rings.
    explicit CPlacedRings(CHstyProject& project);
    CPlacedRings(CHstyProject& project, CRingIndex& rings) : m_project(project), m_index(rings) {}

    /// Gives every ring of `part`, which is about to join the project, a place of its own: one that overlaps a ring
    /// of the project, or of a part that joined before it, moves to the first word after the last of those in its
    /// area, as long as it fits there. The rings that are there, and the places that the user gives on the sheets
    /// later, stay as they are.
    void MakeRoomFor(CUnit& part);

private:
    CHstyProject& m_project;
    CRingIndex& m_index;
    bool m_scanned = false;
    std::vector<RingExtent> m_rings;
};

/// The same for a single part.
void MakeRoomForRings(CUnit& part, CHstyProject& project);
