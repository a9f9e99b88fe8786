#pragma once

#include "PlavEx/parts/Unit.h"

/// An empty part that holds a place among the states of a key or the branches of a conditional part.
class CUnitNop : public CUnit
{
public:
    explicit CUnitNop(CUnitOwner& owner);

    /// Regroups each of `members` in place. One that disappears leaves a placeholder, so the others keep their index.
    static void RegroupInPlace(UnitList& members);

    /// Nothing follows the type id, not even the position.
    void Serialize(CPartArchive&) override {}
    void WriteDownload(CRecordWriter& out) const override;
    bool SetRectFromTracker(const CTrackerBase& tracker) override { return PlaceAtTracker(tracker); }

protected:
    QString GetClassName() const override { return "NOP"; }
    void DescribeProperties(CPropertyTable&) override {}
    void OnDraw(QPainter& painter) const override;
};
