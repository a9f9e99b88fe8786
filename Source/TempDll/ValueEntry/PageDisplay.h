#pragma once

#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/ValueEntry/InputShape.h"

namespace valueentry {

/// The "Display" page of a number input. Its format is also that of the keys, the limits and the conversions.
class CPageDisplay : public CPageNumberEx
{
    Q_DECLARE_TR_FUNCTIONS(valueentry::CPageDisplay)

public:
    explicit CPageDisplay(const InputShape& shape);

protected:
    void OnFormatChange() override;
    void OnDigitsChange() override;
    bool OnApply() override;
    void WriteText(CUnitText& text) override;
    void WritePart() override;

private:
    const InputShape& m_shape;
    bool m_password;
    OptionalRegister m_enable;
};

} // namespace valueentry
