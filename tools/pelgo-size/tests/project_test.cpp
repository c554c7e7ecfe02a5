// pelgo-size on a whole project: the project report page, and the summary
// and bill of materials a purchaser reads into a spreadsheet.

#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace pelgo::size {
namespace {

using nlohmann::json;
using test::ProgramRun;
using test::runProgram;
namespace fs = std::filesystem;

// Runs pelgo-size on whole projects and checks what it writes: the CSV and JSON-lines summary, the
// bill of materials in CSV and text, and the HTML report page. Each test makes its inputs in a
// Scratch folder, runs the program through runProgram, and reads back stdout or the written file.
// CSV output is parsed by Python's csv module, so quoting is judged by a reader other than the
// program's own. smallProject derives a three-sizing project from the example plant with one
// user-chosen sizing whose stored results are stale and one that fails. kProjects pairs each input
// with its sizing count and expected exit status.
const std::string kExamples = std::string(PELGO_SOURCE_DIR) + "/examples/";

// Reads the whole file as bytes, with no newline translation; a file that cannot be opened gives
// an empty string, not an error.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of the test's own below the temporary folder, removed afterwards.
class Scratch {
public:
    // Removes any folder left by an earlier run of the same test before creating it, so each test
    // starts empty.
    Scratch()
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    // Named after the current test so different tests get different folders; a Scratch must
    // therefore be built inside a test body, where current_test_info() is set.
    fs::path path_ = fs::temp_directory_path() /
                     ("pelgo-size-project-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// A small project: the plant's first two sizings, the second with its
// current limit chosen and its stored ramp model out of date, and a sizing
// that fails.
fs::path smallProject(const fs::path& folder)
{
    // Keeps only the plant's first two sizings and adds a third, copied from the first, whose name
    // holds a comma and quotes to exercise CSV quoting and HTML escaping, and whose current_limit
    // of 250 is expected to fail with status 2.
    std::ifstream in(kExamples + "plant.pelgo");
    json file = json::parse(in);
    json& sizings = file["sizings"];
    // Erases from the third sizing on, so the plant example must hold at least two sizings.
    sizings.erase(sizings.begin() + 2, sizings.end());
    sizings[1]["chosen_method"] = "current_limit";
    // A stored ramp model that differs from what sizing now gives is expected to show as
    // results_stale in the summary and as a note in the report.
    sizings[1]["results"]["results"]["voltage_ramp"]["model"] = "TV03-0085-4B";
    json failing = sizings[0];
    failing["name"] = "Pump, \"spare\"";
    failing["case"]["current_limit"] = 250;
    sizings.push_back(failing);
    const fs::path path = folder / "small.pelgo";
    // The temporary ofstream is flushed and closed at the end of this statement, before the path
    // is returned for the program to read.
    std::ofstream(path) << file.dump(2);
    return path;
}

// The rows of a CSV text as Python's csv module reads them, as JSON.
json csvRows(const fs::path& csv)
{
    // The path is appended to the shell command unquoted, so it must hold no spaces.
    const std::string command = "python3 -c \"import csv, json, sys; "
                                "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))))\" " +
                                csv.string();
    std::string output;
    // If the pipe cannot be opened or Python prints nothing, output stays empty and json::parse
    // below throws, which fails the test.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return json::parse(output);
}

// One input for the export tests: a label for the trace, a function giving the file to run
// (smallProject writes into the folder passed, the others ignore it), the expected number of
// sizings, and the expected exit status.
struct ProjectCase {
    const char* what;
    std::function<fs::path(const fs::path&)> file;
    std::size_t sizings;
    int status; // that of the first sizing that failed
};

// The plant holds 9 sizings; the small project has 3, one failing with status 2; a bare case file
// counts as one sizing.
const ProjectCase kProjects[] = {
    {"the example plant", [](const fs::path&) { return fs::path(kExamples + "plant.pelgo"); }, 9, 0},
    {"a small project", smallProject, 3, 2},
    {"a case file", [](const fs::path&) { return fs::path(kExamples + "pump.json"); }, 1, 0},
};

TEST(ProjectExport, TheCsvSummaryReadsAsOneRowPerSizingWithPointDecimals)
{
    for (const ProjectCase& c : kProjects) {
        SCOPED_TRACE(c.what);
        // A fresh folder per project, since smallProject writes its file there and the CSV is
        // saved there too.
        const Scratch scratch;
        // A comma locale must not change the CSV's numbers.
        const ProgramRun run =
            runProgram("--summary --format csv " + c.file(scratch.path()).string(), "", "env LC_ALL=pt_BR.UTF-8");
        EXPECT_EQ(run.status, c.status) << run.errors;
        const fs::path csv = scratch.path() / "summary.csv";
        // Written in binary so whatever row endings the program writes reach the csv reader
        // unchanged.
        std::ofstream(csv, std::ios::binary) << run.output;
        const json rows = csvRows(csv);
        // One header row plus one row per sizing, failed sizings included.
        ASSERT_EQ(rows.size(), c.sizings + 1) << run.output;
        const json& header = rows[0];
        // Finds a column by its header name so the test does not depend on column order; a missing
        // name fails the test and names the column.
        const auto column = [&](const std::string& name) {
            const auto found = std::find(header.begin(), header.end(), name);
            EXPECT_NE(found, header.end()) << name;
            return static_cast<std::size_t>(found - header.begin());
        };
        for (std::size_t i = 1; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].size(), header.size()) << i;
            // Every CSV field arrives as a JSON string, so the time converts directly to
            // std::string.
            const std::string time = rows[i][column("voltage_ramp_time_s")];
            // An empty error column marks a sized row: its time must use a point decimal, e.g.
            // 12.5 and not 12,5 under the comma locale, and a model must be chosen; a failed row
            // leaves the time empty.
            if (rows[i][column("error")] == "") {
                EXPECT_TRUE(std::regex_match(time, std::regex("[0-9]+(\\.[0-9]+)?"))) << time;
                EXPECT_NE(rows[i][column("chosen_model")], "");
            } else {
                EXPECT_EQ(time, "");
            }
        }
    }
}

TEST(ProjectExport, TheSmallProjectsRowsSayTheChoiceStalenessAndFailure)
{
    const Scratch scratch;
    const fs::path file = smallProject(scratch.path());
    const ProgramRun run = runProgram("--summary --format jsonl " + file.string());
    // Status 2 comes from the failing third sizing; the rows of the other two are still written.
    EXPECT_EQ(run.status, 2);
    // The error names the sizing as written, quotes unescaped, followed by the refused field.
    EXPECT_NE(run.errors.find("Pump, \"spare\": current_limit:"), std::string::npos) << run.errors;
    std::istringstream lines(run.output);
    std::vector<json> rows;
    // Each output line is one JSON object, one per sizing in file order.
    for (std::string line; std::getline(lines, line);)
        rows.push_back(json::parse(line));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["chosen"]["method"], "voltage_ramp");
    EXPECT_EQ(rows[0]["chosen"]["by_user"], false);
    EXPECT_EQ(rows[0]["results_stale"], false);
    EXPECT_EQ(rows[1]["chosen"]["method"], "current_limit");
    EXPECT_EQ(rows[1]["chosen"]["by_user"], true);
    EXPECT_EQ(rows[1]["results_stale"], true);
    EXPECT_EQ(rows[2]["ok"], false);
    EXPECT_EQ(rows[2]["error"]["field"], "current_limit");
}

TEST(ProjectExport, TheBillOfMaterialsTotalsTheChosenModels)
{
    // The summary gives the expected totals: each sizing adds one to its chosen model and, where
    // its alternative model column is not empty, one to that alternative.
    const ProgramRun summary = runProgram("--summary --format jsonl " + kExamples + "plant.pelgo");
    ASSERT_EQ(summary.status, 0) << summary.errors;
    std::map<std::string, int> chosen, alternatives;
    std::istringstream lines(summary.output);
    for (std::string line; std::getline(lines, line);) {
        const json row = json::parse(line);
        // operator[] creates a zero count for a model seen first, so the increment counts it from
        // 1.
        ++chosen[row["chosen"]["model"]];
        if (row["chosen"]["model_tarvo06"] != "")
            ++alternatives[row["chosen"]["model_tarvo06"]];
    }

    const Scratch scratch;
    const ProgramRun bill = runProgram("--bom --format csv " + kExamples + "plant.pelgo");
    ASSERT_EQ(bill.status, 0) << bill.errors;
    std::ofstream(scratch.path() / "bill.csv", std::ios::binary) << bill.output;
    const json rows = csvRows(scratch.path() / "bill.csv");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], json({"kind", "model", "quantity", "sizings"}));
    std::map<std::string, int> billed, billedAlternatives;
    // Rows of kind device add to the chosen totals and every other kind to the alternatives;
    // quantities come as CSV strings, hence stoi.
    for (std::size_t i = 1; i < rows.size(); ++i)
        (rows[i][0] == "device" ? billed : billedAlternatives)[rows[i][1]] += std::stoi(rows[i][2].get<std::string>());
    // Both maps must match exactly, e.g. a model chosen by 3 sizings must be billed with quantity
    // 3.
    EXPECT_EQ(billed, chosen);
    EXPECT_EQ(billedAlternatives, alternatives);

    // The text form totals them under the catalogue's captions.
    const ProgramRun text = runProgram("--bom " + kExamples + "plant.pelgo");
    EXPECT_NE(text.output.find("Bill of materials - Chosen device"), std::string::npos) << text.output;
    // The total of 9 is one device per sizing of the plant.
    EXPECT_TRUE(std::regex_search(text.output, std::regex("\nTotal +9\n"))) << text.output;
}

TEST(ProjectExport, TheReportOfASizingFileHoldsEverySizingAndMarksStaleResults)
{
    const Scratch scratch;
    const fs::path page = scratch.path() / "project.html";
    // The report is still written although one sizing fails, with every sizing's name
    // HTML-escaped.
    const ProgramRun run = runProgram("--report " + page.string() + " " + smallProject(scratch.path()).string());
    EXPECT_EQ(run.status, 2) << run.errors; // the failing sizing, told, and the page still written
    const std::string html = readText(page);
    EXPECT_NE(html.find("Cooling water pump P-101"), std::string::npos);
    EXPECT_NE(html.find("Boiler draught fan"), std::string::npos);
    EXPECT_NE(html.find("Pump, &quot;spare&quot;"), std::string::npos);
    // The apostrophe appears as &#39; in the page, so the escaped form is searched.
    EXPECT_NE(html.find("re-sized with today&#39;s data"), std::string::npos) << "the stale sizing is marked";
    EXPECT_NE(html.find("not chosen by the user"), std::string::npos);
    // Two sized reports of three pages after the cover and the bill.
    EXPECT_NE(html.find("Page 8 of 8"), std::string::npos);
}

} // namespace
} // namespace pelgo::size
