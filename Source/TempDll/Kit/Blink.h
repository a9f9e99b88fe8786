#pragma once

#include "Forms/Form.h"

class CUnit;
class CUnitAlter;

enum class BlinkState { Stop, On, Off };
enum class BlinkSpeed { Slow, Fast };

/// Which state of a lamp blinks.
struct Blink
{
    BlinkState state = BlinkState::Stop;
    BlinkSpeed speed = BlinkSpeed::Slow;
};

/// The two branches of a lamp, ON and OFF. One blinks when a bit that the panel toggles is its condition.
class CBlinkBranches
{
public:
    /// They are the first two children of `lamp`; throws CShapeError if they aren't conditions.
    explicit CBlinkBranches(CUnit& lamp);

    Blink Read() const;
    void Write(const Blink& blink) const;

private:
    CUnitAlter& m_on;
    CUnitAlter& m_off;
};

/// The groups "State" and "Speed".
void AddBlinkControls(CForm& form, Blink& blink, const QString& stateTitle = {});
