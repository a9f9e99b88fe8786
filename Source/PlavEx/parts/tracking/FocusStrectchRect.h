/*
 * Adds to the focus base a handle's square and colour and, for a point of a shape, that point's
 * index.
 */
#pragma once

#include "PlavEx/parts/tracking/FocusBase.h"

/// One square selection handle.
class CFocusStrectchRect : public CFocusBase
{
public:
    CFocusStrectchRect(const Rect& square, HandleType type) : CFocusBase(square, type) {}

    void Draw(QPainter& painter) const override;
    void SetColor(ColorRef color) { m_color = color; }

private:
    // Edge and corner handles stay blue; AddPointHandle sets another colour on the handles it
    // makes.
    ColorRef m_color = Rgb(0, 0, 255);
};

/// The handle of one point of a shape.
class CFocusPtStrectchRect : public CFocusStrectchRect
{
public:
    CFocusPtStrectchRect(const Rect& square, HandleType type, int index)
        : CFocusStrectchRect(square, type), m_index(index)
    {}

    int GetPointIndex() const override { return m_index; }

private:
    int m_index;
};
