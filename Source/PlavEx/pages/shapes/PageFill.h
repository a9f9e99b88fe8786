#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/pages/shapes/FillChoice.h"
#include "PlavEx/pages/shapes/GradientEditors.h"

/// The "Fill" page of the drawn shapes: a list of the kinds of fill, and beside it the settings of the chosen one.
class CPageFill : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageFill)

public:
    explicit CPageFill(CUnitPaint& shape);

private:
    bool OnApply() override;

    void AddKindList(CForm& form);
    void AddHatchSettings(CForm& form);
    CForm& SettingsOf(CForm& form, std::optional<FillKind> kind);
    const CUnit* PreviewUnit();

    CUnitPaint& m_shape;
    FillChoice m_choice;
    /// Setting a fill drops its links, so one that wasn't changed isn't written.
    FillChoice m_applied;
    std::unique_ptr<CUnitPaint> m_preview;
    std::optional<FillChoice> m_previewed;
    CPageFillLinear m_linear;
    CPageFillCenterar m_centre;
};
