#pragma once

#include "HmiExecute/core/HmiUnit.h"

namespace kestrum {

/// The base of the action parts: one operand, which is parameter 0.
class CActUnit : public CHmiUnit
{
public:
    bool GetParam(int number, CHmiDigital& value) const override { return AnswerParam(number, value, m_operand); }

protected:
    LinkedInt m_operand;
};

} // namespace kestrum
