#include "Forms/controls/LineEdit.h"

CLineEdit::CLineEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(NoWrap);
    // A shown line number is refreshed by merely pointing at the field, so it can't stay behind the caret.
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { emit CaretLineChanged(CaretLine()); });
}

int CLineEdit::CaretLine() const
{
    return textCursor().blockNumber();
}

void CLineEdit::mouseMoveEvent(QMouseEvent* event)
{
    emit CaretLineChanged(CaretLine());
    QPlainTextEdit::mouseMoveEvent(event);
}
