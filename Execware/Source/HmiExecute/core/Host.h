#pragma once

#include "Platform/Rect.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QImage;

namespace kestrum {

class CHmiUnit;

/// A text to be typed on the PC's keyboard.
struct TextRequest
{
    Rect box; ///< On the LCD.
    QString text;
    int maxLength = 0;
};

/// Where a part wants its web browser.
struct BrowserPlace
{
    const CHmiUnit* part = nullptr; ///< Only tells one browser from another.
    Rect box;                       ///< On the LCD.
    QString address;

    bool operator==(const BrowserPlace&) const = default;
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

    /// The browsers that are to be seen from now on.
    virtual void ShowBrowsers(const std::vector<BrowserPlace>& places) = 0;

    /// Prints one page, which may take a while.
    virtual void Print(const QImage& picture) = 0;

    /// The project has asked to end, or the run has failed.
    virtual void RequestExit(bool failed) = 0;

    /// Later, and not from inside this call, `done` gets the text, or nothing when the input was cancelled.
    virtual void EditText(const TextRequest& request, std::function<void(std::optional<QString>)> done) = 0;
};

} // namespace kestrum
