// Selection tables: every row is the single sizing of its motor, whatever
// the number of threads, and each output format holds what it should.

#include "pelgo/test/TestSupport.h"

#include "ProgramRun.h"
#include "SelectionTable.h"
#include "TableOutput.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

namespace pelgo::size {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The shipped data with a motor catalogue cut down to three rated powers per
// number of poles, so a whole table is a few rows.
class SmallCatalogue {
public:
    // Builds the reduced data before any test body runs. It wipes and recreates a per-process
    // temporary folder, copies the shipped XML folder into it, then strips from the rated-power
    // list every power not in kKept.
    SmallCatalogue()
    {
        // Cleared first, so a folder left with the same process id by an earlier run does not make
        // the copy fail on files that already exist.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy(test::shippedData() + "/XML", folder_ / "XML");
        const fs::path powers = folder_ / "XML" / "Potencia_Nominal.xml";
        pugi::xml_document document;
        document.load_file(powers.c_str());
        // The nodes to drop are gathered first and removed after the loop, so the node set
        // returned by select_nodes is never edited while it is walked.
        std::vector<pugi::xml_node> dropped;
        // The match is on the attribute's text, not its number: a power kept only when
        // vl_potencia_kw reads exactly "4", "30" or "75".
        for (const pugi::xpath_node found : document.select_nodes("//potencia"))
            if (!kKept.count(found.node().attribute("vl_potencia_kw").value()))
                dropped.push_back(found.node());
        for (pugi::xml_node node : dropped)
            node.parent().remove_child(node);
        document.save_file(powers.c_str());
    }
    // The whole copy goes when the fixture ends. Copying is deleted so that two objects never
    // remove the same folder.
    ~SmallCatalogue() { fs::remove_all(folder_); }
    SmallCatalogue(const SmallCatalogue&) = delete;
    SmallCatalogue& operator=(const SmallCatalogue&) = delete;

    std::string folder() const { return folder_.string(); }
    // Three powers per number of poles. The row counts below compare with kKept.size(), so each
    // pole group must have exactly these three.
    static inline const std::set<std::string> kKept = {"4", "30", "75"};

private:
    // The process id keeps test processes running side by side apart. Tests in one process reuse
    // this path one after another, which is why the constructor clears it.
    fs::path folder_ = fs::temp_directory_path() / ("pelgo-size-table-" + std::to_string(getpid()));
};

class Table : public ::testing::Test {
protected:
    // Declaration order matters. The catalogue is built first, so its folder exists before the
    // guard points the program at it, and it is destroyed last, after both guards have restored
    // their state.
    SmallCatalogue catalogue;
    test::ProgramFolderGuard folder{catalogue.folder()};
    test::LocaleGuard locale{test::kPointLocale};

    // `poles` may be "all" or one number. The same template builds the table and, with poles and
    // power overwritten, the single case each row is compared with.
    static json pumpTemplate(const json& poles)
    {
        return {{"language", "ENG"},
                {"market", "IEC"},
                {"motor", {{"line", 201}, {"poles", poles}, {"power", 999}, {"voltage", 400}}},
                {"load", {{"type", "Centrifugal pump – valve open"}, {"starts_per_hour", 6}}},
                {"installation", {{"supply_voltage", 400}, {"bypass", true}}}};
    }
};

// Compares the fields of one starting method that a table row must share with a single run;
// `where` names the failing row in the message.
void expectSameMethod(const wizard::MethodResult& got, const wizard::MethodResult& want, const std::string& where)
{
    EXPECT_EQ(got.available, want.available) << where;
    EXPECT_EQ(got.model, want.model) << where;
    EXPECT_EQ(got.modelTarvo06, want.modelTarvo06) << where;
    EXPECT_EQ(got.setting, want.setting) << where;
    EXPECT_EQ(got.time, want.time) << where;
    EXPECT_EQ(got.rmsCurrent, want.rmsCurrent) << where;
}

TEST_F(Table, EveryRowIsTheSingleSizingOfItsMotor)
{
    // Two threads, so the rows are built concurrently.
    const SelectionTable table = buildTable(pumpTemplate("all"), 2);
    ASSERT_EQ(table.outcome, Outcome::Sized) << table.message;

    std::vector<std::string> poles;
    // Rows come grouped by poles, so counting changes of value counts the groups. For example,
    // rows with poles 2,2,2,4,4,4 give {2,4}.
    for (const TableRow& row : table.rows)
        if (poles.empty() || poles.back() != row.poles)
            poles.push_back(row.poles);
    EXPECT_GE(poles.size(), 2u) << "\"all\" gives a table per number of poles";
    // With three kept powers, two pole groups must give six rows: no motor missing, none twice.
    EXPECT_EQ(table.rows.size(), poles.size() * SmallCatalogue::kKept.size());

    for (const TableRow& row : table.rows) {
        const std::string where = row.poles + " poles, " + row.power;
        json single = pumpTemplate(row.poles);
        single["motor"]["power"] = row.power;
        // The reference is an independent single sizing of the same motor, with the row's poles
        // and power.
        const CaseResult want = runCase(single);
        ASSERT_EQ(row.result.outcome, want.outcome) << where;
        EXPECT_EQ(row.result.record.PotenciaKw(), want.record.PotenciaKw()) << where;
        EXPECT_EQ(row.result.record.CorrenteNominal(), want.record.CorrenteNominal()) << where;
        // The record holds the poles as an int, the row as text; stoi bridges the two.
        EXPECT_EQ(row.result.record.Polaridade(), std::stoi(row.poles)) << where;
        expectSameMethod(row.result.ramp, want.ramp, where + ", ramp");
        expectSameMethod(row.result.currentLimit, want.currentLimit, where + ", current limit");
    }
    // is_sorted fails when comp(next, previous) holds, here when a later row of the same pole
    // group has a lower power. Rows of different groups never compare as less, so the order
    // between groups is not checked.
    EXPECT_TRUE(std::is_sorted(table.rows.begin(), table.rows.end(), [](const TableRow& a, const TableRow& b) {
        return a.poles == b.poles && a.result.record.PotenciaKw() < b.result.record.PotenciaKw();
    })) << "powers rise within each number of poles";
}

TEST_F(Table, RowsDoNotDependOnTheNumberOfThreads)
{
    const json templateCase = pumpTemplate("all");
    // The one-thread JSON Lines text is the reference. Comparing whole texts also catches rows
    // that arrive in another order.
    const std::string oneThread = writeTable(buildTable(templateCase, 1), TableFormat::JsonLines);
    EXPECT_FALSE(oneThread.empty());
    // Each thread count must give byte-identical output, so the row order cannot depend on which
    // thread finishes first.
    for (const unsigned jobs : {2u, 5u})
        EXPECT_EQ(writeTable(buildTable(templateCase, jobs), TableFormat::JsonLines), oneThread) << jobs << " threads";
}

// One rejected template: `what` names the case, `outcome` and `field` are what the table must
// report for it.
struct BadTemplate {
    const char* what;
    json templateCase;
    Outcome outcome;
    const char* field;
    // Lets gtest print the case by its description instead of dumping the object.
    friend void PrintTo(const BadTemplate& c, std::ostream* os) { *os << c.what; }
};

class BadTemplates : public Table, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplates, FailTheWholeTableWithTheirMessage)
{
    // A bad template fails the whole table: the outcome and field come from the template, and no
    // row is built at all.
    const SelectionTable table = buildTable(GetParam().templateCase, 2);
    EXPECT_EQ(table.outcome, GetParam().outcome);
    EXPECT_EQ(table.field, GetParam().field);
    EXPECT_FALSE(table.message.empty());
    EXPECT_TRUE(table.rows.empty());
}

// Each case breaks one rule. Only the last, a JSON array, is refused as a case at all, and it
// names no field.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTemplates,
    ::testing::Values(
        BadTemplate{"a load type not offered", {{"language", "ENG"}, {"market", "IEC"}, {"load", {{"type", "Rocket"}}}},
                    Outcome::Invalid, "load.type"},
        BadTemplate{"a line not offered", {{"language", "ENG"}, {"market", "IEC"}, {"motor", {{"line", 999}}}},
                    Outcome::Invalid, "motor.line"},
        BadTemplate{"a number of poles not offered", {{"language", "ENG"}, {"market", "IEC"}, {"motor", {{"poles", 3}}}},
                    Outcome::Invalid, "motor.poles"},
        BadTemplate{"a duty the load screen refuses",
                    {{"language", "ENG"}, {"market", "IEC"}, {"load", {{"duty_factor", 500}}}}, Outcome::Invalid,
                    "load.duty_factor"},
        BadTemplate{"not an object", json::array({1, 2}), Outcome::BadCase, ""}),
    [](const auto& info) {
        // Makes a valid test name by turning each character that is not a letter or digit into
        // '_'; for example, "not an object" becomes "not_an_object".
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(Table, HtmlIsEscapedAndHasNoScript)
{
    json templateCase = pumpTemplate(4);
    // The reference holds each character HTML needs escaped: <, >, " and &.
    templateCase["load"]["reference"] = "<script>alert(\"P&1\")</script>";
    const std::string page = writeTable(buildTable(templateCase, 2), TableFormat::Html);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Each one must appear escaped: < as &lt;, > as &gt;, " as &quot;, & as &amp;.
    EXPECT_NE(page.find("&lt;script&gt;alert(&quot;P&amp;1&quot;)&lt;/script&gt;"), std::string::npos);
    // rfind with position 0 can only match at the start, so the page must begin with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // The first cell of the first data row must be a number cell: both searches must land on the
    // same position.
    EXPECT_EQ(page.find("<tr><td"), page.find("<tr><td class=\"number\">")) << "numbers align right";
}

TEST_F(Table, CsvKeepsItsColumnsUnderACommaLocale)
{
    // Switches to a comma decimal locale. A writer formatting numbers through the locale would
    // write commas inside values and shift the columns.
    test::LocaleGuard comma(test::kCommaLocale);
    const std::string csv = writeTable(buildTable(pumpTemplate(4), 2), TableFormat::Csv);
    std::istringstream lines(csv);
    std::string header;
    std::getline(lines, header);
    // Counts commas per line. Every row must have as many as the header, so no value adds a
    // separator.
    const auto fields = [](const std::string& line) { return std::count(line.begin(), line.end(), ','); };
    std::size_t rows = 0;
    for (std::string line; std::getline(lines, line); ++rows)
        EXPECT_EQ(fields(line), fields(header)) << line;
    EXPECT_EQ(rows, SmallCatalogue::kKept.size());
    // The rated power 30 must appear as a bare field between separators.
    EXPECT_NE(csv.find(",30,"), std::string::npos) << "plain numbers";
}

TEST_F(Table, TextHasATablePerNumberOfPolesWithAlignedColumns)
{
    const std::string text = writeTable(buildTable(pumpTemplate("all"), 2), TableFormat::Text);
    EXPECT_NE(text.find("Number of poles: 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Number of poles: 4\n"), std::string::npos) << text;
    // Below each caption line, the model column starts at the same place on every row.
    std::istringstream lines(text);
    // Stays npos until the first caption line, so lines before any table are not checked.
    std::size_t modelColumn = std::string::npos;
    for (std::string line; std::getline(lines, line);) {
        // Each caption line resets the column, since each pole table may be aligned on its own.
        if (line.find("Rated power") == 0) {
            modelColumn = line.find("Model");
        } else if (modelColumn != std::string::npos && line.find(" kW ") != std::string::npos) {
            // At the header's Model position, a row holds either a model name starting "TV" or the
            // no-model text.
            EXPECT_TRUE(line.compare(modelColumn, 2, "TV") == 0 ||
                        line.compare(modelColumn, 18, "No model available") == 0)
                << line;
        }
    }
    EXPECT_EQ(text.find("Help"), std::string::npos) << "a table has no Help to point to";
}

// Runs the built program. A sized case exits 0; a template the sizing rejects exits 2, with the
// field in the error line; an unknown format or input that is not JSON exits 1.
TEST(TableProgram, ExitStatusAndFormats)
{
    const std::string pump = std::string(PELGO_SOURCE_DIR) + "/examples/pump.json";
    const test::ProgramRun text = test::runProgram("--table " + pump);
    EXPECT_EQ(text.status, 0) << text.errors;
    EXPECT_NE(text.output.find("TV04-0060-4"), std::string::npos);

    // "-" reads the case from standard input, given here as the second argument.
    const test::ProgramRun invalid = test::runProgram("--table -", R"({"language": "ENG", "load": {"type": "Rocket"}})");
    EXPECT_EQ(invalid.status, 2);
    // The error line must begin with the program name followed by the failing field.
    EXPECT_EQ(invalid.errors.rfind("pelgo-size: load.type: ", 0), 0u) << invalid.errors;
    EXPECT_EQ(invalid.output, "");

    EXPECT_EQ(test::runProgram("--table --format pdf " + pump).status, 1);
    EXPECT_EQ(test::runProgram("--table -", "not json").status, 1);
}

} // namespace
} // namespace pelgo::size
