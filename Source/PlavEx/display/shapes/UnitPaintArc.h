#pragma once

#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/shapes/tracking/ArcGeometry.h"

/// An elliptic arc, or a pie that can be filled. The part's rectangle is that of what is drawn, not of the ellipse.
class CUnitPaintArc : public CUnitPaint
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPaintArc)

public:
    explicit CUnitPaintArc(CUnitOwner& owner) : CUnitPaint(owner, InsertCommand::PaintArc) {}

    /// Degrees, counter-clockwise from three o'clock. The values follow from the arc.
    Linked<uint16_t> startAngle;
    Linked<uint16_t> endAngle;
    /// The links of the start's x and y, and of the end's. No property stands for them.
    std::array<EXPROPERTY, 4> pointLinks;

    const ArcGeometry& GetArc() const { return m_arc; }
    /// The part's rectangle and the angles follow.
    void SetArc(const ArcGeometry& arc);
    bool IsPie() const { return m_arc.pie; }
    /// An open arc loses its fill.
    void SetPie(bool pie);
    Rect GetArcBounds() const { return m_arc.GetArcBoundRect(); }

    bool IsFilled() const override { return IsPie() && CUnitPaint::IsFilled(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override;
    void PrepareDownload() override;

    bool MoveBy(int dx, int dy, bool force = false) override;
    void BeginScale(std::optional<Rect> reference = {}) override;
    bool Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free) override;
    std::unique_ptr<CTrackerBase> CreateTracker() const override;
    std::unique_ptr<CFocusBase> CreateFocusRect() const override;
    bool SetRectFromTracker(const CTrackerBase& tracker) override;

protected:
    QString GetClassName() const override { return tr("Arc"); }
    void DescribeProperties(CPropertyTable& table) override;
    void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const override;

private:
    void UpdateDerived();
    void LoadOldFill(CPartArchive& ar);
    bool HasPointLinks() const;
    void WriteOpenArc(CRecordWriter& out) const;
    void WritePie(CRecordWriter& out) const;

    ArcGeometry m_arc;
    QPoint m_centre;
    QSize m_semiAxes{0, 0};
    /// The two ends as fractions of the reference rectangle of BeginScale.
    QPointF m_relativeStart;
    QPointF m_relativeEnd;
    /// Files hold them; nothing uses them.
    std::array<ColorRef, 2> m_spareColors{Rgb(255, 0, 0), Rgb(0, 255, 0)};
};
