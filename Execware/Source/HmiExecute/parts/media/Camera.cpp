/*
 * Runs a worker thread that asks the camera for pictures while someone keeps calling TakePicture,
 * and hands over the newest one. The callers and the worker share the request budget, the
 * reconnect flag and the picture under one mutex, which the worker lets go of during port traffic
 * so that a caller needn't wait for the camera.
 */
#include "HmiExecute/parts/media/Camera.h"

#include "DriverApi/CommuPort.h"
#include "HmiExecute/core/Communication.h"
#include "HmiExecute/core/Register.h"
#include "HmiExecute/core/SystemRegisters.h"

namespace kestrum {

constexpr int kCameraPort = 4;

// The thread may run at once, so m_worker is declared last: the members that it uses exist before
// it starts, and it is stopped and joined before they go.
CCamera::CCamera(const CameraSetup& setup, const Registers& registers, ICommunication& ports)
    : m_protocol(setup), m_registers(registers), m_ports(ports),
      m_worker([this](const std::stop_token& stop) { Work(stop); })
{}

QImage CCamera::TakePicture()
{
    constexpr int kRequestsUnwatched = 10;
    const std::lock_guard lock(m_mutex);
    // Only at zero does the worker sleep without a time limit, so only then is it woken. It goes
    // quiet ten requests after the last call.
    if (std::exchange(m_requestsLeft, kRequestsUnwatched) == 0)
        m_signal.notify_one();
    return std::exchange(m_picture, {});
}

void CCamera::Reconnect()
{
    const std::lock_guard lock(m_mutex);
    m_reconnects = true;
}

void CCamera::Work(const std::stop_token& stop)
{
    constexpr std::chrono::milliseconds kRest(50);
    std::unique_lock lock(m_mutex);
    while (m_signal.wait(lock, stop, [this] { return m_requestsLeft > 0; })) {
        if (m_signal.wait_for(lock, stop, kRest, [&] { return stop.stop_requested(); }))
            return;
        --m_requestsLeft;
        const bool reconnects = std::exchange(m_reconnects, false);

        lock.unlock();
        QImage picture;
        if (reconnects)
            m_ports.WithPort(kCameraPort, [](ICommuPort& port) { port.Close(); });
        else
            picture = Fetch();
        lock.lock();

        if (!picture.isNull())
            m_picture = std::move(picture);
    }
}

QImage CCamera::Fetch()
{
    const CRegister& words = m_registers.psw;
    // AnswerSize and Decode go by the request made here, so its answer must be dealt with before
    // NextRequest is called again.
    const auto& request = m_protocol.NextRequest({.format = m_registers.pfw.GetWord(pfw::kCameraFormat),
                                                  .zoom = words.GetWord(psw::kCameraZoom),
                                                  .panX = words.GetWord(psw::kCameraPanX),
                                                  .panY = words.GetWord(psw::kCameraPanY)});
    QImage picture;
    m_ports.WithPort(kCameraPort, [&](ICommuPort& port) {
        std::vector<uint8_t> answer(m_protocol.AnswerSize());
        if (port.IsOpen() && port.Send(request) && port.Receive(answer) == ComResult::Done)
            picture = m_protocol.Decode(answer);
    });
    return picture;
}

} // namespace kestrum
