#pragma once

#include "Platform/FontRecord.h"

#include <QStringList>

class CUnitActArray;

/// The messages of an event list's text array: of each event its language texts, or its one text.
QStringList EventTexts(const CUnitActArray& texts);

/// In pixels, in the font; 0 for no texts.
int WidestText(const QStringList& texts, const FontRecord& font);
