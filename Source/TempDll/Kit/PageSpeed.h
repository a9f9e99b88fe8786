#pragma once

#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormPage.h"

class CUnitActConvert;

/// The speed of an animation, a constant or a register, within a range. The speed unit maps that range onto the
/// period of the animation, so that a faster speed plays the frames faster.
class CPageSpeed : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSpeed)

public:
    explicit CPageSpeed(CUnitActConvert& speed);

protected:
    bool OnValidate() override;
    bool OnApply() override;

private:
    enum Mode { kConstant, kRegister };

    CUnitActConvert& m_speed;
    int m_minimum;
    int m_maximum;
    int m_constant;
    int m_mode;
    OptionalRegister m_register;
};
