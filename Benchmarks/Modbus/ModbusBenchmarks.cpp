#include "HmiExecute/comm/DeviceBase.h"
#include "Platform/Paths.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/project/PageNumbers.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include "Figures.h"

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
    figures::ReportSamples(state, "modbus_vs_libmodbus", ratios);
}

/// What the Data screen of a new user's plant reads of its PLC (the tests build that with the editor's tools): on the
/// screen coil 0, 4x0 to 4x1, and a grid's word 4x10 and its five records of two words from 4x10, whose addresses
/// follow the rows shown; on the common screen, where the samplers and the history of events run, coils 0 and 1 and
/// 4x0 to 4x1.
struct PlantPage
{
    std::vector<RegisterAddress> screen{PlcBit(kCoils, 0), PlcWord(kHoldingRegisters, 0, DataType::DWord)};
    std::vector<RegisterAddress> common{PlcBit(kCoils, 0), PlcBit(kCoils, 1),
                                        PlcWord(kHoldingRegisters, 0, DataType::DWord)};
    std::vector<RegisterAddress> grid{PlcWord(kHoldingRegisters, 10)};

    PlantPage()
    {
        for (int record = 0; record < 5; ++record)
            grid.push_back(PlcBlock(kHoldingRegisters, 10 + 2 * record, 2));
    }

    QByteArray Compile(const CModbusServer& plc) const
    {
        CTestProject project;
        project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(plc.Port()));
        int row = 0;
        const auto show = [&](CHstyPic& page, RegisterAddress address, bool followsRows = false) {
            address.linkIndex = kFirstNetLink;
            auto read = project.Make<CUnitActVarRead>();
            read->SetRegister(address);
            if (followsRows) {
                // The first row shown, PSW300, plus the record's place.
                auto place = project.Make<CUnitActOpteGeneral>();
                place->operation = ArithmeticOperator::Plus;
                place->AttachContained(place->operand.link, project.Psw(300));
                place->rightOperand.value = address.address;
                read->AttachContained(read->address.link, std::move(place));
            }
            AddNumber(project, page, Rect::FromSize(10, 10 + 20 * row++, 50, 15), std::move(read));
        };
        for (const RegisterAddress& address : screen)
            show(project.Screen(1), address);
        for (const RegisterAddress& address : grid)
            show(project.Screen(1), address, true);
        for (const RegisterAddress& address : common)
            show(project.Screen(kCommonScreenNumber), address);
        return project.Compile(RunMode::Online);
    }

    /// As few as the catalogue's limits allow: the frames of all its registers, planned as the page's own.
    int FewestRequests() const
    {
        CComList ports(nullptr);
        ports.SetPort(kPlcLink, *LoopbackPort(0));
        CDownContext context(DownKind::OnlineSimulation);
        CFrameList& frames = context.CreateFrameList(ports);
        for (const auto* reads : {&screen, &common, &grid}) {
            for (const RegisterAddress& address : *reads)
                frames.AddPart(address);
        }
        frames.PlanFrames(context);
        return int(frames.GetFrameTree(kPlcLink)->size());
    }
};

/// The requests of a round of the runtime's polls of that page, as the PLC saw them in two seconds.
void ModbusRequestsPerCycle(benchmark::State& state)
{
    const PlantPage page;
    CModbusServer plc;
    double perRound = 0;
    for (auto _ : state) {
        kestrum::CKestrumProcess program(page.Compile(plc));
        program.start();
        QTest::qSleep(1000);
        plc.StartLog();
        QTest::qSleep(2000);
        const std::map<CModbusServer::Request, int> round = RequestsOfARound(plc.Log());
        if (round.empty())
            return state.SkipWithError("the PLC was asked nothing");
        perRound = 0;
        for (const auto& [request, times] : round)
            perRound += times;
    }
    state.counters["requests_per_cycle"] = perRound;
    state.counters["requests_per_cycle_fewest"] = page.FewestRequests();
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
    figures::ReportSamples(state, "poll_with_dead_peer", ratios);
}

BENCHMARK(ModbusReadRate)->Iterations(101);
BENCHMARK(ModbusRequestsPerCycle)->Iterations(1);
BENCHMARK(PollWithDeadPeer)->Iterations(3);

} // namespace
