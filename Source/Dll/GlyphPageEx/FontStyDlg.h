#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/display/text/ArtStyle.h"

class CPanel;

/// The "Style" dialog: the projection, outline and fill of an art text.
class CFontStyDlg : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CFontStyDlg)

public:
    CFontStyDlg(const ArtStyle& style, bool allowProjection, const CPanel& panel, QWidget* parent = nullptr);

    /// The settings of a fill kind other than the chosen one are as they came in.
    ArtStyle GetDlgProperty() const;

private:
    void AddProjection(CForm& form, const CPanel& panel);
    void AddFill(CForm& form, const CPanel& panel);
    void AddHatchList(CForm& form);
    /// A slider and an edit for one value. A number that is typed beyond a limit becomes that limit.
    CField& AddSliderWithEdit(CForm& form, const QString& label, int32_t& value, int lowest, int highest,
                              const QString& message);

    const ArtStyle m_original;
    ArtStyle m_style;
    bool m_typedBeyondLimit = false;
};
