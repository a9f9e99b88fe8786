#pragma once

#include "PlavEx/display/shapes/UnitPaint.h"

#include <QPolygon>

/// An open polyline, or a closed polygon that can be filled.
class CUnitPaintFold : public CUnitPaint
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPaintFold)

public:
    explicit CUnitPaintFold(CUnitOwner& owner) : CUnitPaintFold(owner, InsertCommand::PaintFold) {}

    /// In millionths of the part's rectangle; see RelativePoints.h.
    QPolygon points;

    /// The points on the picture.
    QPolygon GetVertices() const;
    /// The part's rectangle becomes theirs.
    void SetVertices(const QPolygon& vertices);
    bool IsOpen() const { return m_open; }
    /// An open figure loses its fill.
    void SetOpen(bool open);

    bool IsFilled() const override { return !m_open && CUnitPaint::IsFilled(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override;

    std::unique_ptr<CTrackerBase> CreateTracker() const override;
    std::unique_ptr<CFocusBase> CreateFocusRect() const override;
    bool SetRectFromTracker(const CTrackerBase& tracker) override;

protected:
    using CUnitPaint::CUnitPaint;

    QString GetClassName() const override { return tr("Fold"); }
    void DescribeProperties(CPropertyTable& table) override;
    void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const override;
    /// In pixels from the part's corner.
    void WritePoints(CRecordWriter& out, const QPolygon& relative) const;

private:
    void LoadOld(CPartArchive& ar, int version);
    /// The panel draws only thin figures of few points itself; the others go out as pixels.
    PanelCode ChooseRecord() const;
    void WriteVectors(CRecordWriter& out, PanelCode code) const;
    void WriteMasks(CRecordWriter& out, PanelCode code) const;

    bool m_open = true;
    ColorRef m_spareColor = kWhite; ///< files hold it; nothing uses it
};
