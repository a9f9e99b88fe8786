#pragma once

#include "Forms/fields/PreviewField.h"

class CUnit;

/// How a part is fitted into a preview.
enum class PreviewFit {
    /// In the middle of the area, with a margin; one that is too large is scaled down in proportion.
    Shrink,
    /// Scaled up or down in proportion until it fills the width or the height of the area, without a margin. The
    /// preview keeps its size whatever room the form gives it.
    Fill,
};

/// Draws a part into an area, on white.
void DrawPartPreview(QPainter& painter, const QRect& area, const CUnit* part, PreviewFit fit = PreviewFit::Shrink);

/// Shows the part that a function gives, usually a working copy; null leaves it empty.
class CPartPreview : public CPreviewField
{
public:
    CPartPreview(const QSize& size, std::function<const CUnit*()> part, PreviewFit fit = PreviewFit::Shrink);
};
