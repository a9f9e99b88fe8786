#pragma once

#include "HmiExecute/core/Host.h"

#include <map>

class QWidget;

namespace kestrum {

class COperateLog;

/// The web browsers that lie on the window. Their module is very large, so it is loaded only when the first is due.
class CBrowsers
{
public:
    CBrowsers(QWidget& window, const QString& runtimeFolder, COperateLog& log);

    /// The others are hidden, and keep their pages for when they are due again.
    void Show(const std::vector<BrowserPlace>& places);

private:
    /// Null, with a line in the log, when there can be none.
    QWidget* Create(const QString& address);

    QWidget& m_window;
    const QString m_modulePath;
    COperateLog& m_log;
    std::map<const CHmiUnit*, QWidget*> m_browsers; ///< The window owns them.
};

} // namespace kestrum
