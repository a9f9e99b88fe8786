#pragma once

#include <ctime>

/// The time that this thread has run, in seconds, which other work on the machine doesn't lengthen.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
