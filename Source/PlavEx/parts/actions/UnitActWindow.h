#pragma once

#include "PlavEx/parts/UnitAct.h"

enum class WindowAct : uint8_t { Open, Close, Hold };
enum class WindowOpenMode : uint8_t { Hide, Show, Independent };

/// Opens, closes or holds the window whose number is its operand. A window opens where the action stands.
class CUnitActWindow : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActWindow)

public:
    explicit CUnitActWindow(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActWindow) {}

    WindowAct act = WindowAct::Open;
    Linked<WindowOpenMode> mode{WindowOpenMode::Show};

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override;
    CVariantData Evaluate() const override;
    void CollectActionTargets(ActionTargets& targets) const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return " Win "; }
    void DescribeProperties(CPropertyTable& table) override;

private:
    bool Opens() const { return act != WindowAct::Close && act != WindowAct::Hold; }
};
