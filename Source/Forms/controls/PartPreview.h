#pragma once

#include "Forms/fields/PreviewField.h"

class CUnit;

/// Draws a part in the middle of an area, on white; one that is too large is scaled down in proportion.
void DrawPartPreview(QPainter& painter, const QRect& area, const CUnit* part);

/// Shows the part that a function gives, usually a working copy; null leaves it empty.
class CPartPreview : public CPreviewField
{
public:
    CPartPreview(const QSize& size, std::function<const CUnit*()> part);
};
