/*
 * Declares a bordered rectangle whose two colours and fill switch can each be a fixed value or
 * follow a link, starting as a black frame with a white filling.
 */
#pragma once

#include "PlavEx/parts/Unit.h"

/// A rectangle with a raised border.
class CUnitFrame : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitFrame)

public:
    explicit CUnitFrame(CUnitOwner& owner) : CUnit(owner, InsertCommand::Frame) {}

    Linked<ColorRef> frameColor{kBlack};
    Linked<ColorRef> fillColor{kWhite};
    // Decides whether the inside is painted; the border is drawn either way.
    Linked<bool> fillFlag{true};

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Frame"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
