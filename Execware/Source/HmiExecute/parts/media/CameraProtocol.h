#pragma once

#include <QImage>

#include <array>
#include <optional>
#include <span>

namespace kestrum {

struct CameraSetup
{
    uint8_t station = 0; ///< The last octet of the camera's address.
    QSize size;          ///< Of the whole picture.
    bool hasColor = false;
};

/// What the project has set in the camera's registers.
struct CameraControls
{
    int format = 0;
    int zoom = 0; ///< 0 for none, else the level + 1; each level halves the window.
    uint16_t panX = 0;
    uint16_t panY = 0;
};

/// Makes the requests for a camera's pictures, following zoom and pan, and decodes the answers.
class CCameraProtocol
{
public:
    using Request = std::array<uint8_t, 28>;

    explicit CCameraProtocol(const CameraSetup& setup);

    const Request& NextRequest(const CameraControls& controls);

    // Both are about the last request.
    size_t AnswerSize() const { return m_request.size() + m_payloadSize; }

    /// A null image when it is the answer to something else.
    QImage Decode(std::span<const uint8_t> answer) const;

private:
    void MoveWindow(const CameraControls& controls, int level);
    int PixelBytes() const { return m_setup.hasColor ? 3 : 1; }

    CameraSetup m_setup;
    Request m_request{};
    uint32_t m_payloadSize = 0;
    uint16_t m_counter = 0;
    QPoint m_origin;
    QSize m_window;
    CameraControls m_previous;
};

} // namespace kestrum
