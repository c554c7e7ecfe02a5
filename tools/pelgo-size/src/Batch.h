#pragma once

// The batch mode: one JSON case per input line, one JSON answer per line in
// the same order, an error object for a line that fails. Cases are
// independent, so they are sized on several threads.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelgo::size {

// The longest input line read as a case; a longer one is answered with an
// error without being kept in memory.
constexpr std::size_t kLongestLine = 1024 * 1024;

struct Answer {
    std::string line; // one JSON text, no line break
    int status = 0;   // the exit status a single run of the case would give
    std::vector<std::string> unknownKeys = {}; // keys of the case no step reads
};

// The answer to one input line. Never throws: any line, whatever its bytes
// or its nesting, gets an answer.
Answer answerLine(const std::string& line);

// The answers of `lines`, in order, sized on `jobs` threads (at least one).
std::vector<std::string> answerLines(const std::vector<std::string>& lines, unsigned jobs);

// Reads JSON Lines from `in` and writes each line's answer to `out`, in the
// input's order, as soon as it and every answer before it are ready, on
// `jobs` threads. A case with keys no step reads is named on `notes` with its
// line number, just before its answer. Returns the batch's exit status: 0
// when every line was sized, else the highest status of a failed line.
int runBatch(std::istream& in, std::ostream& out, unsigned jobs, std::ostream* notes = nullptr);

// Calls work(i) for every i below `count` on `jobs` threads (at least one,
// this one included), each i once, in no particular order. When the system
// cannot start as many threads, the work goes on on those it started.
void inParallel(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

// Each case allocates and frees the same buffers again and again. Keeping
// freed memory in the heap, instead of returning it to the system and
// faulting it back in, keeps a batch from paying page faults. Call once,
// before sizing.
void keepFreedMemory();

// The most threads a run may ask for.
inline constexpr unsigned kMostJobs = 64;

// The threads to use by default: the machine's processors, at most kMostJobs.
unsigned defaultJobs();

// Reads the number of --jobs: a whole number from 1 to kMostJobs, written
// with digits only; nullopt for anything else.
std::optional<unsigned> parseJobs(std::string_view text);

} // namespace pelgo::size
