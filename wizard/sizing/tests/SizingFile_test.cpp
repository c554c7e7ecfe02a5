// Sizing files: what is saved opens again unchanged, a damaged or foreign
// file is refused with a message, and a save never destroys the old file.

#include "pelgo/test/TestSupport.h"

#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingFile.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/wizard/Etapa6.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelgo::size {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The examples are compared by index after a round trip, so the written order must come back
// unchanged.
const char* const kExamples[] = {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"};

// A missing example gives an empty stream, and json::parse throws on it, so a wrong name fails the
// test loudly.
json example(const std::string& name)
{
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return json::parse(file);
}

// Binary mode reads the exact bytes without line-ending translation, so a byte-for-byte comparison
// of the file before and after a save is meaningful.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test works in its own temporary folder named after the test. The folder is cleared first in
// case an earlier run left files, and it is removed again in TearDown.
class SizingFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("pelgo-sizing-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    fs::path folder_;
};

// Every example is sized and saved into one project, which must open with no warnings and with the
// same names, cases and results in the same order. Sizing a reopened case must reproduce the saved
// results, so stored results stay in step with the program's sizing.
TEST_F(SizingFiles, AProjectOfEveryExampleOpensAgainWithTheSameCasesAndResults)
{
    SizingFile project;
    for (const char* name : kExamples) {
        Sizing sizing;
        sizing.name = name;
        sizing.sizingCase = example(name);
        sizing.results = lastResults(runCase(sizing.sizingCase));
        project.sizings.push_back(sizing);
    }
    const fs::path path = folder_ / "plant.pelgo";
    // A write reports success with an empty message. The "1.0" passed here is what the saved file
    // carries as program_version.
    ASSERT_EQ(writeSizingFile(path, project, "1.0").message, "");

    const SizingFileRead read = readSizingFile(path);
    ASSERT_TRUE(read.file) << read.error;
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

// Each place sizes a case holding only its language and market. The same path is overwritten on
// every pass, so each reopen sees only that pass's save.
TEST_F(SizingFiles, RoundTripsInEveryLanguageAndMarket)
{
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
        ASSERT_EQ(writeSizingFile(path, SizingFile{{sizing}, json::object()}, "1.0").message, "");
        const SizingFileRead read = readSizingFile(path);
        ASSERT_TRUE(read.file) << read.error;
        EXPECT_EQ(read.file->sizings.at(0).sizingCase, sizing.sizingCase);
        EXPECT_EQ(lastResults(runCase(read.file->sizings.at(0).sizingCase)), sizing.results) << sizing.name;
    }
}

// Keys this program does not read, at the top level and inside a sizing, must survive a parse and
// a save. A sizing whose results are null is saved with no results key at all.
TEST_F(SizingFiles, KeysThisProgramDoesNotKnowAreKept)
{
    const std::string text = R"({"format": "pelgo-sizing", "format_version": 1, "customer": "ACME",
        "sizings": [{"name": "P-1", "case": {"market": "IEC"}, "tag_number": "P-1A", "results": null}]})";
    const SizingFileRead read = parseSizingFile(text);
    ASSERT_TRUE(read.file) << read.error;
    const json saved = json::parse(sizingFileText(*read.file, "1.0"));
    EXPECT_EQ(saved["customer"], "ACME");
    EXPECT_EQ(saved["sizings"][0]["tag_number"], "P-1A");
    EXPECT_EQ(saved["format"], "pelgo-sizing");
    EXPECT_EQ(saved["program_version"], "1.0");
    EXPECT_FALSE(saved["sizings"][0].contains("results")); // never sized: nothing to keep
}

// A file holding just a case opens as a one-sizing project. The sizing's name comes from the case
// itself when it has one. Otherwise it comes from the second argument, here "motor-7".
TEST_F(SizingFiles, ABareCaseOpensAsOneSizing)
{
    const SizingFileRead named = parseSizingFile(example("pump").dump(), "pump");
    ASSERT_TRUE(named.file) << named.error;
    ASSERT_EQ(named.file->sizings.size(), 1u);
    EXPECT_EQ(named.file->sizings[0].name, "Cooling water pump P-101");
    EXPECT_EQ(named.file->sizings[0].sizingCase, example("pump"));

    const SizingFileRead unnamed = parseSizingFile(R"({"market": "IEC", "motor": {"power": 30}})", "motor-7");
    ASSERT_TRUE(unnamed.file);
    EXPECT_EQ(unnamed.file->sizings[0].name, "motor-7");
}

// Format 3 with oldest_reader 1 still opens, with one warning naming the format and
// fromNewerProgram set. Raising oldest_reader to 2 makes this program too old, so the file is
// refused with NeedsNewer instead.
TEST_F(SizingFiles, ANewerFormatOpensWithAWarningOrIsRefused)
{
    const SizingFileRead readable = parseSizingFile(
        R"({"format": "pelgo-sizing", "format_version": 3, "oldest_reader": 1, "sizings": [{"case": {}}]})");
    ASSERT_TRUE(readable.file) << readable.error;
    ASSERT_EQ(readable.warnings.size(), 1u);
    EXPECT_NE(readable.warnings[0].find("format 3"), std::string::npos);
    EXPECT_TRUE(readable.fromNewerProgram);

    // A version too large for any whole number the program holds is still
    // newer, not wrapped round to an old one.
    const SizingFileRead huge = parseSizingFile(
        R"({"format": "pelgo-sizing", "format_version": 18446744073709551615, "sizings": [{"case": {}}]})");
    ASSERT_TRUE(huge.file) << huge.error;
    EXPECT_TRUE(huge.fromNewerProgram);
    ASSERT_EQ(huge.warnings.size(), 1u);
    EXPECT_NE(huge.warnings[0].find("format 18446744073709551615"), std::string::npos) << huge.warnings[0];

    const SizingFileRead unreadable = parseSizingFile(
        R"({"format": "pelgo-sizing", "format_version": 3, "oldest_reader": 2, "sizings": [{"case": {}}]})");
    EXPECT_FALSE(unreadable.file);
    EXPECT_NE(unreadable.error.find("newer program"), std::string::npos) << unreadable.error;
    EXPECT_EQ(unreadable.problem, SizingFileProblem::NeedsNewer);
}

// Each broken text comes with a fragment its error must contain and the problem kind it must be
// sorted into.
struct BrokenFile {
    std::string text;
    const char* message; // a part of the message
    SizingFileProblem problem;
};

// Some texts are a million characters long, so gtest's printout of the parameter is cut to the
// first 80.
void PrintTo(const BrokenFile& file, std::ostream* os)
{
    *os << file.text.substr(0, 80);
}

class BrokenSizingFiles : public ::testing::TestWithParam<BrokenFile> {};

// The wizard shows `detail` inside `error`, so `detail` must be a substring of `error`.
TEST_P(BrokenSizingFiles, AreRefusedWithAMessageThatSaysWhere)
{
    const SizingFileRead read = parseSizingFile(GetParam().text);
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.error.find(GetParam().message), std::string::npos) << read.error;
    EXPECT_EQ(read.problem, GetParam().problem) << read.error;
    // What the wizard shows in parentheses is the message without its problem's words.
    EXPECT_NE(read.error.find(read.detail), std::string::npos) << read.detail;
}

// Lists nested `depth` deep under a key this program keeps without reading.
std::string nestedUnderUnknownKey(std::size_t depth)
{
    // The document object is itself one level, so `depth` lists under "x" make `depth` + 1 levels.
    // With 255 lists the file reaches 256 and is accepted; with 257 it is refused.
    return R"({"format": "pelgo-sizing", "format_version": 1, "x": )" + std::string(depth, '[') +
           std::string(depth, ']') + R"(, "sizings": [{"name": "a", "case": {"market": "IEC"}}]})";
}

// Text that is not JSON, not an object, or not in this format is NotSizingFile, while the right
// format with wrong members is Damaged. No sizings is Empty, and an oldest_reader this program
// cannot meet is NeedsNewer. Nesting past 256 levels is refused even when it sits under a key that
// is only kept or fills the whole text.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSizingFiles, ::testing::Values(
    BrokenFile{"", "not a sizing file", SizingFileProblem::NotSizingFile},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [{"name": "P-1", "case": {"mar)", "not a sizing file",
               SizingFileProblem::NotSizingFile},
    BrokenFile{"[1, 2, 3]", "not a JSON object", SizingFileProblem::NotSizingFile},
    BrokenFile{R"({"title": "a drawing"})", "neither", SizingFileProblem::NotSizingFile},
    BrokenFile{R"({"format": "drawing", "sizings": []})", "\"format\"", SizingFileProblem::NotSizingFile},
    BrokenFile{R"({"format": "pelgo-sizing"})", "\"sizings\"", SizingFileProblem::Damaged},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": {"a": 1}})", "\"sizings\"", SizingFileProblem::Damaged},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [7]})", "sizings[0] is not an object", SizingFileProblem::Damaged},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [{"case": {}}, {"name": "x"}]})", "sizings[1].case",
               SizingFileProblem::Damaged},
    BrokenFile{R"({"format": "pelgo-sizing", "sizings": [{"name": 5, "case": {}}]})", "sizings[0].name",
               SizingFileProblem::Damaged},
    BrokenFile{R"({"format": "pelgo-sizing", "format_version": "1", "sizings": []})", "format_version",
               SizingFileProblem::Damaged},
    BrokenFile{"{\"format\": \"pelgo-sizing\", \"sizings\": [{\"name\": \"\xC7\xE3o\", \"case\": {}}]}",
               "not a sizing file", SizingFileProblem::NotSizingFile},
    // Nothing to open: refused here as in the wizard.
    BrokenFile{R"({"format": "pelgo-sizing", "format_version": 1, "sizings": []})", "holds no sizing",
               SizingFileProblem::Empty},
    // The largest whole numbers do not wrap round to an old format.
    BrokenFile{R"({"format": "pelgo-sizing", "format_version": 18446744073709551615,
                   "oldest_reader": 18446744073709551615, "sizings": [{"case": {}}]})",
               "read from format 18446744073709551615 on", SizingFileProblem::NeedsNewer},
    BrokenFile{R"({"format": "pelgo-sizing", "oldest_reader": 9223372036854775808, "sizings": [{"case": {}}]})",
               "needs a newer program", SizingFileProblem::NeedsNewer},
    // Nesting a reader cannot follow, even under a key that is only kept.
    BrokenFile{nestedUnderUnknownKey(257), "nested deeper than 256 levels", SizingFileProblem::NotSizingFile},
    BrokenFile{nestedUnderUnknownKey(1000000), "nested deeper than 256 levels", SizingFileProblem::NotSizingFile},
    BrokenFile{std::string(1000000, '['), "nested deeper than 256 levels", SizingFileProblem::NotSizingFile}));

// A bare case is saved three levels down (the file, its sizings, the
// sizing): it opens only when the file it is saved to opens again.
TEST_F(SizingFiles, ABareCaseOpensWhenItsSavedFileOpensAgain)
{
    // The case object and its motor make two levels, and the lists under "x" make the other depth
    // - 2.
    const auto bareCase = [](std::size_t depth) {
        // The case and its motor are two levels, the lists the rest.
        return R"({"market": "IEC", "motor": {"x": )" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}}";
    };
    // Saving wraps a bare case in three more levels: the file, its sizings list and the sizing. So
    // 253 becomes 256, which is still within the file limit.
    const SizingFileRead opens = parseSizingFile(bareCase(253));
    ASSERT_TRUE(opens.file) << opens.error;
    const SizingFileRead again = parseSizingFile(sizingFileText(*opens.file, "1.0"));
    ASSERT_TRUE(again.file) << again.error;
    EXPECT_EQ(again.file->sizings.at(0).sizingCase, opens.file->sizings.at(0).sizingCase);

    // At 254 the saved file would need 257 levels, so the bare case is refused here even though
    // pelgo-size's parseCase accepts the same text.
    const SizingFileRead refused = parseSizingFile(bareCase(254));
    EXPECT_FALSE(refused.file);
    EXPECT_EQ(refused.error, "not a sizing file: lists and objects are nested deeper than 253 levels");
    // The same case is a case within the limit for pelgo-size.
    EXPECT_TRUE(parseCase(bareCase(254)).ok());
}

// This is the deepest file that opens. After a save and reopen, the kept unknown keys must compare
// equal.
TEST_F(SizingFiles, NestingWithinTheLimitUnderAKeptKeyIsKeptAndSavedAgain)
{
    // The document is one level, the key's lists the other 255.
    const SizingFileRead read = parseSizingFile(nestedUnderUnknownKey(255));
    ASSERT_TRUE(read.file) << read.error;
    const SizingFileRead again = parseSizingFile(sizingFileText(*read.file, "1.0"));
    ASSERT_TRUE(again.file) << again.error;
    EXPECT_EQ(again.file->unknownKeys, read.file->unknownKeys);
}

TEST_F(SizingFiles, AFileThatCannotBeReadNamesItsPath)
{
    // A file that cannot be opened is Unreadable. Its error names the path, and its detail carries
    // the system's reason for the failure.
    const SizingFileRead read = readSizingFile(folder_ / "missing.pelgo");
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.error.find("missing.pelgo"), std::string::npos);
    EXPECT_EQ(read.problem, SizingFileProblem::Unreadable);
    EXPECT_EQ(read.detail, "cannot be read (No such file or directory)");
}

// The first save holds one sizing. The second adds another, so its content is longer than the old
// file.
TEST_F(SizingFiles, AFailedSaveLeavesTheOldFileWhole)
{
    const fs::path path = folder_ / "plant.pelgo";
    SizingFile project;
    project.sizings.push_back(Sizing{"P-1", example("pump"), json(), json::object()});
    ASSERT_EQ(writeSizingFile(path, project, "1.0").message, "");
    const std::string before = readText(path);

    // The disk fills up while the new content is written.
    project.sizings.push_back(Sizing{"F-1", example("fan"), json(), json::object()});
    // `written` lives outside the block so the size limit is lifted before the old file is read
    // back for comparison.
    FileWrite written;
    {
        // Capping file size at the old file's length makes the longer second save fail partway.
        // The error must name the path and give the system's reason, and the old file's bytes must
        // be unchanged.
        const test::FileSizeLimit full(before.size());
        written = writeSizingFile(path, project, "1.0");
    }
    EXPECT_NE(written.message.find(path.string()), std::string::npos) << written.message;
    EXPECT_EQ(written.reason, "File too large");
    EXPECT_EQ(readText(path), before);
}

// After the first save the file is restricted to owner read and write. The second save must keep
// exactly those permissions, and the file must still open with both sizings.
TEST_F(SizingFiles, ASaveKeepsTheFilesPermissions)
{
    const fs::path path = folder_ / "private.pelgo";
    SizingFile project;
    project.sizings.push_back(Sizing{"P-1", example("pump"), json(), json::object()});
    ASSERT_EQ(writeSizingFile(path, project, "1.0").message, "");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    project.sizings.push_back(Sizing{"F-1", example("fan"), json(), json::object()});
    ASSERT_EQ(writeSizingFile(path, project, "1.0").message, "");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readSizingFile(path).file->sizings.size(), 2u);
}

// A name holding bytes that are not valid text must not stop a save. It reopens with its valid
// prefix intact and its bad bytes replaced.
TEST_F(SizingFiles, TextsWithBadBytesDoNotStopASave)
{
    SizingFile project;
    project.sizings.push_back(Sizing{"Bomba \xE7\xE3", {{"market", "IEC"}}, json(), json::object()});
    const fs::path path = folder_ / "latin1.pelgo";
    ASSERT_EQ(writeSizingFile(path, project, "1.0").message, "");
    const SizingFileRead read = readSizingFile(path);
    ASSERT_TRUE(read.file) << read.error;
    const std::string& name = read.file->sizings[0].name;
    EXPECT_EQ(name.rfind("Bomba ", 0), 0u);
    EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos); // each bad byte shown as U+FFFD
}

// The project list's columns come from the keys the case and the results are
// written with: a key renamed on one side only would empty a column.
TEST_F(SizingFiles, AProjectListsEachSizingsNameMotorLoadAndModels)
{
    // Reading the shipped plant project checks its listing against the keys the case and the
    // results are stored under.
    const SizingFileRead plant = readSizingFile(std::string(PELGO_SOURCE_DIR) + "/examples/plant.pelgo");
    ASSERT_TRUE(plant.file) << plant.error;
    struct Case {
        std::size_t index;
        SizingListing expected;
    };
    for (const Case& c : {Case{0,
                               {"Cooling water pump P-101", "30 kW, 400 V", "Centrifugal pump \u2013 valve open",
                                "TV04-0060-4B", "TV04-0060-4B"}},
                          Case{2,
                               {"Conveyor C-3, starts loaded", "40 HP, 460 V", "Belt conveyor \u2013 loaded",
                                "TV04-0060-4A", "TV04-0060-4A"}}}) {
        ASSERT_LT(c.index, plant.file->sizings.size());
        // Rows are built in the language passed, here English.
        const SizingListing listing = listingOf(plant.file->sizings[c.index], "ENG");
        EXPECT_EQ(listing.name, c.expected.name);
        EXPECT_EQ(listing.motor, c.expected.motor) << c.expected.name;
        EXPECT_EQ(listing.load, c.expected.load) << c.expected.name;
        EXPECT_EQ(listing.rampModel, c.expected.rampModel) << c.expected.name;
        EXPECT_EQ(listing.currentLimitModel, c.expected.currentLimitModel) << c.expected.name;
    }

    // Results as the wizard stores them after sizing.
    Sizing sized;
    sized.name = "pump";
    sized.sizingCase = example("pump");
    const CaseResult result = runCase(sized.sizingCase);
    ASSERT_EQ(result.outcome, Outcome::Sized) << result.message;
    sized.results = lastResults(result);
    const SizingListing listing = listingOf(sized, "ENG");
    ASSERT_FALSE(result.summary.load.empty());
    EXPECT_EQ(listing.load, result.summary.load.front().value);
    EXPECT_EQ(listing.rampModel, result.ramp.model);
    EXPECT_EQ(listing.currentLimitModel, result.currentLimit.model);
    EXPECT_FALSE(listing.rampModel.empty());

    // Never sized: the case's load type, and no models.
    Sizing unsized;
    unsized.name = "new";
    // The motor column shows the stored power and unit as text, comma included. An empty Sizing
    // gives an empty motor.
    unsized.sizingCase = {{"motor", {{"power", "7,5"}, {"unit", "kW"}}}, {"load", {{"type", "Fan"}}}};
    const SizingListing bare = listingOf(unsized, "ENG");
    EXPECT_EQ(bare.motor, "7,5 kW");
    EXPECT_EQ(bare.load, "Fan");
    EXPECT_EQ(bare.rampModel, "");
    EXPECT_EQ(bare.currentLimitModel, "");
    EXPECT_EQ(listingOf(Sizing{}, "ENG").motor, "");

    // The load is named in the list's language, whichever language it was
    // stored in; a name the load list does not hold is shown as stored.
    for (const char* stored : {"Bomba centr\u00edfuga \u2013 v\u00e1lvula aberta", "Centrifugal pump \u2013 valve open"}) {
        unsized.sizingCase["load"]["type"] = stored;
        EXPECT_EQ(listingOf(unsized, "ENG").load, "Centrifugal pump \u2013 valve open") << stored;
        EXPECT_EQ(listingOf(unsized, "POR").load, "Bomba centr\u00edfuga \u2013 v\u00e1lvula aberta") << stored;
    }
    // Fan is restored so the following check starts from a load name that is not translated.
    unsized.sizingCase["load"]["type"] = "Fan";

    // A method without a model is told in the list's language, not in the
    // stored text of the last sizing.
    unsized.results = {{"results", {{"voltage_ramp", {{"available", false}, {"model", "stored text"}}}}}};
    const std::string told = listingOf(unsized, "POR").rampModel;
    EXPECT_EQ(told, wizard::modelOnPaper("POR", false, "stored text"));
    EXPECT_NE(told, "stored text");
}

// Only the .pelgo extension marks a sizing file. A bare "pelgo" with no dot does not count.
TEST(SizingFilePaths, AreKnownByTheirExtension)
{
    EXPECT_TRUE(isSizingFilePath("plant.pelgo"));
    EXPECT_FALSE(isSizingFilePath("pump.json"));
    EXPECT_FALSE(isSizingFilePath("pelgo"));
}

} // namespace
} // namespace pelgo::size
