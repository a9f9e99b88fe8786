/*
 * Turns timed runs into the figures that benchmarks report. Samples are reduced to a median and a
 * spread; CPairs collects work and floor times side by side and reduces their ratios in the same
 * way, and Report writes the result as counters or passes a failure on. A failure sets a flag for
 * the whole process, which AnyFailed reads.
 */
#include "Figures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <iostream>

namespace figures {

double Milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    // Sorts the function's own copy, so the caller's samples keep their order.
    std::ranges::sort(samples);
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double Spread(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::ranges::sort(samples);
    // The index rounds down: of 15 samples, the quartiles are those at 3 and 10.
    const auto quartile = [&](size_t quarter) { return samples[(samples.size() - 1) * quarter / 4]; };
    return (quartile(3) - quartile(1)) / 2;
}

void ReportSamples(benchmark::State& state, const std::string& name, std::vector<double> samples)
{
    if (samples.empty())
        return;
    state.counters[name] = Median(samples);
    state.counters[name + "_spread"] = Spread(std::move(samples));
}

void CPairs::Measure(const std::function<void()>& work, const std::function<void()>& floor, int floorRuns)
{
    Time([&] { return Milliseconds(work); }, [&] { return Milliseconds(floor); }, floorRuns);
}

void CPairs::Time(const std::function<double()>& work, const std::function<double()>& floor, int floorRuns)
{
    // The count of pairs so far decides the order: the first pair runs the work first, the second
    // the floor.
    if (m_work.size() % 2) {
        const double floorMs = floor();
        Add(work(), floorMs / floorRuns);
    } else {
        // Kept in a variable because C++ doesn't fix the order in which arguments are evaluated.
        const double workMs = work();
        Add(workMs, floor() / floorRuns);
    }
}

void CPairs::Add(double workMs, double floorMs)
{
    // Equal indices in the two vectors form a pair, so both must grow together.
    m_work.push_back(workMs);
    m_floor.push_back(floorMs);
}

void CPairs::Fail(std::string why)
{
    if (m_failure.empty())
        m_failure = std::move(why);
}

std::vector<double> CPairs::Ratios() const
{
    std::vector<double> ratios;
    // A floor of zero gives a ratio of 0 instead of a division by zero.
    for (size_t pair = 0; pair < m_work.size(); ++pair)
        ratios.push_back(m_floor[pair] > 0 ? m_work[pair] / m_floor[pair] : 0);
    std::ranges::sort(ratios);
    return ratios;
}

double CPairs::Ratio() const
{
    // The median of the ratios, not the ratio of the medians: the pairs 2/1, 3/1 and 10/5 give 2,
    // not 3.
    return Median(Ratios());
}

double CPairs::Spread() const
{
    return figures::Spread(Ratios());
}

namespace {

QString MemoryFolderTemplate()
{
    constexpr const char* kShared = "/dev/shm";
    const QFileInfo shared(kShared);
    return (shared.isDir() && shared.isWritable() ? QString(kShared) : QDir::tempPath()) + "/plavenor-bench-XXXXXX";
}

} // namespace

CTemporaryFilesInMemory::CTemporaryFilesInMemory() : m_before(qgetenv("TMPDIR")), m_folder(MemoryFolderTemplate())
{
    // The folder already exists here, made while TMPDIR still had its former value.
    qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
}

CTemporaryFilesInMemory::~CTemporaryFilesInMemory()
{
    // Runs before m_folder is destroyed, which removes the folder and its contents.
    qputenv("TMPDIR", m_before);
}

namespace {

bool g_anyFailed = false;

} // namespace

void Fail(const std::string& name, const std::string& why)
{
    std::cerr << name << " failed: " << why << std::endl;
    g_anyFailed = true;
}

bool AnyFailed()
{
    return g_anyFailed;
}

void Report(benchmark::State& state, const std::string& name, const CPairs& pairs)
{
    if (!pairs.Failure().empty())
        return Fail(name, pairs.Failure());
    state.counters[name] = pairs.Ratio();
    state.counters[name + "_spread"] = pairs.Spread();
}

} // namespace figures
