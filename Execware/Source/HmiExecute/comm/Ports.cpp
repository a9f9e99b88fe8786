/*
 * Routes reads and writes to the project's ports by index. A port with a link gets a simulated
 * device when offline, or a driver in Start when online, if its device can be opened; a port with
 * neither gives no reading and drops writes. The ports must be loaded before Start, and the frames
 * before ShowPages, which hands the drivers pointers to them. The drivers share one poll mark and
 * the count behind the failure bit.
 */
#include "HmiExecute/comm/Ports.h"

#include "HmiExecute/comm/ComDriver.h"
#include "HmiExecute/comm/Frame.h"
#include "HmiExecute/comm/SimulatedDevice.h"
#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/Register.h"

#include <QCoreApplication>

namespace kestrum {
namespace {

constexpr int kCommFailedBit = 15;
/// The PFW words with the flags of serial ports 0 and 1.
constexpr std::array kSerialFlagWords{26, 36};
constexpr uint16_t kExchangeWordFlag = 2;
constexpr std::chrono::milliseconds kTimeForLastWrites{500};

class CPorts final : public ICommunication
{
    Q_DECLARE_TR_FUNCTIONS(CPorts)

public:
    explicit CPorts(const CommunicationSetup& setup) : m_setup(setup) {}

    ~CPorts() override
    {
        // The terminal functions end the rule sets of all the devices of a driver, so the ports
        // must have stopped first.
        Stop();
        // Devices may share a terminal function; the set has it called once. The null of a driver
        // without one is taken out below.
        std::set<TerminalCommFunction*> terminals;
        ForEachDriver([&](CComDriver& driver) { terminals.insert(driver.Device().GetTerminal()); });
        terminals.erase(nullptr);
        for (TerminalCommFunction* terminal : terminals)
            terminal();
    }

    void LoadSection(CByteReader& image, int portCount) override
    {
        for (int index = 0; index < portCount; ++index) {
            Port& port = m_ports.emplace_back(Port{CComSpecInfo::Load(image)});
            if (!m_setup.online && port.settings.kind != LinkKind::None)
                port.simulated = std::make_unique<CSimulatedDevice>(port.settings.elementBits);
        }
    }

    FrameListId LoadFrames(CByteReader& image) override
    {
        PageFrames& page = m_pages.emplace_back();
        for (int count = image.U16(); count > 0; --count) {
            // A deque leaves its elements in place as it grows at the end. The pointers that
            // ContinueWith keeps rely on that; a vector would move the frames.
            std::deque<CFrame>& frames = page[image.U8()];
            const CFrame& frame = frames.emplace_back(image);
            // Only neighbours on the same port are linked: of records for ports 0, 1 and 0, the
            // third may continue the first.
            if (frames.size() > 1)
                frames[frames.size() - 2].ContinueWith(frame);
        }
        return FrameListId(m_pages.size() - 1);
    }

    void Start() override
    {
        for (Port& port : m_ports) {
            if (m_setup.online && port.settings.kind != LinkKind::None)
                StartDriver(port);
        }
    }

    void Stop() override
    {
        // All the drivers are told to stop before the first is waited for, and they share one
        // deadline: four ports get 500 ms together, not 500 ms each.
        ForEachDriver([](CComDriver& driver) { driver.BeginStop(); });
        const auto deadline = std::chrono::steady_clock::now() + kTimeForLastWrites;
        ForEachDriver([&](CComDriver& driver) { driver.FinishStop(deadline); });
    }

    void ShowPages(std::span<const FrameListId> pages) override
    {
        for (int index = 0; index < std::ssize(m_ports); ++index) {
            CComDriver* driver = DriverOf(index);
            if (!driver)
                continue;
            std::vector<CFrame*> shown;
            for (const FrameListId page : pages) {
                if (std::deque<CFrame>* frames = FramesOf(page, index))
                    std::ranges::transform(*frames, std::back_inserter(shown), [](CFrame& frame) { return &frame; });
            }
            // The driver is called even when the list is empty, as when none of the pages has
            // frames for its port.
            driver->ShowFrames(std::move(shown));
        }
    }

    uint64_t MarkPoll() override
    {
        // Marks start at 1, and the atomic increment gives each call its own, whatever thread it
        // comes from.
        const uint64_t mark = ++m_mark;
        ForEachDriver([mark](CComDriver& driver) { driver.MarkPoll(mark); });
        return mark;
    }

    bool HasPolledSince(uint64_t mark) override
    {
        // A port without a driver counts as polled, or a caller that waits for the mark would
        // never get true.
        return std::ranges::all_of(m_ports,
                                   [mark](Port& port) { return !port.driver || port.driver->HasPolledSince(mark); });
    }

    Reading ReadKnown(int port, const tagCOM_REQUEST& request, CHmiDigital& value) override
    {
        if (CComDriver* driver = DriverOf(port))
            return driver->ReadKnown(request, value);
        return ReadSimulated(port, request, value);
    }

    Reading Read(int port, const tagCOM_REQUEST& request, CHmiDigital& value) override
    {
        if (CComDriver* driver = DriverOf(port))
            return driver->Read(request, value);
        return ReadSimulated(port, request, value);
    }

    Reading ReadFrame(int port, const tagCOM_REQUEST& request, FramePosition position, CHmiDigital& value) override
    {
        CComDriver* driver = DriverOf(port);
        // The simulated device knows no frames, so it answers by the request alone and the
        // position isn't checked.
        if (!driver)
            return ReadSimulated(port, request, value);
        const std::deque<CFrame>* frames = FramesOf(position.list, port);
        // The number counts the frames of this port only: of records for ports 0, 1 and 0, the
        // third is frame 1 of port 0.
        const auto number = static_cast<size_t>(position.frame);
        if (!frames || number >= frames->size())
            return Reading::None;
        return driver->ReadFrame(request, (*frames)[number], position.byteOffset, value);
    }

    void Write(int port, const tagCOM_REQUEST& request, const CHmiDigital& value) override
    {
        if (CComDriver* driver = DriverOf(port))
            driver->Write(request, value);
        else if (CSimulatedDevice* device = SimulatedOf(port))
            device->Write(request, value);
    }

    bool IsDWordSwapped(int index) override
    {
        const Port* port = Find(index);
        if (!port)
            return false;
        const auto serialIndex = static_cast<size_t>(port->settings.serial.portIndex);
        // For serial ports 0 and 1 the flag in PFW is read at each call, so a change at run time
        // takes effect: a word of 6 has it set, as 6 & 2 is 2. Other ports go by the project's
        // setting. A negative index becomes huge in the cast and fails the range test.
        if (port->settings.kind == LinkKind::Serial && serialIndex < kSerialFlagWords.size())
            return (m_setup.registers.pfw.GetWord(kSerialFlagWords[serialIndex]) & kExchangeWordFlag) != 0;
        return port->settings.swapsWords;
    }

    bool WithPort(int port, const std::function<void(ICommuPort&)>& use) override
    {
        CComDriver* driver = DriverOf(port);
        return driver && driver->Device().WithPort(use);
    }

private:
    struct Port
    {
        CComSpecInfo settings;
        std::unique_ptr<CSimulatedDevice> simulated;
        std::unique_ptr<CComDriver> driver;
    };

    /// By port index.
    using PageFrames = std::map<int, std::deque<CFrame>>;

    void StartDriver(Port& port)
    {
        const CComSpecInfo& settings = port.settings;
        // This text stands for the links that are never tried; for the others, Open puts its own
        // reason in its place.
        QString fault = tr("%1 is reached through a P2P link or a host panel, which the runtime can't use.")
                            .arg(settings.deviceName);
        std::unique_ptr<CDeviceBase> device;
        if (settings.kind != LinkKind::PeerToPeer && !settings.serial.isSlavePanel)
            device = CDeviceBase::Open(settings, m_setup.runtimeFolder, m_setup.registers.psw, fault);
        if (!device) {
            // Nothing takes this failure back, so the failure bit stays set from here on. The
            // port's driver stays null, and its reads give no value.
            CountFailure(true);
            m_setup.showError(fault);
            return;
        }
        port.driver =
            std::make_unique<CComDriver>(std::move(device), m_setup.log, [this](bool fails) { CountFailure(fails); });
    }

    /// The failure bit stays set while any port fails.
    void CountFailure(bool begins)
    {
        // With two ports failing, the first to recover brings the count to 1 and the bit stays;
        // the second clears it. Each port must therefore report a beginning and an end in turn.
        // The bit is set under the lock too, so that a slower thread can't overwrite it with an
        // older state.
        const std::scoped_lock lock(m_failureMutex);
        m_failingPorts += begins ? 1 : -1;
        m_setup.registers.psb.SetBit(kCommFailedBit, m_failingPorts > 0);
    }

    Port* Find(int index)
    {
        return index >= 0 && index < std::ssize(m_ports) ? &m_ports[static_cast<size_t>(index)] : nullptr;
    }
    CComDriver* DriverOf(int index) { return Find(index) ? Find(index)->driver.get() : nullptr; }
    CSimulatedDevice* SimulatedOf(int index) { return Find(index) ? Find(index)->simulated.get() : nullptr; }

    Reading ReadSimulated(int port, const tagCOM_REQUEST& request, CHmiDigital& value)
    {
        const CSimulatedDevice* device = SimulatedOf(port);
        return device && device->Read(request, value) ? Reading::Latest : Reading::None;
    }

    std::deque<CFrame>* FramesOf(FrameListId list, int port)
    {
        // A negative id becomes huge in the cast and is refused here as well.
        if (static_cast<size_t>(list) >= m_pages.size())
            return nullptr;
        PageFrames& page = m_pages[static_cast<size_t>(list)];
        const auto found = page.find(port);
        return found == page.end() ? nullptr : &found->second;
    }

    void ForEachDriver(const std::function<void(CComDriver&)>& visit)
    {
        for (Port& port : m_ports) {
            if (port.driver)
                visit(*port.driver);
        }
    }

    const CommunicationSetup m_setup;
    // A list's id is its index here, so lists are only ever appended.
    std::deque<PageFrames> m_pages;
    std::mutex m_failureMutex;
    int m_failingPorts = 0;
    std::atomic<uint64_t> m_mark = 0;
    // Declared last and so destroyed first: the drivers were given pointers into m_pages and a
    // callback that uses m_failureMutex, and both must outlive them.
    std::vector<Port> m_ports;
};

} // namespace

std::unique_ptr<ICommunication> CreateCommunication(const CommunicationSetup& setup)
{
    return std::make_unique<CPorts>(setup);
}

} // namespace kestrum
