#pragma once

#include "HmiExecute/core/HmiUnit.h"
#include "HmiExecute/core/RunContext.h"

#include <string>
#include <string_view>

namespace kestrum {

/// The key codes that aren't characters.
enum InputKey { kBackspaceKey = 8, kEnterKey = 13, kEscapeKey = 27, kClearKey = 127 };

/// A text as a parameter of a fixed length: cut, or padded with zeros.
std::string FixedField(std::string_view text, int length);

/// The base of the inputs that are typed on a keypad: it holds up its action list until the input has ended.
class CReceiveInput : public CHmiUnit, public IPendingInput
{
public:
    void OnKey(CRunContext& run, int keyCode) override;
    void Cancel(CRunContext& run) override { End(run, false); }

protected:
    /// Waits for enter, escape or a change of screen. False when another input is pending, or the run is stopping.
    /// Without `keepText` the input starts from the linked text, which the first key replaces.
    bool Receive(CRunContext& run, CHmiDigital* result, bool keepText);

    CUnitLink m_startText;
    std::string m_text;
    bool m_isFirstKey = false;
    bool m_isActive = false;
    bool m_wasEntered = false;

private:
    void End(CRunContext& run, bool entered);
};

} // namespace kestrum
