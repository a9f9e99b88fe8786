#include "HmiExecute/comm/DeviceBase.h"
#include "Platform/Paths.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>

#include <benchmark/benchmark.h>
#include <modbus.h>

namespace {

constexpr int kRegistersPerRead = 100;

/// The seconds that a batch of reads takes, or nothing when one fails.
std::optional<double> TimeReads(const std::function<bool()>& read)
{
    const auto start = std::chrono::steady_clock::now();
    for (int count = 0; count < 200; ++count) {
        if (!read())
            return std::nullopt;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Our reads go through the device, its driver and its port, as the worker's do, but without the pause between rounds.
void ModbusReadRate(benchmark::State& state)
{
    const CModbusServer server;
    const std::unique_ptr<modbus_t, void (*)(modbus_t*)> client(modbus_new_tcp("127.0.0.1", server.Port()),
                                                                [](modbus_t* context) {
                                                                    modbus_close(context);
                                                                    modbus_free(context);
                                                                });
    const kestrum::CComSpecInfo settings{
        .kind = kestrum::LinkKind::Network,
        .deviceName = "modbus_tcp",
        .net = {.address = MakeIpAddress(127, 0, 0, 1), .port = server.Port(), .timeout = std::chrono::seconds(2)}};
    kestrum::Registers registers;
    QString fault;
    const auto device = kestrum::CDeviceBase::Open(settings, ProgramPath("Runtime"), registers.psw, fault);
    if (!device || modbus_connect(client.get()) != 0)
        return state.SkipWithError("no connection");

    const kestrum::tagCOM_REQUEST request{.kind = kestrum::RequestKind::CyclicRead,
                                          .station = 1,
                                          .objectType = kHoldingRegisters,
                                          .count = kRegistersPerRead,
                                          .byteLength = 2 * kRegistersPerRead};
    kestrum::CHmiDigital result;
    std::array<uint16_t, kRegistersPerRead> words;
    // The two take turns and the median counts, so that other load on the machine hits both alike.
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto ours = TimeReads([&] { return device->Execute(request, {}, result) == kestrum::Outcome::Done; });
        const auto theirs =
            TimeReads([&] { return modbus_read_registers(client.get(), 0, kRegistersPerRead, words.data()) > 0; });
        if (!ours || !theirs)
            return state.SkipWithError("a read failed");
        ratios.push_back(*theirs / *ours);
    }
    std::ranges::sort(ratios);
    state.counters["modbus_vs_libmodbus"] = ratios[ratios.size() / 2];
}

/// Counted at the server: all requests, over those for the first register.
void ModbusRequestsPerCycle(benchmark::State& state)
{
    std::vector<RegisterAddress> reads;
    for (int address = 0; address < 500; ++address)
        reads.push_back(PlcWord(kHoldingRegisters, address));
    CModbusServer server;
    for (auto _ : state) {
        CPortsRig rig(*LoopbackPort(server.Port()), reads);
        for (int round = 0; round < 10; ++round)
            rig.WaitForPoll();
    }
    state.counters["requests_per_cycle"] = double(server.RequestCount()) / server.RequestCountAt(0);
}

/// Compiled for the real runtime: a screen that shows a register of each PLC, each on a network port of its own.
QByteArray PlcsProject(const std::vector<const CMisbehavingServer*>& plcs)
{
    CTestProject project;
    for (int index = 0; index < std::ssize(plcs); ++index) {
        const int link = kFirstNetLink + index;
        project.GetComList().SetPort(link, *plcs[size_t(index)]->PanelPort(1000));
        auto read = project.Make<CUnitActVarRead>();
        RegisterAddress address = PlcWord(kHoldingRegisters, 0);
        address.linkIndex = link;
        read->SetRegister(address);
        AddNumber(project, project.Screen(), Rect::FromSize(10, 10 + 20 * index, 50, 15), std::move(read));
    }
    return project.Compile(RunMode::Online);
}

/// Requests per second that a PLC gets from the runtime, once it has settled.
double PollRate(const QByteArray& runData, const CMisbehavingServer& plc)
{
    kestrum::CKestrumProcess program(runData);
    program.start();
    QTest::qSleep(1000);
    const auto from = std::chrono::steady_clock::now();
    QTest::qSleep(3000);
    return plc.RequestsBetween(from, from + std::chrono::seconds(3)) / 3.0;
}

/// A PLC's poll rate while another on the panel accepts and never answers, over its rate alone.
void PollWithDeadPeer(benchmark::State& state)
{
    CMisbehavingServer live;
    CMisbehavingServer dead;
    dead.fault = Fault::Silent;
    const QByteArray alone = PlcsProject({&live});
    const QByteArray beside = PlcsProject({&live, &dead});
    std::vector<double> ratios;
    for (auto _ : state)
        ratios.push_back(PollRate(beside, live) / PollRate(alone, live));
    std::ranges::sort(ratios);
    state.counters["poll_with_dead_peer"] = ratios[ratios.size() / 2];
}

BENCHMARK(ModbusReadRate)->Iterations(101);
BENCHMARK(ModbusRequestsPerCycle)->Iterations(1);
BENCHMARK(PollWithDeadPeer)->Iterations(3);

} // namespace
