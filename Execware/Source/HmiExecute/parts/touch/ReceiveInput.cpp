/*
 * Holds up an action list while text is typed. Receive makes this object the run's pending input
 * and waits; OnKey edits m_text until enter or escape calls End, which lets the wait finish.
 */
#include "HmiExecute/parts/touch/ReceiveInput.h"

namespace kestrum {

std::string FixedField(std::string_view text, int length)
{
    std::string field(std::max(length, 0), '\0');
    text.copy(field.data(), field.size());
    return field;
}

bool CReceiveInput::Receive(CRunContext& run, CHmiDigital* result, bool keepText)
{
    Done(result);
    // One input can be pending at a time, so a second one gives up here without touching its text
    // or flags.
    if (run.pendingInput || !CTurn::CanWait())
        return false;
    CHmiDigital start;
    if (!keepText)
        m_startText.GetValue(run, start);
    // The link may have waited for a device.
    if (run.pendingInput)
        return false;

    if (!keepText)
        m_text.assign(start.GetText().begin(), start.GetText().end());
    m_isFirstKey = !keepText;
    m_isActive = true;
    m_wasEntered = false;
    run.pendingInput = this;
    run.RequestPass();
    if (!run.Wait([&] { return run.pendingInput != this; }))
        return false;
    if (result)
        result->SetBool(m_wasEntered);
    return true;
}

void CReceiveInput::OnKey(CRunContext& run, int keyCode)
{
    switch (keyCode) {
    case kBackspaceKey:
        if (!m_text.empty())
            m_text.pop_back();
        break;
    case kEnterKey:
    case kEscapeKey: End(run, keyCode == kEnterKey); break;
    case kClearKey: m_text.clear(); break;
    default:
        // A code above 255 is a character of two bytes, high byte first: 0x8140 adds 0x81 and then
        // 0x40.
        if (keyCode > UINT8_MAX)
            m_text += static_cast<char>(keyCode >> 8);
        m_text += static_cast<char>(keyCode);
    }
}

void CReceiveInput::End(CRunContext& run, bool entered)
{
    m_wasEntered = entered;
    // This is what the wait in Receive looks for, so m_wasEntered is set before it.
    run.pendingInput = nullptr;
}

} // namespace kestrum
