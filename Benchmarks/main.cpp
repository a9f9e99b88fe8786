#include "Support/PrivateApplication.h"

#include "Aims.h"
#include "Figures.h"

#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <string_view>

namespace {

/// Prints each counter of each benchmark as a "name value" line, with the spread of the figures that have one and the
/// aim of each: "aim 1.3" for at most that, "aim at least 0.9", or "aim none"; "missed" follows a missed aim.
class CFigureReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::cerr << run.benchmark_name() << " failed: " << run.error_message << std::endl;
                m_failed = true;
                continue;
            }
            for (const auto& [name, counter] : run.counters) {
                if (name.ends_with(kSpread))
                    continue;
                std::cout << name << ' ' << std::fixed << std::setprecision(2) << counter.value;
                if (const auto spread = run.counters.find(name + kSpread); spread != run.counters.end()) {
                    std::cout << " spread " << spread->second.value;
                    if (spread->second.value > counter.value / 10)
                        std::cout << " unsteady";
                }
                PrintAim(name, counter.value);
                std::cout << std::endl;
            }
        }
    }

    bool Failed() const { return m_failed; }

private:
    /// A figure that the table doesn't name fails: the table of speed would leave it out.
    void PrintAim(const std::string& name, double value)
    {
        const std::optional<figures::Aim> aim = figures::AimOf(name);
        if (!aim) {
            std::cerr << name << " has no aim in the benchmarks' table" << std::endl;
            m_failed = true;
            return;
        }
        std::cout << std::defaultfloat << std::setprecision(6) << " aim ";
        if (aim->kind == figures::Aim::Kind::None)
            std::cout << "none";
        else
            std::cout << (aim->kind == figures::Aim::Kind::AtLeast ? "at least " : "") << aim->bound;
        if (aim->MissedBy(value))
            std::cout << " missed";
    }

    static constexpr const char* kSpread = "_spread";

    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    // What ./bench checks a whole run against: a line for each figure of the table.
    if (argc == 2 && std::string_view(argv[1]) == "--aimed_figures") {
        for (const std::string_view figure : figures::AimedFigures())
            std::cout << figure << '\n';
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const CPrivateApplication application(argc, argv);
    CFigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.Failed() || figures::AnyFailed() ? 1 : 0;
}
