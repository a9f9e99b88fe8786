#pragma once

#include "Platform/Figures.h"
#include "PlavEx/display/shapes/fills/PaintBase.h"
#include "PlavEx/parts/Unit.h"
#include "PlavEx/tree/ResRef.h"

#include <QImage>

class CHstyMap;

/// The base of the drawn shapes: a frame and a fill. A fill that a panel can't draw with a plain colour is rendered
/// here, kept in the project's picture store, and downloaded as a picture part.
class CUnitPaint : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPaint)

public:
    Linked<ColorRef> frameColor{kBlack};
    Linked<PenStyle> frameStyle{PenStyle::Solid};
    Linked<int32_t> frameWidth{1};
    Linked<bool> fillFlag{true};

    virtual bool IsFilled() const { return fillFlag.Get(); }
    bool IsPictureFill() const { return IsFilled() && m_fill->IsPicture(); }
    FillKind GetFillKind() const { return m_fill->GetKind(); }
    /// Null while the fill isn't a `Fill`; a dot or a meek fill is also a solid one.
    template <class Fill>
    Fill* FindFill() const
    {
        return dynamic_cast<Fill*>(m_fill.get());
    }

    // Each setter switches the fill on. A fill of another kind is dropped with its links, and a solid one always is.
    void SetSolidFill(ColorRef color);
    void SetDotFill(int density);
    void SetMeekFill(const MeekFill& meek);
    void SetHatchFill(const HatchFill& hatch);
    void SetLinearFill(const LinearFill& linear);
    void SetCentreFill(const CentreFill& centre);
    void ResetFill();

    // While the fill is of another kind, these answer the defaults.
    ColorRef GetSolidFill() const;
    int GetDotFill() const;
    MeekFill GetMeekFill() const;
    HatchFill GetHatchFill() const;
    LinearFill GetLinearFill() const;
    CentreFill GetCentreFill() const;

    /// The colour of a solid, dot or meek fill, to be edited or linked in place. Other kinds have a black one that is
    /// never stored.
    Linked<ColorRef>& SolidFillColor();
    const Linked<ColorRef>& SolidFillColor() const { return const_cast<CUnitPaint*>(this)->SolidFillColor(); }

    /// The colour moved toward white (positive) or black, as the panel can show it.
    ColorRef MeekBlendColor(ColorRef color, int percent) const;
    ColorRef EffectiveFrameColor() const;
    ColorRef EffectiveFillColor() const;

    void Serialize(CPartArchive& ar) override;
    void RegisterResources() override;
    void PrepareDownload() override;
    void RenderBitmap() override;
    void OnChanged() override;
    bool Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free) override;
    void ConvertColors() override;

protected:
    CUnitPaint(CUnitOwner& owner, InsertCommand command);

    /// Draws the shape so that it takes `rect`.
    virtual void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const = 0;
    /// False for a shape that covers its whole rectangle.
    virtual bool NeedsMask() const { return true; }

    void OnDraw(QPainter& painter) const override;
    void DescribeProperties(CPropertyTable& table) override;
    void DescribeFillColors(CPropertyTable& table) { m_fill->DescribeColors(table); }
    bool HasPlainFill() const { return m_fill->IsPlain(); }

    /// For the oldest files, which keep the kind of fill among the fields of each shape.
    void UseOldFillKind(FillKind kind);
    /// The one number that such a file has for a dot or a meek fill.
    void SetOldFillParameter(int parameter);

    /// The point in place of x and y, with their links.
    void WritePoint(CRecordWriter& out, QPoint point) const;
    void WriteFrameColor(CRecordWriter& out) const;
    void WriteFillColor(CRecordWriter& out) const;
    /// The record of a picture part that shows the fill at `position`.
    void WriteAsPicture(CRecordWriter& out, QPoint position) const;
    /// The head of a record that holds the shape as one or two masks of the size of `area`.
    void BeginMaskRecord(CRecordWriter& out, PanelCode code, const Rect& area) const;
    /// Between the colour and the mask of a one-mask record: what isn't set in the mask stays transparent.
    static void WriteTransparentBackground(CRecordWriter& out);
    /// The white pixels of the shape, drawn on black, that lie in `area`.
    void WriteShapeMask(CRecordWriter& out, const Rect& area, const QPen& pen, const QBrush& brush) const;

private:
    template <class Fill>
    Fill& UseFill();
    void SerializeFill(CPartArchive& ar, int shapeVersion);
    void WriteMask(CRecordWriter& out, const QImage& mask) const;
    Rect GetPictureRect() const;
    /// What of the picture's rectangle lies on the screen; a single pixel of it where none does. The whole of it where
    /// the shape may move and a picture can hold it.
    Rect GetShownPictureRect() const;
    /// That, counted from the picture's top left corner: the piece of the whole picture that is rendered.
    Rect GetPicturePiece() const;
    CResRef StoreFillPicture() const;
    /// Null if there is none, or if the shape has another size by now.
    CHstyMap* FindStoredPicture() const;
    /// Black inside the shape; white outside and on its outline.
    QImage BuildMask() const;
    void DrawFillPicture(QPainter& painter) const;
    CResRef GetDownMap() const;

    std::unique_ptr<CPaintBase> m_fill;
    std::unique_ptr<CPaintBase> m_supersededFill; ///< from an old file, whose links the archive has yet to fill in
    Linked<ColorRef> m_noSolidColor{kBlack};
    CResRef m_fillPicture;
    mutable QImage m_preview; ///< the picture with the mask applied
    mutable Rect m_previewPiece;
};
