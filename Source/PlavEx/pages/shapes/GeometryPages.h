#pragma once

#include "Forms/FormPage.h"

class CUnitPaint;
class CUnitPaintArc;
class CUnitPaintFold;
class CUnitPaintFoldEx;
class CUnitPaintRectRound;
enum class BandDirection : uint8_t;

/// The width of a shape's outline, and how light a line is.
class CPageLineStyle : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLineStyle)

public:
    explicit CPageLineStyle(CUnitPaint& shape);

private:
    bool OnApply() override;

    CUnitPaint& m_shape;
    uint8_t m_thickness;
    int m_light;
};

/// Shows the ends of an arc, which are changed by dragging them.
class CPageArc : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageArc)

public:
    explicit CPageArc(const CUnitPaintArc& arc);
};

/// Closes an arc to a pie.
class CPagePie : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePie)

public:
    explicit CPagePie(CUnitPaintArc& arc);

private:
    bool OnApply() override;

    CUnitPaintArc& m_arc;
    bool m_pie;
};

/// The corners of a rounded rectangle.
class CPageRoundRect : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageRoundRect)

public:
    explicit CPageRoundRect(CUnitPaintRectRound& shape);

private:
    bool OnApply() override;

    CUnitPaintRectRound& m_shape;
    int m_diameter;
};

/// The band of a polygon block.
class CPageBlockEx : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageBlockEx)

public:
    explicit CPageBlockEx(CUnitPaintFoldEx& block);

private:
    bool OnApply() override;

    CUnitPaintFoldEx& m_block;
    int m_size;
    BandDirection m_direction;
};

/// Lists the corners of a polygon, opens or closes it, and turns it.
class CPagePolygon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePolygon)

public:
    explicit CPagePolygon(CUnitPaintFold& polygon);

private:
    bool OnApply() override;
    void AskForAngle();
    QStringList PointLines() const;

    CUnitPaintFold& m_polygon;
    bool m_open;
    int m_line = -1;
    /// Counter-clockwise, in degrees; still to be applied.
    double m_angle = 0;
};
