#pragma once

#include "PlavEx/parts/Unit.h"

/// A touch area, or a binding to one of the panel's own keys. Its children are the released look, the pressed look and
/// then what the panel runs when the key is operated.
class CUnitKey : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitKey)

public:
    static constexpr int kPropertyKeyState = 4;
    static constexpr int kPropertyKeyCode = 5;
    static constexpr int kPropertyControl = 6;
    static constexpr int kPropertyOperating = 7;
    static constexpr int kPropertyDelayTime = 8;

    static constexpr int kReleasedLook = 0;
    static constexpr int kPressedLook = 1;
    static constexpr uint8_t kNoKey = 255;

    explicit CUnitKey(CUnitOwner& owner) : CUnit(owner, InsertCommand::Key) {}

    bool touchKey = true;
    /// An index into the list of key names, or kNoKey.
    Linked<uint8_t> keyCode;
    /// Other parts link to it; only the panel knows its value.
    Linked<int32_t> keyState;
    /// The panel locks the key while the link delivers anything but 0.
    Linked<int32_t> operating{1};
    /// In milliseconds.
    Linked<int32_t> delayTime;

    CUnitActVar& GetOperatingVariable() { return GetBitVariable(operating.link); }
    void RemoveOperatingVariable() { DeleteContained(operating.link); }

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override;

protected:
    QString GetClassName() const override { return tr("Button"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
    UnitPtr OnRegroup(UnitPtr self) override;
    void OnUngroup(UnitPtr self, UnitList& parts) override { parts.push_back(OnRegroup(std::move(self))); }
};
