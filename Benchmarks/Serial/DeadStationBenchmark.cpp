#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "PlcSupport/RtuPeer.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBaudRate = 19200;
constexpr std::array kAddresses{0, 100, 200};
constexpr int kRounds = 4;

/// Station 1's requests a second, with three reads of each of stations 1-3 polled on a paced line on which only
/// the stations given answer. It counts whole rounds, from one read of station 1's first register to another.
double StationOneRate(const std::set<int>& answering)
{
    const CRtuPeer peer({.stations = answering, .pacedBaudRate = kBaudRate});
    QTemporaryDir folder;
    MakeRuntimeFolder(folder.path(), peer.PortFile());
    std::vector<RegisterAddress> reads;
    for (int station = 1; station <= 3; ++station) {
        for (const int address : kAddresses) {
            RegisterAddress read = PlcWord(kHoldingRegisters, address);
            read.station = station;
            reads.push_back(read);
        }
    }
    const CHstyPtr<CComInfo> port = RtuPort();
    SerialPara settings = port->GetSerialPara();
    settings.baudRate = kBaudRate;
    settings.retry = 3;
    port->SetSerialPara(settings);
    const CPortsRig rig(*port, reads, {.runtimeFolder = folder.path()});

    const auto firstRegister = [](const CRtuPeer::Request& request) {
        return request.station == 1 && request.address == kAddresses[0];
    };
    // The first round goes out before all the frames are known; rounds after it are alike.
    const auto roundsHeard = [&] { return std::ranges::count_if(peer.Requests(), firstRegister); };
    const bool heard = QTest::qWaitFor([&] { return roundsHeard() >= kRounds + 2; }, 60'000);
    std::vector<CRtuPeer::Request> requests = peer.Requests();
    if (!heard)
        return 0;
    std::vector<CRtuPeer::Clock::time_point> starts;
    for (const CRtuPeer::Request& request : requests) {
        if (firstRegister(request))
            starts.push_back(request.heard);
    }
    const auto from = starts[starts.size() - 1 - kRounds];
    const auto to = starts.back();
    const auto count = std::ranges::count_if(requests, [&](const CRtuPeer::Request& request) {
        return request.station == 1 && request.heard >= from && request.heard < to;
    });
    return double(count) / std::chrono::duration<double>(to - from).count();
}

/// Station 1's rate while station 3 never answers, over its rate while all three do.
void SerialDeadStation(benchmark::State& state)
{
    for (auto _ : state) {
        const double alive = StationOneRate({1, 2, 3});
        const double beside = StationOneRate({1, 2});
        if (alive <= 0 || beside <= 0)
            return state.SkipWithError("the stations weren't polled");
        state.counters["serial_dead_station_ratio"] = beside / alive;
        state.counters["serial_station_1_requests_per_s"] = alive;
        state.counters["serial_station_1_requests_per_s_beside_dead"] = beside;
    }
}

BENCHMARK(SerialDeadStation)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
