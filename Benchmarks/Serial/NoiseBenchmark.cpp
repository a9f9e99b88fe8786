#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "PlcSupport/RtuPeer.h"

#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kNoiseBaudRate = 19200;
constexpr std::array kNoiseAddresses{0, 100, 200};
/// One byte in so many is spoiled, either way.
constexpr int kNoiseOneIn = 100;
constexpr auto kNoiseWarmUp = std::chrono::seconds(2);

struct NoisyLine
{
    double requestsPerSecond = 0;
    int wrongValues = 0;
    bool failureBitOn = false;
};

/// The requests a second that the station hears while three of its registers are polled on a paced line on which
/// one byte in `oneIn` is spoiled, none for 0; and what the panel made of it.
NoisyLine Poll(int oneIn, std::chrono::seconds duration)
{
    auto random = std::make_shared<std::mt19937>(20261229);
    CRtuPeer::Options options{.pacedBaudRate = kNoiseBaudRate};
    if (oneIn > 0) {
        options.noise = [random, oneIn](uint8_t byte) {
            if (std::uniform_int_distribution(1, oneIn)(*random) != 1)
                return byte;
            return uint8_t(byte ^ std::uniform_int_distribution(1, 255)(*random));
        };
    }
    const CRtuPeer peer(options);
    QTemporaryDir folder;
    MakeRuntimeFolder(folder.path(), peer.PortFile());
    std::vector<RegisterAddress> reads;
    for (const int address : kNoiseAddresses)
        reads.push_back(PlcWord(kHoldingRegisters, address));
    const CHstyPtr<CComInfo> port = RtuPort();
    SerialPara settings = port->GetSerialPara();
    settings.baudRate = kNoiseBaudRate;
    settings.retry = 3;
    port->SetSerialPara(settings);
    CPortsRig rig(*port, reads, {.runtimeFolder = folder.path()});

    NoisyLine line;
    const auto from = CRtuPeer::Clock::now() + kNoiseWarmUp;
    const auto to = from + duration;
    while (CRtuPeer::Clock::now() < to) {
        for (size_t index = 0; index < reads.size(); ++index) {
            const QByteArray shown = rig.Read(reads[index]);
            const uint16_t value = CRtuPeer::ValueAt(kNoiseAddresses[index]);
            line.wrongValues += !shown.isEmpty() && shown != QByteArray().append(char(value)).append(char(value >> 8));
        }
        line.failureBitOn = line.failureBitOn || rig.FailureBit();
        QThread::msleep(5);
    }
    const auto heard = std::ranges::count_if(
        peer.Requests(), [&](const CRtuPeer::Request& request) { return request.heard >= from && request.heard < to; });
    line.requestsPerSecond = double(heard) / double(duration.count());
    return line;
}

/// The requests a second of a line on which one byte in 100 is spoiled, beside those of a clean line. Almost all of
/// the difference is what a request that the station never heard costs.
void SerialNoise(benchmark::State& state)
{
    for (auto _ : state) {
        const NoisyLine clean = Poll(0, std::chrono::seconds(5));
        const NoisyLine noisy = Poll(kNoiseOneIn, std::chrono::seconds(40));
        if (noisy.wrongValues > 0 || clean.wrongValues > 0)
            return state.SkipWithError("a register showed another's value");
        if (noisy.failureBitOn)
            return state.SkipWithError("PSB15 came on");
        state.counters["serial_noise_requests_per_s"] = noisy.requestsPerSecond;
        state.counters["serial_clean_requests_per_s"] = clean.requestsPerSecond;
    }
}

BENCHMARK(SerialNoise)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
