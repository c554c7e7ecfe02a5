// The batch mode in process: any input line gets one answer line that is
// valid JSON, answers stream out in order while input is still coming.

#include "pelgo/test/TestSupport.h"

#include "Batch.h"
#include "pelgo/sizing/ResultJson.h"

#include "pelgo/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace pelgo::size {
namespace {

using nlohmann::json;

// Each test is given the shipped data as its program folder and a locale whose decimal separator
// is a point.
class Batch : public ::testing::Test {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

// The smallest case that the tests expect to be sized with ok true.
const std::string kGoodCase = R"({"language": "ENG", "market": "IEC", "motor": {"power": 30}})";

// Splits at '\n'. A trailing break adds no empty entry, and a last line without a break still
// counts.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// what names the parameter in test names and in printed output. kind and status are the error kind
// and exit status expected for line.
struct BrokenLine {
    const char* what;
    std::string line;
    const char* kind;
    int status;
    friend void PrintTo(const BrokenLine& c, std::ostream* os) { *os << c.what; }
};

class BrokenLines : public Batch, public ::testing::WithParamInterface<BrokenLine> {};

TEST_P(BrokenLines, GetAnErrorAnswerInValidUtf8)
{
    const BrokenLine& c = GetParam();
    // Answers one line in process, without running the batch loop.
    const Answer answer = answerLine(c.line);
    EXPECT_EQ(answer.status, c.status);
    // An answer is exactly one output line, so it must hold no line break.
    EXPECT_EQ(answer.line.find('\n'), std::string::npos);
    json parsed;
    ASSERT_NO_THROW(parsed = json::parse(answer.line)) << answer.line; // the parser insists on valid UTF-8
    EXPECT_FALSE(parsed["ok"].get<bool>());
    EXPECT_EQ(parsed["error"]["kind"], c.kind);
    const std::string message = parsed["error"]["message"].get<std::string>();
    EXPECT_FALSE(message.empty());
    // The message must already be valid UTF-8, even when the input line was not.
    EXPECT_EQ(validUtf8(message), message);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BrokenLines,
    ::testing::Values(
        BrokenLine{"non-ASCII text", "ƇʿÞƱ˨ȝäǁǼ|˹ŕ", "case", 1},
        BrokenLine{"Latin-1 text", "Caf\xe9 cr\xe8me", "case", 1},
        BrokenLine{"a Latin-1 value in a case", R"({"load": {"reference": "Caf)" "\xe9" R"("}})", "case", 1},
        BrokenLine{"cut inside a character", "{\"load\": {\"reference\": \"\xc3", "case", 1},
        BrokenLine{"bytes that are never UTF-8", "\xff\xfe\xc0\x80", "case", 1},
        BrokenLine{"empty", "", "case", 1},
        BrokenLine{"blanks", " \t\r", "case", 1},
        BrokenLine{"an array", "[1, 2]", "case", 1},
        BrokenLine{"a section that is not an object", R"({"motor": "big"})", "case", 1},
        BrokenLine{"a text where a number is typed", R"({"language": "ENG", "market": "IEC", "motor": {"power": 30, "efficiency": true}})", "case", 1},
        BrokenLine{"a refused value", R"({"language": "ENG", "market": "IEC", "motor": {"poles": 3}})", "invalid", 2},
        BrokenLine{"an extreme number", R"({"language": "ENG", "market": "IEC", "motor": {"power": 1e308}})", "invalid", 2},
        BrokenLine{"an unknown language", R"({"language": "ÄÖÜ"})", "invalid", 2}),
    [](const auto& info) {
        // Characters other than letters and digits become underscores, because googletest names
        // take only those. "non-ASCII text" becomes non_ASCII_text.
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(Batch, TheExitStatusIsTheHighestOfAFailedLine)
{
    std::ostringstream out;
    // Two good lines, the last without a break, give status 0.
    std::istringstream allSized(kGoodCase + "\n" + kGoodCase);
    EXPECT_EQ(runBatch(allSized, out, 1), 0);
    // The four lines are a good case, a line that is not JSON (case, 1), poles 3 refused (invalid,
    // 2) and another good case, so the highest status is 2. out is reused, so it holds 2 + 4 = 6
    // answers.
    std::istringstream someFailed(kGoodCase + "\nnot json\n" + R"({"motor": {"poles": 3}})" + "\n" + kGoodCase + "\n");
    EXPECT_EQ(runBatch(someFailed, out, 2), 2);
    EXPECT_EQ(linesOf(out.str()).size(), 6u);
}

TEST_F(Batch, AnOverlongLineIsAnsweredWithoutBeingRead)
{
    // The reference alone is kLongestLine characters, so the line with its surrounding JSON is
    // longer than kLongestLine.
    const std::string longLine = "{\"load\": {\"reference\": \"" + std::string(kLongestLine, 'x') + "\"}}";
    std::istringstream in(kGoodCase + "\n" + longLine + "\n" + kGoodCase); // the last line has no line break
    std::ostringstream out;
    // The overlong line fails as a case error, which gives status 1, and the lines around it are
    // still answered.
    EXPECT_EQ(runBatch(in, out, 2), 1);
    const std::vector<std::string> answers = linesOf(out.str());
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(json::parse(answers[0])["ok"].get<bool>());
    EXPECT_NE(json::parse(answers[1])["error"]["message"].get<std::string>().find("longer than"), std::string::npos);
    EXPECT_TRUE(json::parse(answers[2])["ok"].get<bool>());
}

// Hands out one line at a time and notes how many answers were written
// before each further line was asked for.
class LineByLine : public std::streambuf {
public:
    // Keeps a reference to out, so out must outlive this buffer.
    LineByLine(std::vector<std::string> lines, const std::ostringstream& out) : lines_(std::move(lines)), out_(out) {}
    std::vector<std::size_t> answersBeforeEachLine;

protected:
    // Called only once the previous line is used up. Before it hands out each further line, it
    // records how many answer lines out holds at that moment.
    int_type underflow() override
    {
        if (next_ == lines_.size())
            return traits_type::eof();
        answersBeforeEachLine.push_back(linesOf(out_.str()).size());
        current_ = lines_[next_++] + "\n";
        // The get area covers the current line and its break. current_ keeps that storage alive
        // until the next call.
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string current_;
    const std::ostringstream& out_;
};

TEST_F(Batch, AnswersAreWrittenAsTheyAreReady)
{
    std::ostringstream out;
    LineByLine input({kGoodCase, "not json", kGoodCase}, out);
    std::istream in(&input);
    EXPECT_EQ(runBatch(in, out, 1), 1);
    // The counts 0, 1, 2 mean each answer was written before the next line was asked for, not
    // after all the input was read.
    EXPECT_EQ(input.answersBeforeEachLine, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(linesOf(out.str()).size(), 3u);
}


TEST_F(Batch, ADeepLineIsAnsweredAndEveryOtherLineToo)
{
    // 200000 lists under a key no step reads, far past the nesting limit.
    const std::string deep = R"({"language": "ENG", "market": "IEC", "motor": {"power": 30, "x": )" +
                             std::string(200000, '[') + std::string(200000, ']') + "}}";
    for (unsigned jobs : {1u, 2u}) {
        std::istringstream in(kGoodCase + "\n" + deep + "\n" + kGoodCase + "\n");
        std::ostringstream out;
        // Only the deep line fails, giving status 1. The lines before and after it are sized with
        // one thread and with two.
        EXPECT_EQ(runBatch(in, out, jobs), 1);
        const std::vector<std::string> answers = linesOf(out.str());
        ASSERT_EQ(answers.size(), 3u) << jobs;
        EXPECT_TRUE(json::parse(answers[0])["ok"].get<bool>());
        EXPECT_NE(json::parse(answers[1])["error"]["message"].get<std::string>().find("nested deeper than 256"),
                  std::string::npos);
        EXPECT_TRUE(json::parse(answers[2])["ok"].get<bool>());
    }
}

TEST_F(Batch, KeysNoStepReadsAreNamedWithTheirLineBesideTheAnswers)
{
    // Two unread keys: "pedestall" at the top level and "powr" in the motor section. The known
    // keys give no note.
    const std::string typo = R"({"language": "ENG", "market": "IEC", "motor": {"power": 30, "powr": 45}, "pedestall": 1})";
    std::istringstream in(kGoodCase + "\n" + typo + "\n" + typo + "\n");
    std::ostringstream out, notes;
    // Notes go to their own stream. Unread keys do not fail a line, so the status stays 0.
    EXPECT_EQ(runBatch(in, out, 2, &notes), 0);
    EXPECT_EQ(linesOf(out.str()).size(), 3u);
    EXPECT_EQ(notes.str(), "pelgo-size: line 2: \"pedestall\" is not a key of the case format; it is ignored\n"
                           "pelgo-size: line 2: \"motor.powr\" is not a key of the case format; it is ignored\n"
                           "pelgo-size: line 3: \"pedestall\" is not a key of the case format; it is ignored\n"
                           "pelgo-size: line 3: \"motor.powr\" is not a key of the case format; it is ignored\n");
}

// When the system starts fewer threads than asked for (a limit on a user's
// processes), the batch goes on with those it has: every line is answered.
TEST_F(Batch, GoesOnWithTheThreadsTheSystemGrants)
{
    // The lambda's value comes back as result. It returns 2 when the limit cannot be set and 1
    // when the batch fell short.
    const int result = test::asUnprivilegedUser([&] {
        const rlimit one{1, 1}; // no process of this user beyond the ones there are
        if (::setrlimit(RLIMIT_NPROC, &one) != 0)
            return 2;
        std::istringstream in(kGoodCase + "\n" + kGoodCase + "\n" + kGoodCase + "\n");
        std::ostringstream out;
        // On Linux, threads count against RLIMIT_NPROC, so starting the requested kMostJobs
        // threads fails here. All three lines must still be answered with status 0.
        const int status = runBatch(in, out, kMostJobs);
        return status == 0 && linesOf(out.str()).size() == 3 ? 0 : 1;
    });
    // A machine with no unprivileged user to switch to skips the test instead of failing it.
    if (result == test::kNoUnprivilegedUser)
        GTEST_SKIP() << "no unprivileged user can be taken on here";
    EXPECT_EQ(result, 0);
}

TEST(Jobs, AreAWholeNumberFromOneToTheMost)
{
    // Accepted: 1 to 64 in plain digits, with leading zeros allowed. Refused: 0, 65, any sign,
    // trailing text, a leading blank, the empty text, and numbers too large for 32 bits.
    // 4294967297 would wrap to 1 in 32 bits.
    const struct {
        const char* text;
        std::optional<unsigned> jobs;
    } cases[] = {{"1", 1u},          {"8", 8u},          {"64", 64u},      {"064", 64u},   {"0", std::nullopt},
                 {"65", std::nullopt}, {"-1", std::nullopt}, {"+2", std::nullopt}, {"2abc", std::nullopt},
                 {" 2", std::nullopt}, {"", std::nullopt},  {"99999999999", std::nullopt},
                 {"4294967297", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseJobs(c.text), c.jobs) << "\"" << c.text << "\"";
    // Whatever the machine, the default number of jobs lies between 1 and kMostJobs.
    EXPECT_GE(defaultJobs(), 1u);
    EXPECT_LE(defaultJobs(), kMostJobs);
}

} // namespace
} // namespace pelgo::size
