#pragma once

#include "Forms/FormPanel.h"
#include "PlavEx/display/shapes/UnitPaint.h"

using PreviewSource = std::function<const CUnit*()>;

/// Edits a linear gradient: its two to five colours, where they lie, and its direction.
class CPageFillLinear : public CFormPanel
{
    Q_DECLARE_TR_FUNCTIONS(CPageFillLinear)

public:
    CPageFillLinear(LinearFill& fill, const CPanel& panel, PreviewSource preview);

private:
    int MiddleCount() const { return m_fill.count - LinearFill::kMinColors; }
    ColorRef& LastColor() const { return m_fill.colors[m_fill.count - 1]; }
    void SetMiddleCount(int count);
    void ApplyPreset();
    void ApplyPresetColor();

    LinearFill& m_fill;
};

/// Edits a centre gradient: its two colours, its centre, and the size of its core.
class CPageFillCenterar : public CFormPanel
{
    Q_DECLARE_TR_FUNCTIONS(CPageFillCenterar)

public:
    CPageFillCenterar(CentreFill& fill, const CPanel& panel, PreviewSource preview);
};
