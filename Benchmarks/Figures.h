#pragma once

// What the benchmark programs share: a figure is a ratio, measured in pairs, and printed with its spread.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace figures {

/// The milliseconds that one run of the work takes.
double Milliseconds(const std::function<void()>& work);

double Median(std::vector<double> samples);
/// Half the range that holds the middle half of the samples.
double Spread(std::vector<double> samples);

/// Sets the counter `name` to the median of figures that aren't ratios, and `name` + "_spread" to half the range that
/// holds the middle half of them.
void ReportSamples(benchmark::State& state, const std::string& name, std::vector<double> samples);

/// A ratio of two pieces of work, the measured one and its floor (or a large case and a small one), timed in many
/// pairs, one right after the other, so that the machine's load weighs on both alike. Its value is the median of
/// the pairs' ratios, and its spread half the range that holds the middle half of them.
class CPairs
{
public:
    /// Times one pair. Which of the two goes first alternates from pair to pair. A floor that does what it measures
    /// `floorRuns` times, so that it takes about as long as the work, counts as one.
    void Measure(const std::function<void()>& work, const std::function<void()>& floor, int floorRuns = 1);
    /// The same for work that times itself: each gives the milliseconds of what it measures, leaving out what it
    /// needs before and after.
    void Time(const std::function<double()>& work, const std::function<double()>& floor, int floorRuns = 1);
    /// A pair timed elsewhere.
    void Add(double workMs, double floorMs);
    /// Fails the figure when the floor is found not to do what the work does, such as drawing other pixels: its
    /// pairs then mean nothing. The first reason is kept.
    void Fail(std::string why);
    const std::string& Failure() const { return m_failure; }

    double Ratio() const;
    double Spread() const;
    double WorkMs() const { return Median(m_work); }
    double FloorMs() const { return Median(m_floor); }
    int Count() const { return static_cast<int>(m_work.size()); }
    double WorkAt(int pair) const { return m_work.at(pair); }
    double FloorAt(int pair) const { return m_floor.at(pair); }
    /// The milliseconds of the work in each pair, and of its floor.
    const std::vector<double>& WorkSamples() const { return m_work; }
    const std::vector<double>& FloorSamples() const { return m_floor; }

private:
    std::vector<double> Ratios() const;

    std::vector<double> m_work;
    std::vector<double> m_floor;
    std::string m_failure;
};

/// While it lives, the temporary files and folders that the program makes, and those of the programs it starts, lie
/// in memory where the machine keeps a file system there. A sync on a disk waits for whatever the machine's other
/// programs have written before it, so that a figure whose work syncs would measure them.
class CTemporaryFilesInMemory
{
public:
    CTemporaryFilesInMemory();
    ~CTemporaryFilesInMemory();

private:
    const QByteArray m_before;
    QTemporaryDir m_folder;
};

/// Sets the counter `name` to the ratio, and `name` + "_spread" to its spread, which the programs print on one line:
/// "name value spread s", followed by "unsteady" when the spread is wider than a tenth of the value. A failed figure
/// gets no counter: Fail says why.
void Report(benchmark::State& state, const std::string& name, const CPairs& pairs);

/// Prints "name failed: why" on the error output; the program then ends failed, after the other figures.
void Fail(const std::string& name, const std::string& why);
bool AnyFailed();

} // namespace figures
