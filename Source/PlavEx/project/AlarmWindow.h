#pragma once

#include "PlavEx/project/BackWindow.h"

/// How long an alarm window that was closed waits before it pops up again.
struct PopupCycle
{
    int seconds;
    QString text;
};

/// A window that pops up while a register is on.
class CAlarmWindow : public CBackWindow
{
    Q_DECLARE_TR_FUNCTIONS(CAlarmWindow)

public:
    static constexpr QStringView kClipboardFormat = u"Plavenor2008_Alarm_Window_Copy_Flag";

    using CBackWindow::CBackWindow;

    /// The cycles on offer, in the order of their list.
    static std::vector<PopupCycle> GetPopupCycles();
    /// These four are settings of the background part; without one they are 0, and can't be set.
    int GetPopupCycle() const;
    void SetPopupCycle(int seconds);
    QPoint GetPopupPosition() const;
    void SetPopupPosition(QPoint position);

    QString GetClipboardFormatName() const override { return kClipboardFormat.toString(); }
    QString MakeDefaultName(int number) const override { return tr("Warning window") + QString::number(number); }
    void ApplyDefaultTemplate() override;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CAlarmWindow>(owner); }
    QString GetTypeName() const override { return QStringLiteral("AlarmWindow"); }
    void FillPropertyGrid(PropertyGrid& grid) override;
    void OnPropertyChanged(int id, const QVariant& value) override;
    bool ShowPropertyDialog() override;

private:
    const CUnit* PeekBackground() const { return GetBackgroundNode() ? GetBackgroundNode()->GetPart() : nullptr; }
};
