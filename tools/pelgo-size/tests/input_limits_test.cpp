// What anyone may hand the readers of cases and sizing files: nesting deeper
// than they follow, files too large or that are no files at all, numbers
// beyond any int, keys no step reads. Each gets a clear answer, never a crash
// or a hang.

#include "pelgo/test/TestSupport.h"

#include "Batch.h"
#include "pelgo/sizing/JsonInput.h"
#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingCase.h"
#include "pelgo/sizing/SizingFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace pelgo::size {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// ---- nesting ----

// What a reader made of a text: "" when it took it, else its message.
struct Reader {
    const char* name;
    std::function<std::string(const std::string& text)> read;
};

const Reader kReaders[] = {
    {"case", [](const std::string& text) { return parseCase(text).error; }},
    {"batch line",
     [](const std::string& text) {
         const json answer = json::parse(answerLine(text).line);
         return answer["ok"].get<bool>() ? std::string() : answer["error"]["message"].get<std::string>();
     }},
    {"sizing file", [](const std::string& text) { return parseSizingFile(text, "deep").error; }},
};

// A case with `depth` lists nested under a key of its motor that no step
// reads: the case itself, its motor and the lists make depth + 2 levels.
std::string caseNestedUnderMotor(std::size_t depth)
{
    return R"({"language": "ENG", "market": "IEC", "motor": {"power": 30, "x": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}}";
}

struct NestingCase {
    const char* what;
    std::string text;
    bool taken;
    friend void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.what; }
};

class Nesting : public ::testing::TestWithParam<std::tuple<NestingCase, Reader>> {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

TEST_P(Nesting, BeyondTheLimitIsRefusedWithAMessageAndWithinItIsRead)
{
    const auto& [c, reader] = GetParam();
    const std::string message = reader.read(c.text);
    if (c.taken) {
        EXPECT_EQ(message, "") << reader.name;
    } else {
        EXPECT_NE(message.find("nested deeper than 256 levels"), std::string::npos) << reader.name << ": " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, Nesting,
    ::testing::Combine(
        ::testing::Values(NestingCase{"ten lists in the motor", caseNestedUnderMotor(10), true},
                          // A bare case read as a sizing file must open again once saved
                          // three levels down (sizing_file_test holds that limit).
                          NestingCase{"253 levels", caseNestedUnderMotor(251), true},
                          NestingCase{"257 levels", caseNestedUnderMotor(255), false},
                          NestingCase{"400000 lists in the motor", caseNestedUnderMotor(400000), false},
                          NestingCase{"a million objects", [] {
                                          std::string text;
                                          for (int i = 0; i < 1000000; ++i)
                                              text += "{\"a\":";
                                          return text + "1" + std::string(1000000, '}');
                                      }(), false},
                          NestingCase{"lists cut short", std::string(300, '['), false}),
        ::testing::ValuesIn(kReaders)),
    [](const auto& info) {
        return test::testName(std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).what);
    });

// ---- files ----

class InputFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_ = fs::temp_directory_path() / ("pelgo-input-files-" + std::to_string(::getpid()));
};

struct FileCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> prepare;
    const char* reason; // "" when read
};

class InputFile : public InputFiles, public ::testing::WithParamInterface<FileCase> {};

TEST_P(InputFile, IsReadOnlyWhenARegularFileOfAFewMegabytes)
{
    const fs::path path = GetParam().prepare(folder_);
    const std::string reason = GetParam().reason;
    const CaseFile asCase = readCaseFile(path.string());
    const SizingFileRead asSizingFile = readSizingFile(path);
    if (reason.empty()) {
        EXPECT_TRUE(asCase.ok()) << asCase.error;
        EXPECT_TRUE(asSizingFile.file) << asSizingFile.error;
        return;
    }
    EXPECT_EQ(asCase.error, path.string() + ": " + reason);
    EXPECT_EQ(asSizingFile.error, path.string() + ": " + reason);
    EXPECT_EQ(asSizingFile.problem, SizingFileProblem::Unreadable);
    EXPECT_EQ(asSizingFile.detail, reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputFile,
    ::testing::Values(
        FileCase{"ACase",
                 [](const fs::path& folder) {
                     std::ofstream(folder / "pump.json") << R"({"market": "IEC"})";
                     return folder / "pump.json";
                 },
                 ""},
        FileCase{"Missing", [](const fs::path& folder) { return folder / "missing.pelgo"; },
                 "cannot be read (No such file or directory)"},
        FileCase{"AFolder",
                 [](const fs::path& folder) {
                     fs::create_directories(folder / "project.pelgo");
                     return folder / "project.pelgo";
                 },
                 "is a folder, not a file"},
        // A pipe nobody writes to would hold a reader for ever.
        FileCase{"APipe",
                 [](const fs::path& folder) {
                     ::mkfifo((folder / "pipe.pelgo").c_str(), 0600);
                     return folder / "pipe.pelgo";
                 },
                 "is not a regular file"},
        FileCase{"ALinkToAnEndlessDevice",
                 [](const fs::path& folder) {
                     fs::create_symlink("/dev/zero", folder / "zero.pelgo");
                     return folder / "zero.pelgo";
                 },
                 "is not a regular file"},
        FileCase{"OneByteTooLarge",
                 [](const fs::path& folder) {
                     std::ofstream(folder / "huge.pelgo") << "{}";
                     fs::resize_file(folder / "huge.pelgo", kLargestJsonFile + 1);
                     return folder / "huge.pelgo";
                 },
                 "larger than 8 MB, the largest file read"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- values ----

class CaseValues : public ::testing::Test {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

struct ValueCase {
    const char* what;
    json change; // merged into a case that sizes
    Outcome outcome;
    const char* field;
    const char* message; // a part of the message
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }
};

class HostileValues : public CaseValues, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(HostileValues, AreRefusedAsTheScreensWouldNotReportedAsResults)
{
    const ValueCase& c = GetParam();
    json sizingCase = {{"language", "ENG"}, {"market", "IEC"}, {"motor", {{"power", 30}}}};
    sizingCase.merge_patch(c.change);
    const CaseResult result = runCase(sizingCase);
    EXPECT_EQ(result.outcome, c.outcome) << result.message;
    EXPECT_EQ(result.field, c.field);
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
}

const std::vector<double> kHugeCurve(11, 1e308);

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileValues,
    ::testing::Values(
        // Whole numbers beyond an int name no list position, however they would wrap.
        ValueCase{"load type 2^32", {{"load", {{"type", 4294967296LL}}}}, Outcome::Invalid, "load.type",
                  "position 4294967296 is outside the list"},
        ValueCase{"connection 2^32 + 1", {{"installation", {{"connection", 4294967297LL}}}}, Outcome::Invalid,
                  "installation.connection", "position 4294967297 is outside the list"},
        ValueCase{"connection 2^64 - 1", {{"installation", {{"connection", 18446744073709551615ULL}}}},
                  Outcome::Invalid, "installation.connection", "position 18446744073709551615 is outside"},
        ValueCase{"load type -1", {{"load", {{"type", -1}}}}, Outcome::Invalid, "load.type",
                  "position -1 is outside the list"},
        // Values no motor has, which would make a start of infinite length.
        ValueCase{"motor inertia 1e308", {{"motor", {{"inertia", 1e308}}}}, Outcome::Invalid, "motor.inertia",
                  "at most 10000"},
        ValueCase{"torque curve of 1e308", {{"motor", {{"torque_curve", kHugeCurve}}}}, Outcome::Invalid,
                  "motor.torque_curve[0]", "at most 4 pu"},
        ValueCase{"current curve of 1e308", {{"motor", {{"current_curve", kHugeCurve}}}}, Outcome::Invalid,
                  "motor.current_curve[0]", "at most 10 pu"}),
    [](const auto& info) { return test::testName(info.param.what); });

// A number beyond any double is not JSON the program can hold: refused where
// it stands by every reader, not thrown past them.
TEST(JsonText, ANumberBeyondAnyDoubleIsRefusedWithItsPlace)
{
    for (const Reader& reader : kReaders) {
        const std::string message =
            reader.read(R"({"language": "ENG", "market": "IEC", "motor": {"torque_curve": [1e+316, 1]}})");
        EXPECT_NE(message.find("number overflow parsing '1e+316'"), std::string::npos) << reader.name << ": " << message;
    }
}

TEST(UnknownCaseKeys, AreNamedWithTheirSection)
{
    struct Case {
        json sizingCase;
        std::vector<std::string> unknown;
    };
    const Case cases[] = {
        {json::parse(R"({"language": "ENG", "motor": {"power": 30}, "pedestal": 40, "current_limit": 300})"), {}},
        {json::parse(R"({"installation": {"suply_voltage": 690}, "load": {"pedestall": 80}})"),
         {"load.pedestall", "installation.suply_voltage"}},
        {json::parse(R"({"pedestall": 80, "comment": "from the survey", "motor": {"powr": 30, "power": 30}})"),
         {"comment", "pedestall", "motor.powr"}},
        // A section that is not an object is the case's own fault, told elsewhere.
        {json::parse(R"({"motor": "big", "load": [1]})"), {}},
        {json::parse("[1, 2]"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unknownCaseKeys(c.sizingCase), c.unknown) << c.sizingCase.dump();
}

} // namespace
} // namespace pelgo::size
