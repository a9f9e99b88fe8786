#pragma once

#include "PlavEx/parts/SampleRing.h"

class CUnitActEdge;
class CUnitActIOExport;
class CUnitActQueueRecord;
class CUnitActVar;

/// The sample-export part: a sampling part (see SampleRing.h) with one more branch,
///
///   (3)          If the edge (3, -1) rises, of the real-time bit (3, -1, -1), or without one of the queue's full flag:
///   (3, 1)         the export, which writes the ring to a CSV file; its children 1 to 3 write its progress, running
///                  and success, or are empty parts.
///
/// So an export without a real-time bit writes the ring each time it fills.
///
/// The export reads the ring's records as they are laid out: its columns are the sampled members, in order, followed
/// by the date and time when the record ends in all six clock words.
namespace sampleexport {

class CSampleExport
{
public:
    /// Throws std::out_of_range when the part lacks a sub-part.
    explicit CSampleExport(CUnit& root);

    ring::CSampler& Ring() { return m_ring; }
    CUnitActIOExport& Export() const;
    /// The real-time bit, if the export has one.
    CUnitActVar* Trigger() const;
    /// Gives the edge a copy of `bit`, or, without one, the ring's full flag to follow.
    void SetTrigger(const CUnitActVar* bit);

    /// Gives the export the ring's place, capacity and record layout. A column keeps its title, format and decimals
    /// while its member stays; a new one is titled with its position.
    void Follow();

private:
    CUnitActEdge& Edge() const;
    CUnitActQueueRecord& Queue() const;

    ring::CSampler m_ring;
};

} // namespace sampleexport
