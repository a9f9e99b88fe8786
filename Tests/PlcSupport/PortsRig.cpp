/*
 * Runs the panel's communication inside a test, from a port and a list of fixed reads. The rig's
 * constructor plans frames for the reads, writes them and the port into an image in memory, and
 * has the runtime load that image, so writer and loader are tested together. After that, Read and
 * Write go through the running ports, and ReadFresh and WaitForPoll hold the test until a later
 * poll has finished. The free functions build the ports and addresses that tests pass in.
 */
#include "PlcSupport/PortsRig.h"

#include "Dll/PlavExLib/TArchive.h"
#include "HmiExecute/comm/Frame.h"
#include "HmiExecute/comm/Ports.h"
#include "HmiExecute/core/ByteReader.h"
#include "Platform/Paths.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"
#include "Support/Test.h"

#include <QDeadlineTimer>

#include <thread>

namespace {

kestrum::tagCOM_REQUEST RequestFor(kestrum::RequestKind kind, const RegisterAddress& address)
{
    // The address has its type as a single bit, the request as a number counted from 1: 0x4 has
    // two zeros below its bit and becomes 3.
    const auto type = kestrum::DataType(1 + std::countr_zero(unsigned(address.dataType)));
    return {kind, address.station, address.objectType, type, address.address, address.subAddress, address.count};
}

} // namespace

CHstyPtr<CComInfo> LoopbackPort(uint16_t port, const QString& device)
{
    CHstyPtr<CComInfo> info = CreateComInfo(LinkKind::Network, nullptr);
    info->SetDeviceFile(device, true);
    // Changes a copy of the settings and puts it back, so that everything but the IP address and
    // port keeps its default.
    ModbusPara settings = info->GetModbusPara();
    settings.ip = MakeIpAddress(127, 0, 0, 1);
    settings.port = port;
    info->SetModbusPara(settings);
    return info;
}

CHstyPtr<CComInfo> RtuPort()
{
    CHstyPtr<CComInfo> info = CreateComInfo(LinkKind::Serial, nullptr);
    info->SetPortIndex(kPlcLink);
    info->SetDeviceFile("modbus_rtu", true);
    SerialPara settings = info->GetSerialPara();
    settings.parity = Parity::None; // A pseudo terminal has none.
    info->SetSerialPara(settings);
    return info;
}

RegisterAddress PlcBit(uint8_t objectType, int address)
{
    return {.station = 1, .objectType = objectType, .address = address};
}

// The address is that of the whole register; the bit's number within it goes into subAddress.
RegisterAddress PlcRegisterBit(uint8_t objectType, int address, int bit)
{
    return {.station = 1, .objectType = objectType, .addressMode = 2, .address = address, .subAddress = bit};
}

RegisterAddress PlcWord(uint8_t objectType, int address, DataType type)
{
    return {.station = 1, .kind = ObjectKind::Register, .objectType = objectType, .dataType = type, .address = address};
}

RegisterAddress PlcBlock(uint8_t objectType, int address, int count)
{
    // Starts from a word of type Regs, then turns it into a block of `count` registers.
    RegisterAddress block = PlcWord(objectType, address, DataType::Regs);
    block.kind = ObjectKind::Block;
    block.count = count;
    return block;
}

// Tries the condition about every millisecond for up to 10 seconds, on the caller's thread. It may
// run many times, so whatever else it does must bear repeating.
bool Eventually(const std::function<bool()>& condition)
{
    for (const QDeadlineTimer deadline(10'000); !deadline.hasExpired();) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

CPortsRig::CPortsRig(const CComInfo& port, const std::vector<RegisterAddress>& fixedReads, const Options& options)
{
    CComList list(nullptr);
    list.SetPort(kPlcLink, port);
    CDownContext context(options.online ? DownKind::OnlineSimulation : DownKind::OfflineSimulation);
    CFrameList& frames = context.CreateFrameList(list);
    for (const RegisterAddress& read : fixedReads)
        frames.AddPart(read);
    frames.PlanFrames(context);
    CTArchive image;
    frames.Write(image);
    // The frames lie at the start of the image and the ports after them; this is where the ports'
    // part begins, needed again for loading.
    const qsizetype section = image.Position();
    list.WriteDownload(image, context);
    context.WritePortsWithOffsets(image);

    registers.psb.Allocate(256);
    registers.psw.Allocate(1024);
    registers.pfw.Allocate(256);
    const QString folder = options.runtimeFolder.isEmpty() ? ProgramPath("Runtime") : options.runtimeFolder;
    // The error callback holds a pointer to this rig, so the rig must stay where it is while the
    // ports can call it.
    m_ports = kestrum::CreateCommunication(
        {options.online, folder, registers, m_log, [this](const QString& text) { errors.append(text); }});
    kestrum::CByteReader reader(image.View());
    // Two readers on one image: the ports are read from the noted position, the frames from the
    // start.
    kestrum::CByteReader table = reader.At(size_t(section));
    m_ports->LoadSection(table, context.GetPortCount());
    const kestrum::FrameListId page = m_ports->LoadFrames(reader);
    for (const RegisterAddress& read : fixedReads) {
        const std::optional<uint32_t> position = frames.FindPosition(read);
        // Only an online plan gives the reads a place in a frame. Offline, m_planned stays empty
        // and Read takes its other route.
        EXPECT_EQ(position.has_value(), options.online);
        // The position packs two numbers of 16 bits, the low half first: 0x00020005 gives 5 and 2.
        if (position)
            m_planned.push_back({read, {page, int(*position & 0xFFFF), int(*position >> 16)}});
    }
    m_ports->Start();
    m_ports->ShowPages({&page, 1});
}

// An address among the fixed reads comes from its frame. For another one, a value that the ports
// already know is tried first, and a read of its own follows if there is none. The outcome stays
// in lastReading for the test to check.
QByteArray CPortsRig::Read(const RegisterAddress& address)
{
    const kestrum::tagCOM_REQUEST request = RequestFor(kestrum::RequestKind::ReadOnce, address);
    const auto planned = std::ranges::find_if(m_planned, [&](const auto& entry) { return entry.first == address; });
    kestrum::CHmiDigital value;
    if (planned != m_planned.end())
        lastReading = m_ports->ReadFrame(kPlcLink, request, planned->second, value);
    else if (lastReading = m_ports->ReadKnown(kPlcLink, request, value); lastReading == kestrum::Reading::None)
        lastReading = m_ports->Read(kPlcLink, request, value);
    return value.GetText().toByteArray();
}

QByteArray CPortsRig::ReadFresh(const RegisterAddress& address)
{
    // Makes the address known to the ports before the mark is set, so that the poll waited for can
    // include it.
    Read(address);
    const uint64_t mark = m_ports->MarkPoll();
    // Asking keeps a register without a frame in the round.
    EXPECT_TRUE(Eventually([&] { return Read(address), m_ports->HasPolledSince(mark); }));
    return Read(address);
}

void CPortsRig::Write(const RegisterAddress& address, const QByteArray& bytes)
{
    const kestrum::tagCOM_REQUEST request = RequestFor(kestrum::RequestKind::Write, address);
    kestrum::CHmiDigital value;
    // The bytes are read as the type that RequestFor worked out, so their number and layout must
    // suit the address's type.
    kestrum::SetRegisterValue(value, request.dataType,
                              {reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())});
    m_ports->Write(kPlcLink, request, value);
}

void CPortsRig::WaitForPoll()
{
    // The mark comes first, so that a poll finished before this call doesn't count.
    const uint64_t mark = m_ports->MarkPoll();
    EXPECT_TRUE(Eventually([&] { return m_ports->HasPolledSince(mark); }));
}
