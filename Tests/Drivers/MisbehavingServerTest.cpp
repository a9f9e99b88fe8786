#include "Support/Test.h"

#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"

#include <QElapsedTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace {

enum class Fault { None, Exception, WrongId, WrongFunction, Short, Long, Huge, Cut, Late, ByteByByte, Closed, Silent };

constexpr int kTimeoutMs = 150;

/// Answers reads of one register with 0x1234, or with the fault and the value 0x0BAD.
class CMisbehavingServer
{
public:
    explicit CMisbehavingServer(NetProtocol protocol = NetProtocol::Tcp) : m_isTcp(protocol == NetProtocol::Tcp)
    {
        m_files.push_back({socket(AF_INET, m_isTcp ? SOCK_STREAM : SOCK_DGRAM, 0), POLLIN});
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_files[0].fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(m_files[0].fd, reinterpret_cast<sockaddr*>(&address), &size);
        listen(m_files[0].fd, 16);
        m_port = ntohs(address.sin_port);
        m_thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }

    CHstyPtr<CComInfo> Port(int timeoutMs = kTimeoutMs) const
    {
        CHstyPtr<CComInfo> port = LoopbackPort(m_port);
        ModbusPara settings = port->GetModbusPara();
        settings.protocol = m_isTcp ? NetProtocol::Tcp : NetProtocol::Udp;
        settings.rcvDataTimeOut = timeoutMs;
        settings.tryAgainTimes = 1;
        port->SetModbusPara(settings);
        return port;
    }

    std::atomic<Fault> fault = Fault::None;
    std::atomic<int> writes = 0;

private:
    void Serve(const std::stop_token& stop)
    {
        while (!stop.stop_requested()) {
            poll(m_files.data(), m_files.size(), 10);
            for (const pollfd& file : std::vector(m_files)) {
                if (file.revents && m_isTcp && file.fd == m_files[0].fd) {
                    m_files.push_back({accept(file.fd, nullptr, nullptr), POLLIN});
                    const int on = 1;
                    setsockopt(m_files.back().fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                } else if (file.revents && !Answer(file.fd)) {
                    close(file.fd);
                    std::erase_if(m_files, [&](const pollfd& other) { return other.fd == file.fd; });
                }
            }
        }
        for (const pollfd& file : m_files)
            close(file.fd);
    }

    bool Answer(int file)
    {
        QByteArray request(300, 0);
        sockaddr peer{};
        socklen_t peerSize = sizeof peer;
        if (recvfrom(file, request.data(), size_t(request.size()), 0, &peer, &peerSize) < 12)
            return false;
        writes += request[7] == 16;
        const auto put = [&](const QByteArray& bytes) {
            sendto(file, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL, m_isTcp ? nullptr : &peer, peerSize);
        };
        const QByteArray head = request.left(4);
        const QByteArray good = head + Hex("0005 01 03 02 1234");
        switch (fault.load()) {
        case Fault::None: put(good); break;
        case Fault::Exception: put(head + Hex("0003 01 83 02")); break;
        case Fault::WrongId: put(char(head[0] ^ 0x40) + head.mid(1) + Hex("0005 01 03 02 0bad")); break;
        case Fault::WrongFunction: put(head + Hex("0005 01 04 02 0bad")); break;
        case Fault::Short: put(head + Hex("0004 01 03 01 0b")); break;
        case Fault::Long: put(head + Hex("0007 01 03 04 0bad 0bad")); break;
        case Fault::Huge: put(head + Hex("ffff 01 03 02 0bad")); break;
        case Fault::Cut: put(head + Hex("0005 01 03 02 0b")); break;
        case Fault::Late:
            std::this_thread::sleep_for(std::chrono::milliseconds(4 * kTimeoutMs));
            put(head + Hex("0005 01 03 02 0bad"));
            break;
        case Fault::ByteByByte:
            for (const char byte : good) {
                put(QByteArray(1, byte));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            break;
        case Fault::Closed: return false;
        case Fault::Silent: break;
        }
        return true;
    }

    const bool m_isTcp;
    uint16_t m_port;
    std::vector<pollfd> m_files;
    std::jthread m_thread;
};

const RegisterAddress kPolled = PlcWord(kHoldingRegisters, 0);

TEST(MisbehavingServer, NoFaultGivesAWrongValueAndEachIsSurvived)
{
    using enum Fault;
    for (const Fault fault : {Exception, WrongId, WrongFunction, Short, Long, Huge, Cut, Late, Closed, Silent}) {
        SCOPED_TRACE(int(fault));
        CMisbehavingServer server;
        server.fault = fault;
        CPortsRig rig(*server.Port(), {kPolled});
        EXPECT_EQ(rig.ReadFresh(kPolled), QByteArray());
        EXPECT_TRUE(rig.FailureBit());

        server.fault = None;
        EXPECT_TRUE(Eventually([&] { return !rig.Read(kPolled).isEmpty(); }));
        EXPECT_EQ(rig.Read(kPolled), Hex("3412"));
        EXPECT_TRUE(Eventually([&] { return !rig.FailureBit(); }));
    }
}

TEST(MisbehavingServer, AnAnswerMayComeByteByByteOrAsADatagram)
{
    CMisbehavingServer slow;
    slow.fault = Fault::ByteByByte;
    EXPECT_EQ(CPortsRig(*slow.Port(5000), {kPolled}).ReadFresh(kPolled), Hex("3412"));
    CMisbehavingServer udp(NetProtocol::Udp);
    EXPECT_EQ(CPortsRig(*udp.Port(5000), {kPolled}).ReadFresh(kPolled), Hex("3412"));
}

TEST(MisbehavingServer, AnExceptionCostsNoTimeOut)
{
    CMisbehavingServer server;
    server.fault = Fault::Exception;
    CPortsRig rig(*server.Port(60'000), {kPolled});
    EXPECT_TRUE(Eventually([&] { return rig.FailureBit(); }));
}

TEST(MisbehavingServer, SilenceHoldsUpNeitherReadersNorTheEnd)
{
    CMisbehavingServer server;
    server.fault = Fault::Silent;
    CPortsRig rig(*server.Port(60'000), {kPolled});
    QElapsedTimer timer;
    timer.start();
    for (int address = 0; address < 200; ++address)
        EXPECT_EQ(rig.Read(PlcWord(kHoldingRegisters, address)), QByteArray());
    rig.Ports().Stop();
    EXPECT_LT(timer.elapsed(), 5000) << "each read that waited would take 100 ms";
}

TEST(MisbehavingServer, WritesThatQueuedUpBehindAnUnansweredOneAreDropped)
{
    CMisbehavingServer server;
    server.fault = Fault::Silent;
    CPortsRig rig(*server.Port(500));
    for (int address = 0; address < 5; ++address)
        rig.Write(PlcWord(kHoldingRegisters, address), Hex("0100"));
    ASSERT_TRUE(Eventually([&] { return rig.FailureBit(); }));
    server.fault = Fault::None;
    EXPECT_EQ(rig.ReadFresh(kPolled), Hex("3412"));
    EXPECT_EQ(server.writes, 2) << "the first write and its one retry";
}

} // namespace
