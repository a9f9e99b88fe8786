#pragma once

#include "PlavEx/display/containers/UnitHorselamp.h"

enum class AlarmAlignment : int32_t { Left, Center, Right };

/// An area that lists, one in each row, the messages whose bits are on. A message is a run of the part's children.
class CUnitAlarm : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitAlarm)

public:
    static constexpr int kPropertyEnablePrev = 2;
    static constexpr int kPropertyEnableNext = 3;
    static constexpr int kPropertyFirstMessage = 4;

    explicit CUnitAlarm(CUnitOwner& owner) : CUnit(owner, InsertCommand::Alarm) {}

    std::list<tagHORSE_MESSAGE> messages;
    AlarmAlignment alignment = AlarmAlignment::Left;
    /// Shown at a time.
    int32_t rows = 1;
    // Whether there are rows before and after those shown. For other parts to follow; they aren't stored.
    Linked<int32_t> enablePrev;
    Linked<int32_t> enableNext;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool MovesChildren() const override { return true; }

protected:
    QString GetClassName() const override { return tr("Data Logger"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
