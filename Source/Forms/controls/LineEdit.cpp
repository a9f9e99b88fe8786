#include "Forms/controls/LineEdit.h"

CLineEdit::CLineEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(NoWrap);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { emit CaretLineChanged(CaretLine()); });
}

int CLineEdit::CaretLine() const
{
    return textCursor().blockNumber();
}
