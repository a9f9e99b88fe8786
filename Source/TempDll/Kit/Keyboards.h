#pragma once

#include "Forms/Form.h"

class CUnit;
class CUnitOwner;

/// "KeyBoard_<number>".
QString KeyboardName(int number);
/// The project's numeric or text keyboards, each standing for its window number.
std::vector<Choice> KeyboardChoices(CUnitOwner& owner, bool numeric);

/// A picture of the window whose number `window` gives; empty while it gives nothing, or there is no such window.
CField& AddKeyboardPreview(CForm& form, CUnitOwner& owner, std::function<std::optional<int>()> window);

/// The action that pops up a part's keyboard. Its contained units compute where the window opens.
class CKeyboardCall
{
public:
    /// Throws CShapeError unless the unit is an action, an If or a switch.
    explicit CKeyboardCall(CUnit& call);

    int GetWindow() const { return m_window; }
    /// Also tells the units that place the window, and ends their links to any other number.
    void SetWindow(int number) const;
    /// The units that place the window beside their own rectangle.
    std::vector<CUnit*> GetPlacers() const;

private:
    CUnit& m_call;
    int32_t& m_window;
};
