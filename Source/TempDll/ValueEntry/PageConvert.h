#pragma once

#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/ValueEntry/InputShape.h"

namespace valueentry {

/// The two linear conversions of a number input: from the register to the display, and from the keys to the register.
class CPageConvert : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(valueentry::CPageConvert)

public:
    /// `number` is the display page's, and is followed while the sheet is open.
    CPageConvert(const InputShape& shape, const NumberFormat& number);

protected:
    bool OnApply() override;

private:
    void AddConversion(const QString& title, bool& used, ConvertDraft& draft, BoundInt source, BoundInt result);

    const InputShape& m_shape;
    bool m_showUsed;
    bool m_inputUsed;
    ConvertDraft m_show;
    ConvertDraft m_input;
};

} // namespace valueentry
