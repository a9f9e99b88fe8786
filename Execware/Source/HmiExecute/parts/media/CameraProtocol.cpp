/*
 * Builds the 28-byte request for the next picture and turns the matching answer into an image.
 * NextRequest moves the zoom window and works out the payload size, and Decode relies on both, so
 * each answer must be decoded before the next request is made.
 */
#include "HmiExecute/parts/media/CameraProtocol.h"

#include <QtEndian>

#include <algorithm>

namespace kestrum {

namespace {

constexpr size_t kPictureHeaderSize = 100;

uint8_t CameraCommand(const CameraControls& controls)
{
    constexpr int kFormats = 5;
    constexpr uint8_t kDefaultZoomed = 6;
    constexpr uint8_t kDefaultWhole = 3;
    // Format 2 gives the character '2' when zoomed and '7' when whole; a format outside 1 to 5
    // gives the plain byte 6 or 3.
    if (controls.format < 1 || controls.format > kFormats)
        return controls.zoom ? kDefaultZoomed : kDefaultWhole;
    return '0' + controls.format + (controls.zoom ? 0 : kFormats);
}

} // namespace

CCameraProtocol::CCameraProtocol(const CameraSetup& setup) : m_setup(setup)
{
    // The bound keeps sizes within an int: 4096 * 4096 * 3 is 50331648 bytes.
    constexpr QSize kLargestPicture(4096, 4096);
    m_setup.size = setup.size.expandedTo({0, 0}).boundedTo(kLargestPicture);
}

const CCameraProtocol::Request& CCameraProtocol::NextRequest(const CameraControls& controls)
{
    enum Offset { kCounter = 0, kPayloadSize = 11, kCommand = 19, kX = 20, kY = 22, kWidth = 24, kHeight = 26 };
    constexpr int kDeepestLevel = 15;

    // Zoom 0 and 1 both give level 0. The cap of 15 keeps the shift by 2 * level at 30 or less,
    // which a 32-bit int allows.
    const int level = std::clamp(controls.zoom - 1, 0, kDeepestLevel);
    MoveWindow(controls, level);
    // 640 x 480 in colour at level 1 gives 307200 >> 2 = 76800 pixels, so 230500 bytes with the
    // header.
    m_payloadSize = (m_setup.size.width() * m_setup.size.height() >> 2 * level) * PixelBytes() + kPictureHeaderSize;

    m_request = {0, 0, 0, 5, 0, 0, m_setup.station, 100, 1, 0, 21};
    qToBigEndian(m_counter++, &m_request[kCounter]);
    qToBigEndian(m_payloadSize, &m_request[kPayloadSize]);
    m_request[kCommand] = CameraCommand(controls);
    if (controls.zoom) {
        qToBigEndian<uint16_t>(m_origin.x(), &m_request[kX]);
        qToBigEndian<uint16_t>(m_origin.y(), &m_request[kY]);
        qToBigEndian<uint16_t>(m_window.width(), &m_request[kWidth]);
        qToBigEndian<uint16_t>(m_window.height(), &m_request[kHeight]);
    } else {
        qToBigEndian(m_payloadSize, &m_request[kWidth]);
    }
    return m_request;
}

void CCameraProtocol::MoveWindow(const CameraControls& controls, int level)
{
    m_window = {m_setup.size.width() >> level, m_setup.size.height() >> level};
    // One level in or out keeps the centre: with a width of 640, going from zoom 1 to 2 moves x
    // from 0 to 160, and back again to 0. A pan step is a quarter of the window, and counts only
    // while the zoom stays the same. The 16-bit difference lets a pan register wrap: 65535 to 0 is
    // one step forward.
    const auto move = [&](int& origin, int window, int whole, int16_t panSteps) {
        if (controls.zoom > m_previous.zoom)
            origin += window / 2;
        else if (controls.zoom < m_previous.zoom)
            origin -= window / 4;
        else
            origin += window / 4 * panSteps;
        origin = std::clamp(origin, 0, whole - window);
    };
    move(m_origin.rx(), m_window.width(), m_setup.size.width(), controls.panX - m_previous.panX);
    move(m_origin.ry(), m_window.height(), m_setup.size.height(), controls.panY - m_previous.panY);
    m_previous = controls;
}

QImage CCameraProtocol::Decode(std::span<const uint8_t> answer) const
{
    // The answer must repeat the whole request, counter included, so a late answer to an earlier
    // one is dropped.
    if (answer.size() != AnswerSize() || !std::ranges::equal(answer.first(m_request.size()), m_request))
        return {};
    const uint8_t* rows = answer.data() + m_request.size() + kPictureHeaderSize;
    const QImage bottomUp(rows, m_window.width(), m_window.height(), m_window.width() * PixelBytes(),
                          m_setup.hasColor ? QImage::Format_BGR888 : QImage::Format_Grayscale8);
    // The image above only borrows the answer's bytes; the conversion copies them, so the result
    // may outlive the buffer.
    return bottomUp.convertToFormat(QImage::Format_RGB32).mirrored();
}

} // namespace kestrum
