// pelgo-report end to end: what it refuses before any page is made, and how
// it writes the PDF and the picture.

#include "pelgo/test/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ReportRun {
    int status;         // -1 when killed by a signal
    std::string errors; // stderr
};

// Runs the built pelgo-report on the shipped data; `environment` goes before
// the program on the command line ("TMPDIR=...").
ReportRun runReport(const std::string& arguments, const std::string& environment = "")
{
    const fs::path errors = fs::temp_directory_path() / ("pelgo-report-test-" + std::to_string(::getpid()) + ".err");
    const std::string command = environment + " " + PELGO_PROGRAM_DIR + "/pelgo-report --data " +
                                pelgo::test::shippedData() + " " + arguments + " > /dev/null 2> " + errors.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    ReportRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    fs::remove(errors);
    return run;
}

class PelgoReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string in(const std::string& name) const { return (folder / name).string(); }

    fs::path folder = fs::temp_directory_path() / ("pelgo-report-test-" + std::to_string(::getpid()));
    const std::string pump = std::string(PELGO_SOURCE_DIR) + "/examples/pump.json";
};

// What can be refused is refused before the browser engine starts, with the
// file or the folder named.
TEST_F(PelgoReport, RefusesWhatItCannotReadOrWhereItCannotWorkWithAMessage)
{
    std::string deep;
    {
        std::ifstream example(pump);
        deep.assign(std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>());
        deep.replace(deep.find("\"motor\": {"), 10, "\"motor\": {\"x\": " + std::string(400000, '[') +
                                                        std::string(400000, ']') + ", ");
    }
    std::ofstream(in("deep.json")) << deep;
    ::mkfifo(in("pipe.json").c_str(), 0600);
    std::ofstream(in("a-file")) << "not a folder";
    const struct {
        const char* what;
        std::string arguments;
        std::string environment;
        int status;
        std::string message;
    } cases[] = {
        {"nested too deeply", "--pdf " + in("r.pdf") + " " + in("deep.json"), "", 1,
         in("deep.json") + ": not a JSON case: lists and objects are nested deeper than 256 levels"},
        {"a pipe", "--pdf " + in("r.pdf") + " " + in("pipe.json"), "", 1, in("pipe.json") + ": is not a regular file"},
        {"no temporary folder", "--pdf " + in("r.pdf") + " " + pump, "TMPDIR=" + in("missing"), 5,
         in("missing") + ": no temporary folder can be made there (No such file or directory)"},
        {"a temporary folder that is a file", "--pdf " + in("r.pdf") + " " + pump, "TMPDIR=" + in("a-file"), 5,
         in("a-file") + ": no temporary folder can be made there (Not a directory)"},
    };
    for (const auto& c : cases) {
        const ReportRun run = runReport(c.arguments, c.environment);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.errors;
        EXPECT_NE(run.errors.find("pelgo-report: " + c.message + "\n"), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_FALSE(fs::exists(in("r.pdf"))) << c.what;
    }
}

// The PDF and the picture are written like every file: missing folders are
// made, a file replaced keeps its permissions.
TEST_F(PelgoReport, WritesThePdfAndThePictureLikeEveryFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the embedded browser's allocator does not live with the sanitizer's";
#endif
    std::ofstream(in("private.png")) << "old";
    fs::permissions(in("private.png"), fs::perms::owner_read | fs::perms::owner_write);
    const ReportRun run = runReport("--pdf " + in("new/folders/report.pdf") + " --png " + in("private.png") + " " + pump);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_GT(fs::file_size(in("new/folders/report.pdf")), 1000u);
    EXPECT_GT(fs::file_size(in("private.png")), 1000u);
    EXPECT_EQ(fs::status(in("private.png")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// The sheets the printer makes of a project report are the sheets its page
// numbers count: no summary or report runs over onto a sheet of its own.
TEST_F(PelgoReport, TheProjectReportOfASizingFilePrintsOneSheetPerNumberedPage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the embedded browser's allocator does not live with the sanitizer's";
#endif
    const std::string plant = std::string(PELGO_SOURCE_DIR) + "/examples/plant.pelgo";
    const ReportRun run = runReport("--pdf " + in("plant.pdf") + " --html " + in("plant.html") + " " + plant);
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto text = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    std::smatch last;
    const std::string page = text(in("plant.html"));
    ASSERT_TRUE(std::regex_search(page, last, std::regex("Page 1 of ([0-9]+)"))) << "the cover is numbered";
    const int numbered = std::stoi(last[1]);
    const std::string pdf = text(in("plant.pdf"));
    const std::regex sheet("/Type\\s*/Page[^s]");
    const auto sheets = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), sheet), std::sregex_iterator());
    EXPECT_EQ(sheets, numbered);
}

} // namespace
