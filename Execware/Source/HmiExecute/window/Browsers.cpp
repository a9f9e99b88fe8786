/*
 * Keeps one browser widget for each part that has asked for one. Show creates the missing ones,
 * then places those that are listed and hides the rest without destroying them.
 */
#include "HmiExecute/window/Browsers.h"

#include "Browser/Browser.h"
#include "HmiExecute/core/OperateLog.h"
#include "Platform/Module.h"

#include <QCoreApplication>
#include <QWidget>

#include <unistd.h>

namespace kestrum {

CBrowsers::CBrowsers(QWidget& window, const QString& runtimeFolder, COperateLog& log)
    : m_window(window), m_modulePath(runtimeFolder + "/Browser.so"), m_log(log)
{}

void CBrowsers::Show(const std::vector<BrowserPlace>& places)
{
    for (const BrowserPlace& place : places) {
        // A null result is stored as well, so a browser that couldn't be created isn't tried again
        // at every call. The address counts only at creation; a later one for the same part isn't
        // looked at.
        if (!m_browsers.contains(place.part))
            m_browsers[place.part] = Create(place.address);
    }
    for (const auto& [part, browser] : m_browsers) {
        if (!browser)
            continue;
        // Geometry is updated at every call, so a browser follows its part when that moves.
        const auto place = std::ranges::find(places, part, &BrowserPlace::part);
        if (place != places.end())
            browser->setGeometry(place->box.ToQRect());
        browser->setVisible(place != places.end());
    }
}

QWidget* CBrowsers::Create(const QString& address)
{
    // The engine has no sandbox for root, and ends the whole process over that.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        m_log.WriteOnce(QCoreApplication::translate("Kestrum", "The browser isn't shown while Kestrum runs as root."));
        return nullptr;
    }
    const CModule module(m_modulePath);
    if (const auto create = module.Find<decltype(CreateBrowser)>("CreateBrowser"))
        return create(m_window, address);
    m_log.WriteOnce(QCoreApplication::translate("Kestrum", "The browser can't be loaded: %1").arg(module.Error()));
    return nullptr;
}

} // namespace kestrum
