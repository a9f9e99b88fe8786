#pragma once

#include "DriverApi/ComRequest.h"
#include "DriverApi/HmiDigital.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>

namespace kestrum {

class CByteReader;
class COperateLog;
class ICommuPort;
struct Registers;

/// Names the read frames of one page.
enum class FrameListId : int {};

/// Where the planning of a page put a value.
struct FramePosition
{
    FrameListId list{};
    int frame = 0; ///< Among the page's frames of the port.
    int byteOffset = 0;
};

/// What a read of a device's register found.
enum class Reading : uint8_t {
    None,   ///< No value: the register hasn't answered yet.
    Latest, ///< The value of its latest answer.
    Kept,   ///< The last value that it gave, kept while its latest read failed.
};

/// What the core and the parts need of the ports and their devices.
///
/// The loading calls and Start come from one thread; after that any thread may call. Only Read and WithPort may
/// block. A port index that names no port is never an error: reads fail and writes are dropped.
class ICommunication
{
public:
    virtual ~ICommunication() = default;

    /// The communication section, read before the pages. The reader spans the whole image and stands at the
    /// section's table. Throws CLoadError.
    virtual void LoadSection(CByteReader& image, int portCount) = 0;

    /// The frame list that ends a page record; leaves the reader behind it. Throws CLoadError.
    virtual FrameListId LoadFrames(CByteReader& image) = 0;

    /// The registers hold their start values by now.
    virtual void Start() = 0;

    /// Sends what is still queued, ends waiting reads and stops the workers. May come twice, or without Start.
    virtual void Stop() = 0;

    /// The pages whose frames are to be polled from now on; called when they change.
    virtual void ShowPages(std::span<const FrameListId> pages) = 0;

    /// A mark in time, and whether every port has since gone through all its reads once, from first to last. A port
    /// with nothing to read, or with a simulated device, always has.
    virtual uint64_t MarkPoll() = 0;
    virtual bool HasPolledSince(uint64_t mark) = 0;

    /// Answers a read-once request if that needs no waiting: from a simulated device or from a cyclic item, which
    /// this keeps alive. None leaves the value alone.
    virtual Reading ReadKnown(int port, const tagCOM_REQUEST& request, CHmiDigital& value) = 0;

    /// Queues the read and waits up to 100 ms; None leaves the value alone.
    virtual Reading Read(int port, const tagCOM_REQUEST& request, CHmiDigital& value) = 0;

    /// Unpacks a value from what the polls left in a frame: Kept when the frame's latest poll, or that of a frame
    /// that the value runs on into, failed.
    virtual Reading ReadFrame(int port, const tagCOM_REQUEST& request, FramePosition position, CHmiDigital& value) = 0;

    /// Queues a write.
    virtual void Write(int port, const tagCOM_REQUEST& request, const CHmiDigital& value) = 0;

    /// The caller exchanges the words of the double words that it reads and writes.
    virtual bool IsDWordSwapped(int port) = 0;

    /// Lends out the connection of a network device, locked against its worker; false if there is none.
    virtual bool WithPort(int port, const std::function<void(ICommuPort&)>& use) = 0;
};

/// What the ports are given; it outlives them.
struct CommunicationSetup
{
    bool online = false;
    QString runtimeFolder; ///< Holds the Device folder and SoftWare.ini.
    Registers& registers;
    COperateLog& log;
    std::function<void(const QString&)> showError; ///< Logs, and tells the operator; any thread; doesn't block.
};

using CommunicationFactory = std::function<std::unique_ptr<ICommunication>(const CommunicationSetup&)>;

} // namespace kestrum
