#include "Damage/Trials.h"

#include "Support/Test.h"

#include <QStringList>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr size_t kLargestAllocation = size_t{300} << 20;
constexpr long kLargestGrowthKb = 1 << 20;
#ifdef __SANITIZE_ADDRESS__
constexpr int kLongestTrialSeconds = 30;
#else
constexpr int kLongestTrialSeconds = 10;
#endif

/// Made before each trial, since a signal handler can't format.
char seedLine[80];
std::atomic<bool> inTrial = false;

void WriteError(std::string_view text)
{
    std::ignore = write(STDERR_FILENO, text.data(), text.size());
}

[[noreturn]] void EndWithSeed(const char* reason)
{
    inTrial = false;
    WriteError(reason);
    WriteError(seedLine);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_print_stack_trace();
#endif
    _exit(EXIT_FAILURE);
}

void CheckAllocation(size_t size)
{
    if (size > kLargestAllocation && inTrial)
        EndWithSeed("Huge allocation");
}

/// In processor time, so that a busy machine is no hang; a trial that only waits gets five times as long.
void SetTimeLimit(int seconds)
{
    const itimerval limit{{}, {seconds, 0}};
    setitimer(ITIMER_PROF, &limit, nullptr);
    alarm(5 * seconds);
}

long PeakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Qt allocates with malloc, and shrugs off some failures, so it is there that sizes are watched.
extern "C" {
#ifdef __SANITIZE_ADDRESS__
void __sanitizer_malloc_hook(const volatile void*, size_t size)
{
    CheckAllocation(size);
}
#elif !defined(__SANITIZE_THREAD__)
void* __libc_malloc(size_t size);
void* __libc_realloc(void* memory, size_t size);

void* malloc(size_t size) noexcept
{
    CheckAllocation(size);
    return __libc_malloc(size);
}

void* realloc(void* memory, size_t size) noexcept
{
    CheckAllocation(size);
    return __libc_realloc(memory, size);
}
#endif
}

void RunTrials(int count, const std::function<bool(CMutator&)>& trial)
{
    const QStringList setting = qEnvironmentVariable("PLAVENOR_DAMAGE").split(',', Qt::SkipEmptyParts);
    if (!setting.isEmpty())
        count = setting[0].toInt();
    const uint32_t firstSeed = setting.value(1, "1").toUInt();

    for (const int timer : {SIGPROF, SIGALRM})
        std::signal(timer, [](int) { EndWithSeed("Hang"); });
    std::signal(SIGABRT, [](int) { EndWithSeed("Crash"); });
#ifndef __SANITIZE_ADDRESS__
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE})
        std::signal(fault, [](int) { EndWithSeed("Crash"); });
#endif

    int taken = 0;
    for (uint32_t seed = firstSeed; seed < firstSeed + uint32_t(count); ++seed) {
        std::snprintf(seedLine, sizeof seedLine, "; to repeat it: PLAVENOR_DAMAGE=1,%u\n", seed);
        const long peak = PeakMemoryKb();
        CMutator mutator(seed);
        SetTimeLimit(kLongestTrialSeconds);
        inTrial = true;
        EXPECT_NO_THROW(taken += trial(mutator));
        inTrial = false;
        SetTimeLimit(0);
        EXPECT_LT(PeakMemoryKb() - peak, kLargestGrowthKb);
        ASSERT_FALSE(testing::Test::HasFailure()) << "Failure" << seedLine;
    }

    std::printf("%d inputs, %d taken\n", count, taken);
    // With none, the damage would be stopping at a checksum, or the sample wouldn't be valid.
    if (setting.isEmpty()) {
        EXPECT_GT(taken, 0);
    }
}
