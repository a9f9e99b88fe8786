#include "HmiExecute/core/Runtime.h"

#include "HmiExecute/core/BlockExports.h"
#include "HmiExecute/core/DataBases.h"
#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RetentiveFile.h"

#include <array>
#include <cstring>

namespace kestrum {

CRuntime::CRuntime(const Setup& setup)
    : m_envir(setup.folders, setup.parts, setup.makePorts, setup.log,
              [&log = setup.log, &host = setup.host](const QString& text) {
                  log.Write(text);
                  host.ShowError(text);
              }),
      m_turn(setup.clock), m_run(m_envir, setup.host, setup.clock, m_turn), m_passes(m_run),
      m_picture(PageAlignedImage(m_envir.LcdSize()))
{
    m_envir.Ports().Start();
    const std::lock_guard turn(m_turn);
    m_run.Actions().Start(m_run, m_turn);
}

CRuntime::~CRuntime()
{
    while (!Stop()) {
    }
}

void CRuntime::StartDrawing()
{
    const std::lock_guard turn(m_turn);
    m_turn.Spawn([this] { DrawThreadProc(); });
}

void CRuntime::DrawThreadProc()
{
    constexpr Milliseconds kPassPeriod(20);
    // However long a pass takes, touches and actions get the turn before the next one.
    constexpr Milliseconds kShortestRest(2);
    while (!m_turn.IsStopping()) {
        const Milliseconds start = m_run.Clock().Elapsed();
        RunPass();
        const Milliseconds rest = std::max(kShortestRest, start + kPassPeriod - m_run.Clock().Elapsed());
        m_turn.Wait([this] { return m_passes.IsPassRequested(); }, rest);
    }
}

void CRuntime::Step()
{
    m_turn.Settle();
    {
        const std::lock_guard turn(m_turn);
        if (!m_turn.IsStopping())
            RunPass();
    }
    m_turn.Settle();
}

void CRuntime::RunPass()
{
    const CCanvas* lcd = m_passes.RunPass();
    // Between passes no part is halfway through a change of several words, such as a ring's records and its head.
    m_envir.Retentive().Keep(m_run.Clock().Elapsed());
    // Only this thread draws on the picture, and the window may be holding the last one for a while.
    if (lcd && m_turn.Outside([&] { return Publish(*lcd); }))
        m_run.Host().OnPictureChanged();
    if (!lcd) {
        // What kept its pixels through the pass that isn't shown may differ from the picture where neither the
        // last picture nor the next notes it, so the next is compared whole.
        const std::lock_guard lock(m_pictureMutex);
        m_published = {};
    }
}

bool CRuntime::Publish(const CCanvas& lcd)
{
    const std::lock_guard lock(m_pictureMutex);
    const QImage& picture = lcd.Image();
    const CCanvas::Changes& changes = lcd.Changed();
    const int height = picture.height();
    const int width = picture.width();
    // Over the same base as the last picture, the two can differ only where either of them was drawn on.
    const bool isSameBase =
        changes.base && changes.base == m_published.base && changes.bandRows == m_published.bandRows;
    const CCanvas::Changes last = std::exchange(m_published, changes);
    // The columns of each band of rows in which the two may differ.
    std::array<std::pair<int, int>, CCanvas::Changes::kBands> bandColumns;
    for (int band = 0; band < CCanvas::Changes::kBands; ++band) {
        const Rect now = changes.Drawn(band);
        const Rect before = last.Drawn(band);
        if (!isSameBase)
            bandColumns[band] = {0, width};
        else if (now.IsEmpty() || before.IsEmpty())
            bandColumns[band] = now.IsEmpty() ? std::pair(before.left, before.right) : std::pair(now.left, now.right);
        else
            bandColumns[band] = {std::min(now.left, before.left), std::max(now.right, before.right)};
    }
    const int bandRows = std::max(changes.bandRows, 1);
    const auto columnsOf = [&](int row) { return bandColumns[std::min(row / bandRows, CCanvas::Changes::kBands - 1)]; };
    // The picture is detached once, not at every row.
    QRgb* const shown = reinterpret_cast<QRgb*>(m_picture.bits());
    const qsizetype shownStride = m_picture.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const auto shownPixels = [&](int row, int column) { return shown + row * shownStride + column; };
    const auto pixels = [](const QImage& image, int row, int column) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(row)) + column;
    };
    const auto isSame = [&](int row) {
        const auto [left, right] = columnsOf(row);
        return left >= right
               || std::memcmp(shownPixels(row, left), pixels(picture, row, left), (right - left) * sizeof(QRgb)) == 0;
    };
    // Only the rows from the first that changed to the last are copied, and of each only what was drawn on.
    int first = 0;
    while (first < height && isSame(first))
        ++first;
    if (first == height)
        return false;
    int end = height;
    while (end - 1 > first && isSame(end - 1))
        --end;
    for (int row = first; row < end; ++row) {
        if (const auto [left, right] = columnsOf(row); left < right) {
            std::memcpy(shownPixels(row, left), pixels(picture, row, left), (right - left) * sizeof(QRgb));
        }
    }
    return true;
}

void CRuntime::WithPicture(const std::function<void(const QImage&)>& use) const
{
    const std::lock_guard lock(m_pictureMutex);
    use(m_picture);
}

void CRuntime::Press(QPoint point)
{
    const std::lock_guard turn(m_turn);
    if (!m_turn.IsStopping())
        m_passes.Press(point);
}

void CRuntime::Release()
{
    const std::lock_guard turn(m_turn);
    if (!m_turn.IsStopping())
        m_passes.Release();
}

bool CRuntime::Stop(bool leaveServers)
{
    {
        const std::lock_guard turn(m_turn);
        // A momentary bit mustn't stay on in a PLC because the runtime ended while its key was down.
        if (m_run.capturedTouch && !m_turn.IsStopping())
            m_run.capturedTouch->OnTouchCancel(m_run);
        m_turn.Stop();
    }
    const bool ended = m_turn.Join(std::chrono::seconds(2), leaveServers);
    m_envir.Ports().Stop();
    {
        // A thread that is still at a server has given the turn up.
        const std::lock_guard turn(m_turn);
        m_envir.DataBases().End(m_envir.Log());
        m_envir.Exports().End(m_envir.Log());
    }
    m_envir.Retentive().Flush();
    return ended;
}

} // namespace kestrum
