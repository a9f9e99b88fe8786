#pragma once

#include "Platform/Rect.h"

#include <QString>

#include <functional>
#include <optional>

namespace kestrum {

/// A text to be typed on the PC's keyboard.
struct TextRequest
{
    Rect box; ///< On the LCD.
    QString text;
    int maxLength = 0;
};

enum class BeepKind { Single, Continuous };

/// What the run needs of the window. Calls come from any thread and must not wait for the window's thread.
class IHost
{
public:
    virtual ~IHost() = default;

    virtual void OnPictureChanged() = 0;

    /// A continuous beep lasts until the next single one.
    virtual void Beep(BeepKind kind) = 0;

    virtual void ShowError(const QString& text) = 0;

    /// The project has asked to end, or the run has failed.
    virtual void RequestExit(bool failed) = 0;

    /// Later, and not from inside this call, `done` gets the text, or nothing when the input was cancelled.
    virtual void EditText(const TextRequest& request, std::function<void(std::optional<QString>)> done) = 0;
};

} // namespace kestrum
