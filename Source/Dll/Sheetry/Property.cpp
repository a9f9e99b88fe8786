#include "Dll/Sheetry/Property.h"

#include "Platform/Paths.h"
#include "Platform/Profile.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace {

constexpr auto kPositionSection = "Position";
constexpr auto kPositionX = "Property_X";
constexpr auto kPositionY = "Property_Y";

CProfile PositionFile()
{
    return CProfile(WritableProgramPath("Option.dat"));
}

/// The stored corner is that of the frame, but a window manager tells a window of its frame only once the window is
/// mapped, so a frame position given before that would land the frame a title bar higher on every opening. The
/// sheet's own area is placed instead, below a frame as wide as that of the last sheet, or else of the window that the
/// sheet belongs to.
std::optional<QPoint>& LastFrameMargin()
{
    static std::optional<QPoint> margin;
    return margin;
}

QPoint FrameMargin(const QWidget& widget)
{
    return widget.geometry().topLeft() - widget.frameGeometry().topLeft();
}

} // namespace

CProperty::CProperty(const QString& caption, QWidget* parent, int firstPage)
    : CProperty(caption, parent, Style::WithApply, firstPage)
{}

CProperty::CProperty(const QString& caption, CUnit& unit, QWidget* view) : CProperty(caption, view)
{
    EditedUnit = &unit;
    RepaintWnd = view;
}

CProperty::CProperty(const QString& caption, QWidget* parent, Style style, int firstPage)
    : CFormSheet(caption, parent, style, firstPage)
{}

void CProperty::done(int result)
{
    const CProfile file = PositionFile();
    LastFrameMargin() = FrameMargin(*this);
    file.SetInt(kPositionSection, kPositionX, x());
    file.SetInt(kPositionSection, kPositionY, y());
    CFormSheet::done(result);
}

void CProperty::OnApplied()
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(RepaintWnd))
        area->viewport()->update();
    else if (RepaintWnd)
        RepaintWnd->update();
}

void CProperty::OnShowWindow()
{
    const CProfile file = PositionFile();
    if (!file.Has(kPositionSection, kPositionX) || !file.Has(kPositionSection, kPositionY))
        return;
    const QPoint stored(std::max(0, file.Int(kPositionSection, kPositionX)),
                        std::max(0, file.Int(kPositionSection, kPositionY)));

    // The screen on which it stood may be gone, and a modal sheet out of reach would lock the editor.
    const QScreen* found = QGuiApplication::screenAt(stored);
    const QRect area = (found ? found : screen())->availableGeometry();
    adjustSize();
    const QSize size = frameSize();
    const QPoint frameCorner(std::max(area.left(), std::min(stored.x(), area.left() + area.width() - size.width())),
                             std::max(area.top(), std::min(stored.y(), area.top() + area.height() - size.height())));
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QPoint margin = LastFrameMargin().value_or(owner ? FrameMargin(*owner) : QPoint());
    setGeometry(QRect(frameCorner + margin, this->size()));
}
