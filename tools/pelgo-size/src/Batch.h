#pragma once

// The batch mode: one JSON case per input line, one JSON answer per line in
// the same order, an error object for a line that fails. Cases are
// independent, so they are sized on several threads.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pelgo::size {

// The longest input line read as a case; a longer one is answered with an
// error without being kept in memory.
constexpr std::size_t kLongestLine = 1024 * 1024;

struct Answer {
    std::string line; // one JSON text, no line break
    int status = 0;   // the exit status a single run of the case would give
};

// The answer to one input line. Never throws: any line, whatever its bytes,
// gets an answer.
Answer answerLine(const std::string& line);

// The answers of `lines`, in order, sized on `jobs` threads (at least one).
std::vector<std::string> answerLines(const std::vector<std::string>& lines, unsigned jobs);

// Reads JSON Lines from `in` and writes each line's answer to `out`, in the
// input's order, as soon as it and every answer before it are ready, on
// `jobs` threads. Returns the batch's exit status: 0 when every line was
// sized, else the highest status of a failed line.
int runBatch(std::istream& in, std::ostream& out, unsigned jobs);

// Calls work(i) for every i below `count` on `jobs` threads (at least one,
// this one included), each i once, in no particular order.
void inParallel(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

// Each case allocates and frees the same buffers again and again. Keeping
// freed memory in the heap, instead of returning it to the system and
// faulting it back in, keeps a batch from paying page faults. Call once,
// before sizing.
void keepFreedMemory();

// The threads to use by default: the machine's processors.
unsigned defaultJobs();

} // namespace pelgo::size
