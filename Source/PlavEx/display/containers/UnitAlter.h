#pragma once

#include "PlavEx/parts/Unit.h"

/// The base of the parts that show one of their children, the branches, and hide the others.
class CUnitAlter : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitAlter)

public:
    static constexpr int kPropertyCurrent = 4;
    static constexpr int kPropertyControl = 5;

    /// The value is the index of the branch that is shown while there is no link. The link delivers an index to a
    /// switch, and a condition to an If.
    Linked<int32_t> current;
    bool addLock = false;

    /// Appends a branch and takes the size of the largest one.
    virtual CUnit& AddBranch(UnitPtr branch);
    /// The branch that the editor draws; null if it doesn't exist.
    virtual CUnit* GetShownBranch() const = 0;

    void Serialize(CPartArchive& ar) override;
    void CollectContained(UnitSet& used) const override;
    void CollectVariables(std::vector<CUnitActVar*>& variables) override;
    std::unique_ptr<CTrackerBase> CreateTracker() const override;

protected:
    using CUnit::CUnit;

    bool IsDecidedByPanel() const { return current.link.GetResultEx().GetType() == ValueType::NoValue; }
    /// The first member of a published property that `accepts`, followed to an own property.
    MEMPROPERTY ResolveFirst(int index, const std::function<bool(const MEMPROPERTY&)>& accepts) const;

    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
    UnitPtr OnRegroup(UnitPtr self) override;
    void OnUngroup(UnitPtr self, UnitList& parts) override;

private:
    /// The panel has to place or hide the part, so it can't give way to its branch.
    bool IsPlacedByPanel() const { return HasGeometryLinks() || control.IsRelated(); }
    void KeepOnly(UnitPtr branch);
    void HandContainedTo(CUnit& heir);
};

/// Shows its first branch while a condition holds, and its second otherwise.
class CUnitAlterIf : public CUnitAlter
{
public:
    static constexpr int kTrueBranch = 0;
    static constexpr int kFalseBranch = 1;

    explicit CUnitAlterIf(CUnitOwner& owner) : CUnitAlter(owner, InsertCommand::AlterIf) {}

    bool IsConditionTrue() const { return current.value == kTrueBranch; }
    void SetCondition(bool holds) { current.value = holds ? kTrueBranch : kFalseBranch; }

    CUnit& AddBranch(UnitPtr branch) override;
    CUnit* GetShownBranch() const override;
    void WriteDownload(CRecordWriter& out) const override;
    /// The condition's link is always written, so it doesn't count.
    bool IsDynamic() const override { return HasGeometryLinks() || control.IsRelated(); }
    void FoldFixedLinks() override;
    CVariantData GetOwnValue(int index) const override;
    void CollectAll(UnitSet& dropped) const override;
    MEMPROPERTY ResolvePublished(int index) const override;

protected:
    QString GetClassName() const override { return "IF"; }

private:
    CUnit* GetBranch(bool condition) const { return GetChild(condition ? kTrueBranch : kFalseBranch); }
};

/// Shows the branch whose index is the current value.
class CUnitAlterSwitch : public CUnitAlter
{
public:
    explicit CUnitAlterSwitch(CUnitOwner& owner) : CUnitAlter(owner, InsertCommand::AlterSwitch) {}

    CUnit* GetShownBranch() const override;
    UnitList CloneMembers() const override;
    void WriteDownload(CRecordWriter& out) const override;
    void CollectAll(UnitSet& dropped) const override;
    MEMPROPERTY ResolvePublished(int index) const override;

protected:
    QString GetClassName() const override { return "SWITCH"; }
};
