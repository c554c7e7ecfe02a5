// Generated input through `pelgo-size --batch` on one and two threads: the
// example cases mutated (wrong types, missing and extra keys, extreme
// numbers, wrong units), text and bytes that are not JSON or not UTF-8,
// empty and very long lines. Every line must get one valid JSON answer, in
// order, and the program must neither crash nor report anything on stderr
// (a sanitizer build reports there).
//
// The seed is fixed so a failure can be replayed; PELGO_FUZZ_SEED and
// PELGO_FUZZ_LINES choose another seed and a longer run.

#include "ProgramRun.h"

#include "pelgo/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pelgo::size {
namespace {

using nlohmann::json;

// Reads a seed or a line count from the environment in base 10; an unset or empty variable gives
// the fallback. Text that strtoull cannot read as a number gives 0, so PELGO_FUZZ_LINES=abc
// produces no lines.
std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// JSON pointers that mutatedExample picks from: the top-level keys of a case and the keys of its
// motor, load and installation sections. A pointer is used only when its parent exists as an
// object in the copy being changed.
const char* const kPaths[] = {
    "/language", "/market", "/pedestal", "/current_limit", "/motor", "/load", "/installation",
    "/motor/line", "/motor/poles", "/motor/category", "/motor/voltage", "/motor/power", "/motor/unit",
    "/motor/power_factor", "/motor/efficiency", "/motor/rated_current", "/motor/service_factor",
    "/motor/use_service_factor", "/motor/locked_rotor_time", "/motor/inertia", "/motor/cp_cn",
    "/motor/cmax_cn", "/motor/ip_in", "/motor/torque_curve", "/motor/current_curve", "/load/type",
    "/load/reference", "/load/inertia", "/load/inertia_unit", "/load/starts_per_hour", "/load/interval",
    "/load/interval_unit", "/load/duty_factor", "/load/torque_curve", "/installation/altitude",
    "/installation/altitude_unit", "/installation/temperature", "/installation/temperature_unit",
    "/installation/supply_voltage", "/installation/voltage_drop", "/installation/control_voltage",
    "/installation/connection", "/installation/bypass",
};

// Makes input lines from a seeded mt19937_64, so one seed gives the same lines when line is called
// for the same numbers in the same order. The constructor loads six example cases from the source
// tree, and json::parse throws if one of them is missing or is not JSON.
class LineFuzzer {
public:
    explicit LineFuzzer(std::uint64_t seed) : random_(seed)
    {
        for (const char* name : {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"}) {
            std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
            examples_.push_back(json::parse(file));
        }
    }

    // One input line (without a line break; it never holds one).
    std::string line(std::size_t number)
    {
        if (number % 1000 == 999)
            return longLine(number / 1000);
        // The other lines are split by percentage: 35 mutated examples, 15 cut texts, 8 with raw
        // bytes, 10 random UTF-8, 10 random bytes, 5 blank runs and 17 odd JSON values.
        const int kind = below(100);
        if (kind < 35)
            return mutatedExample().dump();
        if (kind < 50)
            return cutExample();
        if (kind < 58)
            return exampleWithRawBytes();
        if (kind < 68)
            return randomUtf8(below(80));
        if (kind < 78)
            return randomBytes(below(120));
        // Zero to three copies of one blank character; zero gives an empty line. The space is
        // listed twice, so it is picked half the time.
        if (kind < 83)
            return std::string(below(4), " \t\r "[below(4)]);
        return oddValue().dump(); // JSON, but not a case
    }

private:
    // A uniform integer from 0 to n - 1, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    const json& anyExample() { return examples_[below(static_cast<int>(examples_.size()))]; }

    std::string randomUtf8(int characters)
    {
        // A range is picked uniformly and then a code point within it, so a small range gets as
        // many characters as a large one. No range reaches the surrogates, so every code point
        // encodes to valid UTF-8.
        static const char32_t ranges[][2] = {
            {0x20, 0x7e}, {0xa0, 0x2ff}, {0x370, 0x52f}, {0x2000, 0x2bff}, {0x4e00, 0x9fff}, {0x1f300, 0x1faff}};
        std::u32string text;
        for (int i = 0; i < characters; ++i) {
            const auto& range = ranges[below(std::size(ranges))];
            text += static_cast<char32_t>(range[0] + below(static_cast<int>(range[1] - range[0] + 1)));
        }
        std::string utf8 = toUtf8(text);
        // No range holds U+000A, so this only guards the rule that a generated line never contains
        // a line break.
        std::replace(utf8.begin(), utf8.end(), '\n', ' ');
        return utf8;
    }

    std::string randomBytes(int count)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            // Any byte value from 0 to 255. A line break is swapped for 0xff so the line stays
            // whole.
            char byte = static_cast<char>(below(256));
            bytes += byte == '\n' ? '\xff' : byte;
        }
        return bytes;
    }

    json oddNumber()
    {
        // Edge numbers: zero and negative zero, the largest and smallest double magnitudes, the
        // int64 bounds and the uint64 maximum. A third of the time a whole number from -500 to
        // 1499 is used instead.
        static const json numbers[] = {0, -1, 1, 3, 400, 1e308, -1e308, 5e-324, -0.0, 1e-9, 123.456, 9.99e15,
                                       std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::uint64_t>::max()};
        return below(3) == 0 ? json(below(2000) - 500) : numbers[below(std::size(numbers))];
    }

    json oddText()
    {
        // Texts that are numbers in other notations, unit names that may or may not be accepted,
        // and codes from the case format. A third of the time the text is random UTF-8 of up to 19
        // characters instead.
        static const char* const texts[] = {"", " ", "1,5", "1.5", "1.234,5", "1e999", "-0", "NaN", "inf", "0x10",
                                            "kW", "HP", "cv", "furlong", "°F", "° C", "kgm²", "× Jmotor", "lb·ft²",
                                            "s", "min", "h", "ft", "all", "ENG", "IEC", "NEMA", "Centrifugal pump"};
        return below(3) == 0 ? json(randomUtf8(below(20))) : json(texts[below(std::size(texts))]);
    }

    json oddValue()
    {
        // Eight equal choices: null, a boolean, two for a number, two for a text, one for a list
        // and one for an object holding an odd number.
        switch (below(8)) {
        case 0:
            return nullptr;
        case 1:
            return below(2) == 0;
        case 2:
        case 3:
            return oddNumber();
        case 4:
        case 5:
            return oddText();
        case 6: {
            json list = json::array();
            // The length 11 is listed twice, so it is twice as likely as 0, 3 or 12. A quarter of
            // the elements recurse into oddValue, which lets lists and objects nest.
            const int size = std::array{0, 3, 11, 11, 12}[below(5)];
            for (int i = 0; i < size; ++i)
                list.push_back(below(4) == 0 ? oddValue() : json(below(400)));
            return list;
        }
        default:
            return json::object({{"x", oddNumber()}});
        }
    }

    json mutatedExample()
    {
        // A copy of a random example that receives one to three changes.
        json sizingCase = anyExample();
        for (int changes = 1 + below(3); changes > 0; --changes) {
            const json::json_pointer path(kPaths[below(std::size(kPaths))]);
            // An earlier change may have erased a section or replaced it with a non-object. Such a
            // path is skipped, so a case can come out with fewer changes than were drawn, or
            // unchanged.
            if (!sizingCase.contains(path.parent_pointer()) || !sizingCase[path.parent_pointer()].is_object())
                continue;
            json& parent = sizingCase[path.parent_pointer()];
            // A quarter of the changes erase the key, a quarter add a key named extra_0 to
            // extra_4, and half replace the value with an odd one. Erasing a key that is not there
            // changes nothing.
            switch (below(4)) {
            case 0:
                parent.erase(path.back());
                break;
            case 1:
                parent["extra_" + std::to_string(below(5))] = oddValue();
                break;
            default:
                parent[path.back()] = oddValue();
            }
        }
        return sizingCase;
    }

    // The text of a case cut anywhere, inside a multi-byte character too.
    std::string cutExample()
    {
        const std::string text = anyExample().dump();
        // The length runs from 0 to size - 1, so the whole text is never returned, and a length of
        // 0 gives an empty line.
        return text.substr(0, below(static_cast<int>(text.size())));
    }

    // A case whose text value holds bytes of another encoding (Latin-1 and stray bytes).
    std::string exampleWithRawBytes()
    {
        json sizingCase = anyExample();
        // A marker goes in before dump and the raw bytes are put in afterwards, because dump
        // throws on text that is not valid UTF-8. Only the first "@@" in the text is replaced.
        sizingCase["load"]["reference"] = "@@";
        std::string text = sizingCase.dump();
        std::string bytes = "Caf\xe9 ";
        // Adds zero to nine bytes from 0x80 to 0xff. None of them is a line break.
        for (int i = below(10); i > 0; --i)
            bytes += static_cast<char>(0x80 + below(128));
        text.replace(text.find("@@"), 2, bytes);
        return text;
    }

    std::string longLine(std::size_t which)
    {
        switch (which % 3) {
        case 0: // longer than a line is read
            // The reference is 1536 * 1024 = 1,572,864 bytes of 'x'.
            return "{\"load\": {\"reference\": \"" + std::string(1536 * 1024, 'x') + "\"}}";
        case 1: { // long but read: a very long reference
            json sizingCase = anyExample();
            // 50000 characters, each taking one to four bytes in UTF-8.
            sizingCase["load"]["reference"] = randomUtf8(50000);
            return sizingCase.dump();
        }
        default: // deeply nested
            // 100000 opening brackets that are never closed.
            return std::string(100000, '[');
        }
    }

    std::mt19937_64 random_;
    std::vector<json> examples_;
};

// Maps an error kind in an answer to the exit status it should cause. An unknown kind gives -1,
// which the test's EXPECT_GT then reports.
int statusOfKind(const std::string& kind)
{
    const std::pair<const char*, int> statuses[] = {{"case", 1}, {"invalid", 2}, {"sizing", 3}, {"data", 4}};
    for (const auto& [name, status] : statuses)
        if (kind == name)
            return status;
    return -1;
}

TEST(PelgoSizeFuzz, EveryGeneratedLineGetsOneValidAnswerInOrder)
{
    // Without the environment variables, the fixed seed and 5000 lines are used.
    const std::uint64_t seed = fromEnvironment("PELGO_FUZZ_SEED", 20261212);
    const std::size_t lineCount = fromEnvironment("PELGO_FUZZ_LINES", 5000);
    // Every failure message carries both settings so the run can be replayed.
    SCOPED_TRACE("PELGO_FUZZ_SEED=" + std::to_string(seed) + " PELGO_FUZZ_LINES=" + std::to_string(lineCount));

    LineFuzzer fuzzer(seed);
    std::string input;
    // The whole input is built before either run, so both job counts read exactly the same bytes.
    for (std::size_t i = 0; i < lineCount; ++i)
        input += fuzzer.line(i) + "\n";

    std::string firstOutput;
    // The same input goes through one and then two threads, and the second output must equal the
    // first byte for byte.
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const test::ProgramRun run = test::runProgram(std::string("--batch --jobs ") + jobs, input);
        // Stderr only names the keys of a line that no step reads.
        static const std::regex note(R"(pelgo-size: line [0-9]+: ".*" is not a key of the case format; it is ignored)");
        std::istringstream notes(run.errors);
        for (std::string line; std::getline(notes, line);)
            EXPECT_TRUE(std::regex_match(line, note)) << line;
        // With a negative status the output cannot be trusted, so the rest of the checks are not
        // run.
        ASSERT_GE(run.status, 0) << "killed by a signal";

        std::istringstream answers(run.output);
        std::size_t count = 0;
        int worst = 0;
        // count goes up after each answer. getline yields no empty entry after the final line
        // break, so count equals the number of answer lines.
        for (std::string answer; std::getline(answers, answer); ++count) {
            json parsed;
            ASSERT_NO_THROW(parsed = json::parse(answer)) << "answer " << count << ": " << answer.substr(0, 300);
            ASSERT_TRUE(parsed.is_object() && parsed["ok"].is_boolean()) << "answer " << count;
            if (parsed["ok"].get<bool>())
                continue;
            // get<std::string> throws when the error or its kind is missing or is not a string,
            // and googletest reports that throw as a failure.
            const int status = statusOfKind(parsed["error"]["kind"].get<std::string>());
            EXPECT_GT(status, 0) << "answer " << count << ": " << answer;
            EXPECT_FALSE(parsed["error"]["message"].get<std::string>().empty()) << "answer " << count;
            // The expected exit status is the highest status among the failed answers, or 0 when
            // all succeed. One "case" and one "invalid" answer give 2.
            worst = std::max(worst, status);
        }
        EXPECT_EQ(count, lineCount);
        EXPECT_EQ(run.status, worst);
        // With zero lines both outputs are empty, so the second run is stored again instead of
        // being compared.
        if (firstOutput.empty())
            firstOutput = run.output;
        else
            EXPECT_TRUE(run.output == firstOutput) << "two threads answer as one does";
    }
}

} // namespace
} // namespace pelgo::size
