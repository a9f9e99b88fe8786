/*
 * Declares a page that adds only a size and a border to what `CHstyPic` holds. The overrides tell
 * the shared page code how a window differs from a screen: its names, its clipboard format, its
 * table entry and its old format.
 */
#pragma once

#include "PlavEx/project/HstyPic.h"

// The numbers go into files and, cut to one byte, into the panel's window table, so they must not
// change.
enum class WindowBorder : int32_t { None = 0, SingleFrame = 1 };

/// A page with a size of its own, which pops up over the screen.
class CHstyWindow : public CHstyPic
{
    Q_DECLARE_TR_FUNCTIONS(CHstyWindow)

public:
    enum PropertyId { kName, kWidth, kHeight, kDescription, kBorder, kBackColor, kPopupCycle };
    // Copying and pasting meet through this text; windows copied under another text would not be
    // found.
    static constexpr QStringView kClipboardFormat = u"Plavenor2008_Window_Copy_Flag";

    using CHstyPic::CHstyPic;

    QSize GetSize() const override { return m_size; }
    void SetSize(QSize size);
    WindowBorder GetBorder() const { return m_border; }
    void SetBorder(WindowBorder border);

    QString GetClipboardFormatName() const override { return kClipboardFormat.toString(); }
    QString GetKindName() const override { return QStringLiteral("Window"); }
    QString MakeDefaultName(int number) const override { return tr("Window") + QString::number(number); }
    bool IsScreenKind() const override { return false; }
    void ApplyDefaultTemplate() override;
    void WriteTableEntry(CTArchive& ar) const override;
    void LoadOldFormat(CTArchive& ar, bool withBase) override;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyWindow>(owner); }
    QString GetTypeName() const override { return QStringLiteral("Window"); }
    void FillPropertyGrid(PropertyGrid& grid) override;
    void OnPropertyChanged(int id, const QVariant& value) override;
    /// The editor runs the dialog of the window's class.
    bool ShowPropertyDialog() override;
    bool Serialize(CTArchive& ar) override;

protected:
    /// The name, the size and the description.
    PropertyGrid GetGeometryProperties() const;
    // Apart from the geometry, so that other items can stand between the two, as the border does
    // in `FillPropertyGrid`.
    PropertyItem GetBackColorProperty() const;

private:
    // The order counts: the first name stands for `None`, the last for `SingleFrame`. The list is
    // made at each call and so follows the current language.
    static QStringList GetBorderNames() { return {tr("No Border"), tr("Single frame")}; }

    // The size of a new window until a template, a file or an edit sets another.
    QSize m_size{100, 75};
    WindowBorder m_border = WindowBorder::None;
};
