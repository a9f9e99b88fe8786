#pragma once

#include <ctime>

/// How many times longer a piece of work takes in a build with a sanitizer, which checks every access, than without.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kSanitizedSlowdown = 10;
#else
constexpr double kSanitizedSlowdown = 1;
#endif

/// The time that this thread has run, in seconds, which other work on the machine doesn't lengthen.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
