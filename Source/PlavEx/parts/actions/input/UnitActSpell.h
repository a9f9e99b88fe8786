#pragma once

#include "PlavEx/parts/UnitAct.h"

#include <deque>

/// The values of the spell action's operand.
enum class SpellState : int32_t { Chinese, Capital, Normal };

/// The state of the panel's text entry, and the characters that it offers for what was spelled.
class CUnitActSpell : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActSpell)

public:
    explicit CUnitActSpell(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActSpell) {}

    /// For other parts to follow, as the data are; neither is stored.
    Linked<int32_t> context;

    int GetDataCount() const { return int(m_data.size()); }
    /// Every slot starts afresh, also when the count stays.
    void SetDataCount(int count);
    /// Keeps the slots that stay as they are; those beyond the new count drop their variables.
    void ResizeData(int count);

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return "SPELL"; }
    void DescribeProperties(CPropertyTable& table) override;

private:
    std::deque<Linked<int32_t>> m_data;
};
