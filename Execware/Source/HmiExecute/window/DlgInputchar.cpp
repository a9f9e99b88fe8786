#include "HmiExecute/window/DlgInputchar.h"

#include "HmiExecute/core/Host.h"

#include <QLineEdit>

namespace kestrum {

CDlgInputchar::CDlgInputchar(const TextRequest& request, QWidget& lcd)
    : QDialog(&lcd, Qt::Dialog | Qt::FramelessWindowHint), m_edit(new QLineEdit(this))
{
    // A box that is too small for a line of text, or off the LCD, would leave the operator before a blocked window.
    QRect box = request.box.ToQRect();
    box.setSize(box.size().expandedTo(m_edit->minimumSizeHint()).boundedTo(lcd.size()));
    box.moveTo(std::clamp(box.x(), 0, lcd.width() - box.width()), std::clamp(box.y(), 0, lcd.height() - box.height()));
    setGeometry(box.translated(lcd.mapToGlobal(QPoint())));

    m_edit->resize(box.size());
    m_edit->setMaxLength(request.maxLength);
    m_edit->setText(request.text);
    m_edit->selectAll();
    connect(m_edit, &QLineEdit::returnPressed, this, &QDialog::accept);
}

QString CDlgInputchar::Text() const
{
    return m_edit->text();
}

} // namespace kestrum
