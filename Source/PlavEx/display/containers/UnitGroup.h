#pragma once

#include "PlavEx/parts/Unit.h"

/// Several parts that are selected, moved and stored as one. They are its children, in the order of drawing.
class CUnitGroup : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitGroup)

public:
    static constexpr int kPropertyControl = 4;

    explicit CUnitGroup(CUnitOwner& owner) : CUnit(owner, InsertCommand::Group) {}

    /// The member that moves, if the group is just that and a moving animation. Its dialog is the group's.
    CUnit* GetAnimatedMember() const;

    UnitList CloneMembers() const override { return CloneAll(children); }
    static UnitList CloneAll(const UnitList& parts);
    void WriteDownload(CRecordWriter& out) const override;
    UnitPtr RenderToPicture() const override;

protected:
    QString GetClassName() const override { return tr("Group"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
    UnitPtr OnRegroup(UnitPtr self) override;
    void OnUngroup(UnitPtr self, UnitList& parts) override;

private:
    void UngroupMembers();
    bool HoldsMoreThanMembers() const { return !contained.empty() || AnyRelated(x, y, control); }
};
