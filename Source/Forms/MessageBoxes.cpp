#include "Forms/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace {

QMessageBox::Icon MessageBoxIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: break;
    }
    return QMessageBox::Question;
}

QMessageBox::StandardButtons MessageBoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: break;
    }
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
}

// A short text gives a box too narrow for its own title, which the window manager then cuts. The title bar's buttons
// and icon take about as much again as the title.
void KeepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 180;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

Answer CMessageBoxes::Show(const Message& message)
{
    QMessageBox box(MessageBoxIcon(message.kind),
                    message.title.isEmpty() ? QApplication::applicationDisplayName() : message.title, message.text,
                    MessageBoxButtons(message.buttons), FrontWindow());
    // Messages quote names from the project, which must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    KeepTitleWhole(box);
    // A stray Enter must neither close a project nor agree to what is warned of.
    if (message.buttons == MessageButtons::YesNoCancel)
        box.setDefaultButton(QMessageBox::Cancel);
    else if (message.buttons == MessageButtons::YesNo && message.kind == MessageKind::Warning)
        box.setDefaultButton(QMessageBox::No);

    // Failures are told in the middle of long work, while the wait cursor shows.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int button = box.exec();
    QApplication::restoreOverrideCursor();
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

QWidget* FrontWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}
