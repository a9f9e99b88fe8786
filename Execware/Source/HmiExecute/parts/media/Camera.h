#pragma once

#include "HmiExecute/parts/media/CameraProtocol.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kestrum {

class ICommunication;
struct Registers;

/// Fetches a network camera's pictures on a thread of its own, for as long as someone comes for them.
class CCamera
{
public:
    CCamera(const CameraSetup& setup, const Registers& registers, ICommunication& ports);

    /// The picture that has come since the last call, or a null one.
    QImage TakePicture();

    /// Has the connection closed in place of the next request.
    void Reconnect();

private:
    void Work(const std::stop_token& stop);
    QImage Fetch();

    CCameraProtocol m_protocol;
    const Registers& m_registers;
    ICommunication& m_ports;

    std::mutex m_mutex;
    std::condition_variable_any m_signal;
    QImage m_picture;
    int m_requestsLeft = 0;
    bool m_reconnects = false;
    std::jthread m_worker;
};

} // namespace kestrum
