#pragma once

#include "Forms/FormDialog.h"
#include "Platform/Color.h"

/// Shows a palette from its 17th colour on, as a grid in which one is picked with the mouse or the arrow keys.
class CDlgMoreColor : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgMoreColor)

public:
    /// The palette has more than 16 colours and outlives the dialog.
    CDlgMoreColor(const std::vector<ColorRef>& palette, ColorRef current, QWidget* parent);

    int GetCurIndex() const { return m_index; }

private:
    int m_index;
};
