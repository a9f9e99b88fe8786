#pragma once

#include <QString>

#include <vector>

class CFormPage;
class CGallerySetting;
class CProperty;
class CTintPageCommon;

/// A colour that the figures publish, and what the colour page calls it.
struct FigureColor
{
    QString name;
    QString title;
};

/// Adds the colour page and the position page that end the sheet of a part whose figures `page` shows. Each colour
/// reaches the figures of the gallery as soon as the user picks it.
CTintPageCommon& AddFigureColorAndPositionPages(CProperty& sheet, CFormPage& page, CGallerySetting& gallery,
                                                const std::vector<FigureColor>& colors);
