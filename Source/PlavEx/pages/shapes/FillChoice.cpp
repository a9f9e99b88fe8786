/*
 * Holds a shape's fill with values for each kind, so that every kind has a starting point. The
 * constructor reads them from the shape and puts defaults where the centre or linear values aren't
 * in use; WriteTo sets only the chosen kind.
 */
#include "PlavEx/pages/shapes/FillChoice.h"

#include "PlavEx/catalogue/Panel.h"

FillChoice::FillChoice(const CUnitPaint& shape)
    : solid(shape.GetSolidFill()), density(std::max(shape.GetDotFill(), 1)), meek(shape.GetMeekFill()),
      hatch(shape.GetHatchFill()), linear(shape.GetLinearFill()), centre(shape.GetCentreFill())
{
    // kind is assigned only for a filled shape whose own kind is no later than Centre. WriteTo
    // takes an unset kind as no fill and resets the shape.
    const FillKind own = shape.GetFillKind();
    if (shape.IsFilled() && own <= FillKind::Centre)
        kind = own;
    if (own != FillKind::Centre)
        centre = {.centre = kWhite, .surround = kBlack, .centreX = 0.5f, .centreY = 0.5f};
    // A linear fill is kept only if its colour count is within the limits. Otherwise it starts
    // from the panel's first two colours, or from black and white if the palette has fewer than
    // two.
    if (own != FillKind::Linear || linear.count < LinearFill::kMinColors || linear.count > LinearFill::kMaxColors) {
        const std::vector<ColorRef>& palette = shape.GetPanel().GetColorSource();
        linear = {.count = LinearFill::kMinColors};
        linear.colors[0] = palette.size() > 1 ? palette[0] : kBlack;
        linear.colors[1] = palette.size() > 1 ? palette[1] : kWhite;
    }
}

void FillChoice::WriteTo(CUnitPaint& shape) const
{
    if (!kind)
        return shape.ResetFill();
    switch (*kind) {
    case FillKind::Solid: return shape.SetSolidFill(solid);
    case FillKind::Dot: return shape.SetDotFill(density);
    case FillKind::Meek: return shape.SetMeekFill(meek);
    case FillKind::Hatch: return shape.SetHatchFill(hatch);
    case FillKind::Linear: return shape.SetLinearFill(linear);
    case FillKind::Centre: return shape.SetCentreFill(centre);
    }
}
