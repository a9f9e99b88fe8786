/*
 * The main window, which is also the host that the runtime calls back. Painting copies the
 * runtime's picture, and the left mouse button becomes Press and Release. Most callbacks from the
 * runtime go through Post, which queues them for the window's own thread, since widgets may be
 * used only there.
 */
#include "HmiExecute/window/HmiWnd.h"

#include "HmiExecute/comm/Ports.h"
#include "HmiExecute/core/Runtime.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/window/DlgInputchar.h"
#include "HmiExecute/window/Printing.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>

namespace kestrum {

CHmiWnd::CHmiWnd(const Folders& folders, COperateLog& log) : m_browsers(*this, folders.runtime, log)
{
    setWindowTitle("Kestrum");
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_continuousBeep.setInterval(std::chrono::milliseconds(500));
    connect(&m_continuousBeep, &QTimer::timeout, &QApplication::beep);

    m_runtime =
        std::make_unique<CRuntime>(CRuntime::Setup{folders, AllParts(), CreateCommunication, *this, m_clock, log});
    // The size comes from the loaded project, so the runtime has to exist first, and drawing
    // starts only once the window has that size.
    setFixedSize(m_runtime->Envir().LcdSize());
    m_runtime->StartDrawing();
}

CHmiWnd::~CHmiWnd()
{
    // An open edit box reports to the run, so it has to go first.
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
}

bool CHmiWnd::StopRuntime()
{
    return m_runtime->Stop(true);
}

bool CHmiWnd::LeftThreads()
{
    return m_runtime->LeftThreads();
}

// The constructor's setWindowTitle already sends an event, before there is a runtime, hence the
// check for null.
bool CHmiWnd::event(QEvent* event)
{
    // The release of the button now goes elsewhere, and no key may stay down for that.
    if (m_runtime && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate))
        m_runtime->Release();
    return QWidget::event(event);
}

void CHmiWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_runtime->WithPicture([&](const QImage& picture) { painter.drawImage(0, 0, picture); });
}

void CHmiWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_runtime->Press(event->position().toPoint());
}

void CHmiWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_runtime->Release();
}

void CHmiWnd::Post(std::function<void()> function)
{
    // Queued even when called from the window's own thread, so the function never runs inside the
    // caller.
    QMetaObject::invokeMethod(this, std::move(function), Qt::QueuedConnection);
}

void CHmiWnd::OnPictureChanged()
{
    // However many changes come before the window gets to it, one posted update is enough.
    if (m_isUpdatePosted.exchange(true))
        return;
    Post([this] {
        // Cleared before update(), so that a change from here on posts again and isn't lost.
        m_isUpdatePosted = false;
        update();
    });
}

void CHmiWnd::Beep(BeepKind kind)
{
    // A project may beep at every pass; one bell lasts longer than that.
    static constexpr Milliseconds kBeepLength(100);
    Post([this, kind] {
        // A single beep also ends the continuous one. Asking for the continuous beep while it is
        // on does nothing, so the timer isn't restarted at each pass.
        if (kind == BeepKind::Single)
            m_continuousBeep.stop();
        else if (!m_continuousBeep.isActive())
            m_continuousBeep.start();
        else
            return;
        // After a bell at 0 ms, one at 60 ms is dropped and one at 110 ms sounds.
        if (m_clock.Elapsed() >= m_beepEnd) {
            m_beepEnd = m_clock.Elapsed() + kBeepLength;
            QApplication::beep();
        }
    });
}

void CHmiWnd::ShowError(const QString& text)
{
    Post([this, text] {
        auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
}

void CHmiWnd::ShowBrowsers(const std::vector<BrowserPlace>& places)
{
    Post([this, places] { m_browsers.Show(places); });
}

void CHmiWnd::Print(const QImage& picture)
{
    // Not posted, unlike the other callbacks: it runs on the caller's thread, which is held up
    // until it returns.
    PrintPicture(picture);
}

void CHmiWnd::RequestExit(bool failed)
{
    Post([this, failed] {
        // Once set, the failure stays, even if a later request reports none.
        m_hasFailed |= failed;
        close();
    });
}

void CHmiWnd::EditText(const TextRequest& request, std::function<void(std::optional<QString>)> done)
{
    Post([this, request, done] {
        auto* dialog = new CDlgInputchar(request, *this);
        // An empty optional means that the edit was cancelled, as distinct from an empty text that
        // was accepted.
        connect(dialog, &QDialog::finished, this, [dialog, done](int result) {
            done(result == QDialog::Accepted ? std::optional(dialog->Text()) : std::nullopt);
            // The dialog is still sending its signal here, so it can't be deleted on the spot.
            dialog->deleteLater();
        });
        // open() returns at once and blocks this window; the WindowBlocked event then releases a
        // key that is still down.
        dialog->open();
        dialog->activateWindow();
    });
}

} // namespace kestrum
