#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

/// A control in which one line is typed, and the line edit inside it.
struct TypedControl
{
    QWidget* widget;
    QLineEdit* edit;
};

/// An edit as wide as a number.
TypedControl NewShortEdit();
/// Arrows step within the limits, but any text can be typed, so that it is refused with a message and not corrected
/// in silence.
TypedControl NewSpinEdit(qint64 lowest, qint64 highest);
TypedControl NewComboEdit(const QStringList& suggestions);
