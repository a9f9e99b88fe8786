#pragma once

// The stream format of old projects, spelt out by hand.

#include <QByteArray>

QByteArray OldText(const QByteArray& text);
/// A list without pages.
QByteArray OldEmptyList();
/// Version 50 has every field.
QByteArray OldProjectOfVersion50();
