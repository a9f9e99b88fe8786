#pragma once

#include "PlavEx/parts/Unit.h"

/// The base of the parts that do something rather than show something. In the editor an action is its name in a frame.
class CUnitAct : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitAct)

public:
    /// Each class gives it its own meaning.
    Linked<int32_t> operand;

    void Serialize(CPartArchive& ar) override;
    std::unique_ptr<CTrackerBase> CreateTracker() const override;
    bool SetRectFromTracker(const CTrackerBase& tracker) override { return PlaceAtTracker(tracker); }

protected:
    using CUnit::CUnit;

    /// The operand alone.
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
