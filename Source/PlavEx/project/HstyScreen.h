#pragma once

#include "PlavEx/project/HstyPic.h"

/// What the screen property plug-in exports as OnScreen; non-zero when the user confirmed.
using ScreenPropertyExport = int(CPicList* list, CHstyPic* screen, void* unused, QWidget* parent);

/// A part of the common screen through which the panel and the PLC exchange something, and which can be switched off.
struct SystemControl
{
    /// The shown branch of the If part around it; null when the screen has no such control.
    int32_t* branch = nullptr;
    CUnitActVar* variable = nullptr;
    CUnitActVar* nextVariable = nullptr;
};

struct SystemControls
{
    SystemControl changeScreen;
    SystemControl reportScreen;
    SystemControl outputTime;
};

/// A page of the display's size. The panel shows one at a time.
class CHstyScreen : public CHstyPic
{
    Q_DECLARE_TR_FUNCTIONS(CHstyScreen)

public:
    enum PropertyId { kName, kBackColor, kDescription };
    static constexpr QStringView kClipboardFormat = u"Plavenor2008_Screen_Copy_Flag";

    using CHstyPic::CHstyPic;

    /// Finds the controls that the project's settings edit in place, and records the state of their nodes.
    SystemControls FillObjectPages();
    /// Drops the communication-error parts that old files have on the common screen; false for any other screen.
    bool CleanCommonScreen();

    QString GetClipboardFormatName() const override { return kClipboardFormat.toString(); }
    QString GetKindName() const override { return QStringLiteral("Screen"); }
    QString MakeDefaultName(int number) const override { return tr("Screen") + QString::number(number); }
    bool IsScreenKind() const override { return true; }
    QSize GetSize() const override;
    void ApplyDefaultTemplate() override;
    void LoadOldFormat(CTArchive& ar, bool withBase) override;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyScreen>(owner); }
    QString GetTypeName() const override { return QStringLiteral("Screen"); }
    void FillPropertyGrid(PropertyGrid& grid) override;
    void OnPropertyChanged(int id, const QVariant& value) override;
    bool ShowPropertyDialog() override;
    /// The common screen also runs the parts that the context gathered from other pages.
    void CollectForDownload(CHstyRefList& list, CDownContext& context) override;
};
