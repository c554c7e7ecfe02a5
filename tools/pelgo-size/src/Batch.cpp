#include "Batch.h"

#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingCase.h"

#include "pelgo/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <istream>
#include <malloc.h>
#include <map>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>

namespace pelgo::size {

void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

using nlohmann::json;

namespace {

Answer failed(Outcome outcome, const std::string& message)
{
    CaseResult result;
    result.outcome = outcome;
    result.message = message;
    return {jsonText(resultJson(result)), exitStatus(outcome)};
}

// A fault of the program itself, not of the case: still one answer line.
Answer internalError(const std::string& message)
{
    const json error = {{"ok", false},
                        {"error", {{"kind", "internal"}, {"message", validUtf8(message)}}},
                        {"warnings", json::array()}};
    return {jsonText(error), exitStatus(Outcome::BadCase)};
}

Answer tooLongLine()
{
    return failed(Outcome::BadCase, "the line is longer than " + std::to_string(kLongestLine) +
                                        " bytes and is not read as a case");
}

// Runs `work` on `threads` threads (at least one), this one included. A
// thread the system refuses to start is done without: the work is shared by
// the threads that run.
template <class Work>
void onThreads(unsigned threads, const Work& work)
{
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (auto& helper : helpers)
        helper.join();
}

enum class Read { Line, TooLong, End };

// One line without its line break; of a line longer than kLongestLine only
// the first bytes are kept, the rest is skipped.
Read readLine(std::streambuf& input, std::string& line)
{
    line.clear();
    bool any = false;
    bool tooLong = false;
    for (int c = input.sbumpc(); c != std::char_traits<char>::eof(); c = input.sbumpc()) {
        any = true;
        if (c == '\n')
            return tooLong ? Read::TooLong : Read::Line;
        if (line.size() < kLongestLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (!any)
        return Read::End;
    return tooLong ? Read::TooLong : Read::Line;
}

// Threads take the next input line, answer it and hand the answer over;
// whoever completes the oldest outstanding line writes every answer that is
// ready in order. Input and output have their own locks, so answers go out
// while a thread waits for more input on a pipe.
class StreamingBatch {
public:
    StreamingBatch(std::istream& in, std::ostream& out, std::ostream* notes) : in_(in), out_(out), notes_(notes) {}

    void work()
    {
        std::string line;
        for (;;) {
            waitForRoom();
            std::size_t index = 0;
            Read read = Read::End;
            {
                const std::lock_guard lock(inputMutex_);
                if (ended_)
                    return;
                read = in_.rdbuf() ? readLine(*in_.rdbuf(), line) : Read::End;
                if (read == Read::End) {
                    ended_ = true;
                    return;
                }
                index = nextIndex_++;
            }
            deliver(index, read == Read::TooLong ? tooLongLine() : answerLine(line));
        }
    }

    int status() const { return worstStatus_; }

private:
    // Answers of later lines wait for a slow earlier one; their number is
    // bounded so memory stays small whatever the input's length.
    static constexpr std::size_t kMostWaiting = 1024;

    void waitForRoom()
    {
        std::unique_lock lock(outputMutex_);
        room_.wait(lock, [&] { return waiting_.size() < kMostWaiting; });
    }

    void deliver(std::size_t index, Answer answer)
    {
        const std::lock_guard lock(outputMutex_);
        worstStatus_ = std::max(worstStatus_, answer.status);
        waiting_.emplace(index, std::move(answer));
        bool wrote = false;
        for (auto next = waiting_.begin(); next != waiting_.end() && next->first == written_; next = waiting_.begin()) {
            if (notes_)
                for (const std::string& key : next->second.unknownKeys)
                    *notes_ << "pelgo-size: line " << written_ + 1 << ": " << unknownKeyWarning(key) << '\n';
            out_ << next->second.line << '\n';
            waiting_.erase(next);
            ++written_;
            wrote = true;
        }
        if (wrote) {
            out_.flush();
            room_.notify_all();
        }
    }

    std::istream& in_;
    std::ostream& out_;
    std::ostream* notes_;

    std::mutex inputMutex_;
    bool ended_ = false;
    std::size_t nextIndex_ = 0;

    std::mutex outputMutex_;
    std::condition_variable room_;
    std::map<std::size_t, Answer> waiting_;
    std::size_t written_ = 0;
    int worstStatus_ = 0;
};

} // namespace

Answer answerLine(const std::string& line)
{
    try {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            return failed(Outcome::BadCase, "an empty line is not a case; a sizing case is a JSON object");
        const CaseFile parsed = parseCase(line);
        if (!parsed.ok())
            return failed(Outcome::BadCase, parsed.error);
        const CaseResult result = runCase(parsed.sizingCase, CaseRun::SizingAndSweep);
        return {jsonText(resultJson(result)), exitStatus(result.outcome), unknownCaseKeys(parsed.sizingCase)};
    } catch (const std::exception& error) {
        return internalError(error.what());
    } catch (...) {
        return internalError("unknown fault");
    }
}

void inParallel(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    onThreads(static_cast<unsigned>(std::min<std::size_t>(jobs, count)), [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    });
}

std::vector<std::string> answerLines(const std::vector<std::string>& lines, unsigned jobs)
{
    std::vector<std::string> answers(lines.size());
    inParallel(lines.size(), jobs, [&](std::size_t i) { answers[i] = answerLine(lines[i]).line; });
    return answers;
}

int runBatch(std::istream& in, std::ostream& out, unsigned jobs, std::ostream* notes)
{
    StreamingBatch batch(in, out, notes);
    onThreads(jobs, [&] { batch.work(); });
    return batch.status();
}

unsigned defaultJobs()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostJobs);
}

std::optional<unsigned> parseJobs(std::string_view text)
{
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMostJobs)
        return std::nullopt;
    return jobs;
}

} // namespace pelgo::size
