// Sizing files: what is saved opens again unchanged, a damaged or foreign
// file is refused with a message, and a save never destroys the old file.

#include "../../../lib/tests/TestSupport.h"

#include "SizingFile.h"

#include "pelgo/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelgo::size {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Tests reading and writing sizing files through writeSizingFile, readSizingFile, parseSizingFile
// and sizingFileText. Saved projects are read back and compared case by case, and re-sizing a
// reopened case with runCase must give the stored lastResults again. Parsing accepts a project
// with format pelgo-sizing and a sizings array, or a bare case, and refuses broken input with a
// message naming the offending key or index. Saving goes through the path temporaryPathFor gives,
// so a blocked temporary path leaves the old file unchanged. kExamples names the example cases,
// each read from the source tree's examples folder.
const char* const kExamples[] = {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"};

json example(const std::string& name)
{
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return json::parse(file);
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SizingFiles : public ::testing::Test {
protected:
    // The folder is named after the test and emptied first, so files left by an earlier run of the
    // same test cannot leak into this one.
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("pelgo-sizing-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // TearDown still runs after an ASSERT fails in the test body, so the folder is removed either
    // way.
    void TearDown() override { fs::remove_all(folder_); }

    // Member guards live for the whole test, so every sizing here sees the shipped data and a
    // point-decimal locale.
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    fs::path folder_;
};

TEST_F(SizingFiles, AProjectOfEveryExampleOpensAgainWithTheSameCasesAndResults)
{
    // One project holds all six examples, each sized once so its results are saved alongside its
    // case.
    SizingFile project;
    for (const char* name : kExamples) {
        Sizing sizing;
        sizing.name = name;
        sizing.sizingCase = example(name);
        sizing.results = lastResults(runCase(sizing.sizingCase));
        project.sizings.push_back(sizing);
    }
    const fs::path path = folder_ / "plant.pelgo";
    // An empty string means the save succeeded; 1.0 is written into the file as program_version.
    ASSERT_EQ(writeSizingFile(path, project, "1.0"), "");

    const SizingFileRead read = readSizingFile(path);
    ASSERT_TRUE(read.file) << read.error;
    // A file this program wrote in its own format raises no warnings.
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.file->sizings.size(), std::size(kExamples));
    for (std::size_t i = 0; i < std::size(kExamples); ++i) {
        const Sizing& reopened = read.file->sizings[i];
        EXPECT_EQ(reopened.name, kExamples[i]);
        EXPECT_EQ(reopened.sizingCase, example(kExamples[i]));
        EXPECT_EQ(reopened.results, project.sizings[i].results);
        // Sizing the reopened case gives what was saved.
        EXPECT_EQ(lastResults(runCase(reopened.sizingCase)), reopened.results) << kExamples[i];
    }
}

TEST_F(SizingFiles, RoundTripsInEveryLanguageAndMarket)
{
    // Each language and market pair is saved alone, overwriting the same file on each pass, with a
    // case holding only those two keys.
    const struct {
        const char* language;
        const char* market;
    } places[] = {{"POR", "BR"}, {"ENG", "U"}, {"ENG", "IEC"}, {"ESP", "LA"}, {"ESP", "IEC"}};
    for (const auto& place : places) {
        Sizing sizing;
        sizing.name = std::string(place.language) + "/" + place.market;
        sizing.sizingCase = {{"language", place.language}, {"market", place.market}};
        sizing.results = lastResults(runCase(sizing.sizingCase));
        const fs::path path = folder_ / "one.pelgo";
        ASSERT_EQ(writeSizingFile(path, SizingFile{{sizing}, json::object()}, "1.0"), "");
        const SizingFileRead read = readSizingFile(path);
        ASSERT_TRUE(read.file) << read.error;
        EXPECT_EQ(read.file->sizings.at(0).sizingCase, sizing.sizingCase);
        EXPECT_EQ(lastResults(runCase(read.file->sizings.at(0).sizingCase)), sizing.results) << sizing.name;
    }
}

TEST_F(SizingFiles, KeysThisProgramDoesNotKnowAreKept)
{
    // customer at the top and tag_number in a sizing are not keys this program uses, yet a later
    // save must write them back unchanged.
    const std::string text = R"({"format": "pelgo-sizing", "format_version": 1, "customer": "ACME",
        "sizings": [{"name": "P-1", "case": {"market": "IEC"}, "tag_number": "P-1A", "results": null}]})";
    const SizingFileRead read = parseSizingFile(text);
    ASSERT_TRUE(read.file) << read.error;
    // sizingFileText serialises without touching the disk, so the kept keys are checked on the
    // text that would be saved.
    const json saved = json::parse(sizingFileText(*read.file, "1.0"));
    EXPECT_EQ(saved["customer"], "ACME");
    EXPECT_EQ(saved["sizings"][0]["tag_number"], "P-1A");
    EXPECT_EQ(saved["format"], "pelgo-sizing");
    EXPECT_EQ(saved["program_version"], "1.0");
    EXPECT_FALSE(saved["sizings"][0].contains("results")); // never sized: nothing to keep
}

TEST_F(SizingFiles, ABareCaseOpensAsOneSizing)
{
    // A case with no format key opens as a project of one sizing; its name comes from the case
    // itself when it has one, otherwise from the name passed in, here motor-7.
    const SizingFileRead named = parseSizingFile(example("pump").dump(), "pump");
    ASSERT_TRUE(named.file) << named.error;
    ASSERT_EQ(named.file->sizings.size(), 1u);
    EXPECT_EQ(named.file->sizings[0].name, "Cooling water pump P-101");
    EXPECT_EQ(named.file->sizings[0].sizingCase, example("pump"));

    const SizingFileRead unnamed = parseSizingFile(R"({"market": "IEC", "motor": {"power": 30}})", "motor-7");
    ASSERT_TRUE(unnamed.file);
    EXPECT_EQ(unnamed.file->sizings[0].name, "motor-7");
}

TEST_F(SizingFiles, ANewerFormatOpensWithAWarningOrIsRefused)
{
    // With format_version 3 above this program's own, oldest_reader decides: 1 lets it open with
    // one warning naming format 3, while 2 refuses it with a message pointing to a newer program.
    const SizingFileRead readable = parseSizingFile(
        R"({"format": "pelgo-sizing", "format_version": 3, "oldest_reader": 1, "sizings": []})");
    ASSERT_TRUE(readable.file) << readable.error;
    ASSERT_EQ(readable.warnings.size(), 1u);
    EXPECT_NE(readable.warnings[0].find("format 3"), std::string::npos);

    const SizingFileRead unreadable = parseSizingFile(
        R"({"format": "pelgo-sizing", "format_version": 3, "oldest_reader": 2, "sizings": []})");
    EXPECT_FALSE(unreadable.file);
    EXPECT_NE(unreadable.error.find("newer program"), std::string::npos) << unreadable.error;
}

// A text parseSizingFile must refuse, and a piece its error message must contain.
struct BrokenFile {
    const char* text;
    const char* message; // a part of the message
};

class BrokenSizingFiles : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSizingFiles, AreRefusedWithAMessageThatSaysWhere)
{
    const SizingFileRead read = parseSizingFile(GetParam().text);
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.error.find(GetParam().message), std::string::npos) << read.error;
}

// In order: empty text, text cut off inside a string, a JSON array, an object that is neither case
// nor project, a wrong format value, sizings missing or not an array, a sizing that is not an
// object, a sizing without a case, a name that is not a string, a format_version that is not a
// number, and a name with raw non-ASCII bytes.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSizingFiles, ::testing::Values(
    BrokenFile{"", "not a sizing file"},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [{"name": "P-1", "case": {"mar)", "not a sizing file"},
    BrokenFile{"[1, 2, 3]", "not a JSON object"},
    BrokenFile{R"({"title": "a drawing"})", "neither"},
    BrokenFile{R"({"format": "drawing", "sizings": []})", "\"format\""},
    BrokenFile{R"({"format": "pelgo-sizing"})", "\"sizings\""},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": {"a": 1}})", "\"sizings\""},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [7]})", "sizings[0] is not an object"},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [{"case": {}}, {"name": "x"}]})", "sizings[1].case"},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [{"name": 5, "case": {}}]})", "sizings[0].name"},
    BrokenFile{R"({"format": "pelgo-sizing", "format_version": "1", "sizings": []})", "format_version"},
    BrokenFile{"{\"format\": \"pelgo-sizing\", \"sizings\": [{\"name\": \"\xC7\xE3o\", \"case\": {}}]}",
               "not a sizing file"}));

TEST_F(SizingFiles, AFileThatCannotBeReadNamesItsPath)
{
    // The message must carry the file's name, so the user sees which path could not be read.
    const SizingFileRead read = readSizingFile(folder_ / "missing.pelgo");
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.error.find("missing.pelgo"), std::string::npos);
}

TEST_F(SizingFiles, AFailedSaveLeavesTheOldFileWhole)
{
    const fs::path path = folder_ / "plant.pelgo";
    SizingFile project;
    project.sizings.push_back(Sizing{"P-1", example("pump"), json(), json::object()});
    ASSERT_EQ(writeSizingFile(path, project, "1.0"), "");
    const std::string before = readText(path);

    // The temporary file's place is taken, so the new content cannot be written.
    fs::create_directories(temporaryPathFor(path));
    project.sizings.push_back(Sizing{"F-1", example("fan"), json(), json::object()});
    const std::string message = writeSizingFile(path, project, "1.0");
    // The failure message names the target, and the target still holds the one-sizing project byte
    // for byte.
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_EQ(readText(path), before);
}

TEST_F(SizingFiles, TextsWithBadBytesDoNotStopASave)
{
    SizingFile project;
    // The name ends in bytes outside ASCII; the save must still succeed and the name still reopen.
    project.sizings.push_back(Sizing{"Bomba \xE7\xE3", {{"market", "IEC"}}, json(), json::object()});
    const fs::path path = folder_ / "latin1.pelgo";
    ASSERT_EQ(writeSizingFile(path, project, "1.0"), "");
    const SizingFileRead read = readSizingFile(path);
    ASSERT_TRUE(read.file) << read.error;
    const std::string& name = read.file->sizings[0].name;
    // rfind from position 0 returns 0 only when the name starts with the given text, i.e. the
    // ASCII part survives.
    EXPECT_EQ(name.rfind("Bomba ", 0), 0u);
    EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos); // each bad byte shown as U+FFFD
}

TEST(SizingFilePaths, AreKnownByTheirExtension)
{
    // Only the .pelgo extension counts: a .json case file or the bare name pelgo with no dot is
    // not a sizing file.
    EXPECT_TRUE(isSizingFilePath("plant.pelgo"));
    EXPECT_FALSE(isSizingFilePath("pump.json"));
    EXPECT_FALSE(isSizingFilePath("pelgo"));
}

} // namespace
} // namespace pelgo::size
