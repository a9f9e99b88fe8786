#pragma once

#include <QPlainTextEdit>

/// An edit of several lines that tells on which of them the caret stands: whenever the caret moves, and whenever the
/// pointer moves over the field.
class CLineEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CLineEdit(QWidget* parent = nullptr);

    /// Counted from 0.
    int CaretLine() const;

signals:
    void CaretLineChanged(int line);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
