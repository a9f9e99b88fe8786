#pragma once

#include "HmiExecute/window/HmiWnd.h"
#include "RuntimeSupport/Rig.h"
#include "Support/Test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace kestrum {

/// Sees each picture that the runtime's window paints.
class CPaintWatch : public QObject
{
public:
    explicit CPaintWatch(CHmiWnd& window) : m_window(window) { window.installEventFilter(this); }

    QRgb PixelAt(QPoint at) const
    {
        QRgb pixel = 0;
        m_window.Runtime().WithPicture([&](const QImage& picture) { pixel = picture.pixel(at); });
        return pixel;
    }

    /// Until the window has painted a picture in which the pixel is no longer of that colour, for a second at most.
    bool AwaitChange(QPoint at, QRgb from)
    {
        m_probe = at;
        m_from = from;
        m_changed = false;
        for (const QDeadlineTimer limit(1000); !m_changed && !limit.hasExpired();)
            QCoreApplication::processEvents();
        return m_changed;
    }

private:
    // The window paints the runtime's picture as it is now, right after this.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_changed = m_changed || PixelAt(m_probe) != m_from;
        return false;
    }

    CHmiWnd& m_window;
    QPoint m_probe;
    QRgb m_from = 0;
    bool m_changed = false;
};

/// The runtime's window on a project, with the real threads.
class CShownProject
{
public:
    explicit CShownProject(const QByteArray& runData)
    {
        PutFile(m_folder.filePath("RunData.vom"), runData);
        window.emplace(Folders{m_folder.path(), CRig::RuntimeFolder()}, m_log);
        watch.emplace(*window);
        window->show();
        QTest::qWait(200);
    }

    const QTemporaryDir m_folder;
    COperateLog m_log{m_folder.path()};
    std::optional<CHmiWnd> window;
    std::optional<CPaintWatch> watch;
};

} // namespace kestrum
