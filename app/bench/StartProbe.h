#pragma once

// What both start probes do once their window has been painted: tell the
// benchmark when (the monotonic clock, in nanoseconds, on standard output)
// and end at once, so that the time measured is exec to painted and neither
// program's clean-up counts as start.

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace pelgo::bench {

[[noreturn]] inline void reportPaintedAndExit()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, nanoseconds);
    const bool reported = ::write(STDOUT_FILENO, text, static_cast<std::size_t>(written.ptr - text)) > 0;
    std::_Exit(reported ? 0 : 1);
}

} // namespace pelgo::bench
