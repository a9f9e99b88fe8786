#pragma once

#include "PlavEx/project/BackWindow.h"

enum class PaperDirection : int32_t;

struct PrintSettings
{
    PaperDirection paperDirection{};
    bool cut = false;
};

/// A window that is printed when a register comes on. One of its parts, the frame, holds the print part.
class CPrintWindow : public CBackWindow
{
    Q_DECLARE_TR_FUNCTIONS(CPrintWindow)

public:
    static constexpr QStringView kClipboardFormat = u"Plavenor2008_Print_Window_Copy_Flag";

    using CBackWindow::CBackWindow;

    PrintSettings GetPrintSettings() const;
    /// Also gives the print part the window's size, so it comes after SetSize().
    void SetPrintSettings(const PrintSettings& settings);

    QString GetClipboardFormatName() const override { return kClipboardFormat.toString(); }
    QString MakeDefaultName(int number) const override { return tr("Print Window") + QString::number(number); }
    void ApplyDefaultTemplate() override;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CPrintWindow>(owner); }
    QString GetTypeName() const override { return QStringLiteral("PrintWindow"); }

protected:
    CUnit* FindWindowAction(const CUnit& background) const override;

private:
    CHstyUnit* FindFrameNode() const;
};
