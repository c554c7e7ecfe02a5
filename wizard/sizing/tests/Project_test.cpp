// A project: the device each sizing counts, the bill of materials, stale
// stored results, and the printable page with every sizing on it.

#include "pelgo/test/TestSupport.h"

#include "pelgo/sizing/Project.h"
#include "pelgo/sizing/ProjectPage.h"
#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingFile.h"

#include "pelgo/Text.h"
#include "pelgo/wizard/PrintablePage.h"
#include "pelgo/wizard/Report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace pelgo::size {
namespace {

using nlohmann::json;

json example(const std::string& name)
{
    // Builds the path from the source tree's examples folder; json::parse throws when the file is
    // missing or not JSON, so a broken example fails the test with an exception.
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return json::parse(file);
}

SizingFile plant()
{
    // Goes through readSizingFile, the same path the program opens files with, so the shipped
    // example is checked as a real sizing file.
    const SizingFileRead read = readSizingFile(std::string(PELGO_SOURCE_DIR) + "/examples/plant.pelgo");
    // Throwing with the read's error makes a damaged shipped example fail every test that uses it,
    // rather than handing back an empty project.
    if (!read.file)
        throw std::runtime_error(read.error);
    return *read.file;
}

Sizing sizingOf(const std::string& name, json sizingCase, std::optional<StartMethod> chosen = std::nullopt)
{
    Sizing sizing;
    sizing.name = name;
    sizing.sizingCase = std::move(sizingCase);
    // The stored results are computed here with today's data, so resize on an untouched sizing
    // finds nothing stale; a test must edit `results` to make it stale.
    sizing.results = lastResults(runCase(sizing.sizingCase));
    // Left empty by default, so the device is picked by the rule rather than by the user.
    sizing.chosenMethod = chosen;
    return sizing;
}

// The pump with a pedestal of its own that needs a larger device for the
// voltage ramp (TV04-0085-4B) than for the current limit (TV04-0060-4B).
json pumpWithHighPedestal()
{
    json pump = example("pump");
    // The first test asserts that the two methods then name different models, so a change in the
    // data that removes this premise fails there first.
    pump["pedestal"] = 70;
    return pump;
}

// A small project: the ramp's device chosen by the user, the smaller device
// by the rule, the same pump twice, and a sizing the wizard would refuse.
SizingFile smallProject()
{
    SizingFile file;
    file.sizings.push_back(sizingOf("P-1 ramp chosen", pumpWithHighPedestal(), StartMethod::VoltageRamp));
    file.sizings.push_back(sizingOf("P-2 smaller device", pumpWithHighPedestal()));
    file.sizings.push_back(sizingOf("P-3 <pump> & co", example("pump")));
    // Still gets results from sizingOf, so the project lists it as a fourth sizing that is not
    // sized; the bill test checks exactly that at index 3.
    json refused = example("pump");
    refused["current_limit"] = 250; // below the least the motor needs
    file.sizings.push_back(sizingOf("P-4 refused", refused));
    return file;
}

class Projects : public ::testing::Test {
protected:
    // Every test of this fixture runs against the shipped data and the point locale held by these
    // two members.
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

TEST_F(Projects, TheChosenDeviceIsTheUsersElseTheSmallerOneElseTheVoltageRamp)
{
    const CaseResult highPedestal = runCase(pumpWithHighPedestal());
    const CaseResult tie = runCase(example("pump"));
    ASSERT_EQ(highPedestal.outcome, Outcome::Sized) << highPedestal.message;
    ASSERT_EQ(tie.outcome, Outcome::Sized) << tie.message;
    ASSERT_NE(highPedestal.ramp.model, highPedestal.currentLimit.model);

    CaseResult rampMissing = tie;
    rampMissing.ramp.available = false;
    CaseResult bothMissing = rampMissing;
    bothMissing.currentLimit.available = false;
    CaseResult failed;
    failed.outcome = Outcome::Invalid;

    struct Case {
        const char* what;
        // A reference: each case points at one of the results above, which outlive the loop.
        const CaseResult& result;
        std::optional<StartMethod> choice;
        StartMethod method;
        bool byUser;
        bool available;
    };
    // Traced: with different models and no choice the current limit wins; with the same model the
    // voltage ramp wins the tie; a choice of a method without a model falls to the other and is
    // not counted as the user's; when not sized the choice is ignored and nothing is available.
    const Case cases[] = {
        {"no choice, larger ramp device", highPedestal, std::nullopt, StartMethod::CurrentLimit, false, true},
        {"no choice, same device", tie, std::nullopt, StartMethod::VoltageRamp, false, true},
        {"user chose the larger device", highPedestal, StartMethod::VoltageRamp, StartMethod::VoltageRamp, true, true},
        {"user chose the current limit", tie, StartMethod::CurrentLimit, StartMethod::CurrentLimit, true, true},
        {"no ramp model", rampMissing, std::nullopt, StartMethod::CurrentLimit, false, true},
        {"user chose a method without a model", rampMissing, StartMethod::VoltageRamp, StartMethod::CurrentLimit,
         false, true},
        {"no model at all", bothMissing, std::nullopt, StartMethod::VoltageRamp, false, false},
        {"not sized", failed, StartMethod::CurrentLimit, StartMethod::VoltageRamp, false, false},
    };
    for (const Case& c : cases) {
        const ChosenDevice chosen = chosenDevice(c.result, c.choice);
        EXPECT_EQ(chosen.method, c.method) << c.what;
        EXPECT_EQ(chosen.byUser, c.byUser) << c.what;
        EXPECT_EQ(chosen.available, c.available) << c.what;
        const wizard::MethodResult& method =
            c.method == StartMethod::VoltageRamp ? c.result.ramp : c.result.currentLimit;
        // With nothing available both model texts are expected empty, whatever the method's result
        // holds.
        EXPECT_EQ(chosen.model, c.available ? method.model : "") << c.what;
        EXPECT_EQ(chosen.modelTarvo06, c.available ? method.modelTarvo06 : "") << c.what;
    }
}

TEST_F(Projects, TheBillOfMaterialsTotalsTheChosenModels)
{
    // The file name given here is what the project page later shows.
    const Project project = sizeProject(smallProject(), "small.pelgo");
    ASSERT_EQ(project.sizings.size(), 4u);
    EXPECT_FALSE(project.sizings[3].sized());

    // The user's ramp device once; the smaller (current limit) device of the
    // second pump and the plain pump's device, which is the same model.
    const CaseResult highPedestal = runCase(pumpWithHighPedestal());
    // Two lines, not three: the plain pump's device is the same model as the high-pedestal pump's
    // current-limit device, so P-2 and P-3 share a line with quantity 2, and P-4 adds none.
    ASSERT_EQ(project.bill.devices.size(), 2u);
    EXPECT_EQ(project.bill.devices[0].model, highPedestal.ramp.model);
    EXPECT_EQ(project.bill.devices[0].quantity, 1);
    EXPECT_EQ(project.bill.devices[0].sizings, std::vector<std::string>{"P-1 ramp chosen"});
    EXPECT_EQ(project.bill.devices[1].model, highPedestal.currentLimit.model);
    EXPECT_EQ(project.bill.devices[1].quantity, 2);
    EXPECT_EQ(project.bill.devices[1].sizings, (std::vector<std::string>{"P-2 smaller device", "P-3 <pump> & co"}));

    // The alternatives follow the chosen devices.
    int alternatives = 0;
    // The alternative models are counted by quantity, so the total must equal the number of
    // sizings whose chosen device names an alternative.
    for (const BillLine& line : project.bill.tarvo06)
        alternatives += line.quantity;
    int withAlternative = 0;
    for (const ProjectSizing& sizing : project.sizings)
        withAlternative += sizing.chosen.modelTarvo06.empty() ? 0 : 1;
    EXPECT_EQ(alternatives, withAlternative);
    // The first alternative line follows the first device line, the user's ramp choice of P-1.
    EXPECT_EQ(project.bill.tarvo06.front().model, highPedestal.ramp.modelTarvo06);
}

TEST_F(Projects, StoredResultsThatNoLongerNameTodaysDevicesAreStale)
{
    // Holds today's results; each case edits a copy of it.
    const Sizing current = sizingOf("pump", example("pump"));
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        bool stale;
    };
    // Captions and tool-tip texts may change without making a sizing stale; models, alternatives,
    // settings, times, availability and "ok" may not. Results that were never stored (null) are
    // not stale either.
    const Case cases[] = {
        {"as sized today", [](json&) {}, false},
        {"never sized", [](json& results) { results = nullptr; }, false},
        {"wording of a caption", [](json& results) { results["summary"]["motor"][0]["caption"] = "Power: "; }, false},
        {"text of a tool tip", [](json& results) { results["results"]["voltage_ramp"]["reference"] = "old"; }, false},
        {"another model", [](json& results) { results["results"]["voltage_ramp"]["model"] = "TV04-0045-4B"; }, true},
        {"another alternative",
         [](json& results) { results["results"]["current_limit"]["model_tarvo06"] = "TV06-0045-4B"; }, true},
        {"another setting", [](json& results) { results["results"]["current_limit"]["setting_percent"] = 400; }, true},
        {"another time", [](json& results) { results["results"]["voltage_ramp"]["time_s"] = 9.5; }, true},
        {"a model no longer available",
         [](json& results) { results["results"]["current_limit"]["available"] = false; }, true},
        {"failed then", [](json& results) { results = {{"ok", false}}; }, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the edits of one case never reach the next.
        Sizing stored = current;
        c.change(stored.results);
        EXPECT_EQ(resize(stored).stale, c.stale) << c.what;
    }
    // The shipped plant was stored with today's data.
    for (const Sizing& sizing : plant().sizings)
        EXPECT_FALSE(resize(sizing).stale) << sizing.name;
}

// Every "Page n of N" of the page, in order.
std::vector<std::pair<int, int>> pageNumbers(const std::string& page)
{
    std::vector<std::pair<int, int>> numbers;
    // Groups 1 and 2 capture the sheet number and the total; the iterator walks every
    // non-overlapping match from left to right.
    const std::regex number("(?:Page|P\xC3\xA1gina) ([0-9]+) (?:of|de) ([0-9]+)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), number); it != std::sregex_iterator(); ++it)
        numbers.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return numbers;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // Counts non-overlapping matches: each search resumes just past the previous match.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST_F(Projects, ThePageHoldsEverySizingsRowAndReportNumberedAcrossTheDocument)
{
    struct Case {
        const char* what;
        SizingFile file;
        std::string language;
    };
    SizingFile stale = smallProject();
    // Giving the third sizing another stored ramp model makes it stale, so the Portuguese case
    // expects the "resized" caption on its page.
    stale.sizings[2].results["results"]["voltage_ramp"]["model"] = "TV04-0045-4B";
    const Case cases[] = {
        {"the example plant", plant(), "ENG"},
        {"a small project in Portuguese", stale, "POR"},
        {"a project of one sizing", {{sizingOf("pump", example("pump"))}, json::object()}, "ESP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file name holds "<" and ">" so that the page must escape it.
        const Project project = sizeProject(c.file, "plant <1>.pelgo");
        const std::string page = buildProjectPage(project, c.language, "13/12/2026", wizard::PagePictures());
        const ProjectCaptions captions = projectCaptions(c.language);

        EXPECT_NE(page.find(htmlEscape("plant <1>.pelgo")), std::string::npos);
        // No raw "<1>" may appear anywhere, so every copy of the name is escaped.
        EXPECT_EQ(page.find("<1>"), std::string::npos); // every value escaped
        EXPECT_NE(page.find(htmlEscape(captions.bill)), std::string::npos);

        // One summary row per sizing, with its name and chosen model.
        EXPECT_EQ(occurrences(page, "<tr class='dimensionamento'>"), project.sizings.size());
        int sized = 0;
        int reportPages = 0;
        for (const ProjectSizing& sizing : project.sizings) {
            EXPECT_NE(page.find("<td>" + htmlEscape(sizing.name)), std::string::npos) << sizing.name;
            // A sizing that is not sized shows the notSized caption filled with its error text and
            // adds no report pages.
            if (!sizing.sized()) {
                EXPECT_NE(page.find(htmlEscape(fillPlaces(captions.notSized, {errorText(sizing.result)}))),
                          std::string::npos);
                continue;
            }
            ++sized;
            // The report pages of all sized sizings; the total sheet count must exceed this
            // because the summary and bill take at least one sheet of their own.
            reportPages += wizard::reportPageCount(sizing.result.record);
            EXPECT_NE(page.find("<b>" + sizing.chosen.model + "</b>"), std::string::npos) << sizing.name;
            // Its report: the device columns name the record's title and reference.
            EXPECT_NE(page.find(htmlEscape(sizing.result.record.ReferenciaAplicacao())), std::string::npos);
        }
        // Each sized sizing's report, numbered within the whole document.
        const auto numbers = pageNumbers(page);
        ASSERT_FALSE(numbers.empty());
        const int total = numbers.front().second;
        EXPECT_GT(total, reportPages);
        // One "Page n of N" per sheet, numbered 1 to total with no gap, and every one carrying the
        // same total.
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(total));
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i].first, static_cast<int>(i + 1));
            EXPECT_EQ(numbers[i].second, total);
        }
        // Every sheet but the first starts a new one.
        EXPECT_EQ(occurrences(page, "class='novapagina'"), static_cast<std::size_t>(total - 1));
        EXPECT_EQ(occurrences(page, "<html>"), 1u);

        const bool anyStale = std::any_of(project.sizings.begin(), project.sizings.end(),
                                          [](const ProjectSizing& s) { return s.stale; });
        // The "resized" caption appears exactly when at least one sizing is stale.
        EXPECT_EQ(page.find(htmlEscape(captions.resized)) != std::string::npos, anyStale);
        EXPECT_GT(sized, 0);
    }
}

TEST_F(Projects, ALongProjectContinuesItsSummaryOnNumberedSheets)
{
    SizingFile many = plant();
    const std::size_t original = many.sizings.size();
    // Adds four copies of the plant, five in all, so that the summary runs past one sheet.
    for (int copy = 0; copy < 4; ++copy)
        for (std::size_t i = 0; i < original; ++i)
            many.sizings.push_back(many.sizings[i]);
    const Project project = sizeProject(many, "many.pelgo");
    const std::string page = buildProjectPage(project, "ENG", "13/12/2026", wizard::PagePictures());
    EXPECT_EQ(occurrences(page, "<tr class='dimensionamento'>"), many.sizings.size());
    const auto numbers = pageNumbers(page);
    ASSERT_FALSE(numbers.empty());
    // The sheets are numbered up to their total even when the summary spills over.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(numbers.front().second));
    EXPECT_EQ(numbers.back().first, numbers.back().second);
    // The summary's head is repeated on each of its sheets.
    EXPECT_GT(occurrences(page, "<table class='projeto'>"), 1u);
}

TEST_F(Projects, AFileWithoutAChosenMethodOpensAndSavesUnchangedInItsOtherKeys)
{
    // Compared with the raw JSON, so the round trip can be checked key by key.
    std::ifstream in(std::string(PELGO_SOURCE_DIR) + "/examples/plant.pelgo");
    const json original = json::parse(in);
    const SizingFileRead read = parseSizingFile(original.dump());
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_TRUE(read.warnings.empty());
    for (const Sizing& sizing : read.file->sizings)
        EXPECT_FALSE(sizing.chosenMethod) << sizing.name;
    // Saving with the file's own program version must reproduce the original exactly: known keys
    // are rewritten, and unknown keys and stored results are kept.
    json saved = json::parse(sizingFileText(*read.file, original["program_version"]));
    EXPECT_EQ(saved, original);

    // A choice is written beside the sizing and read back; nothing else moves.
    SizingFile chosen = *read.file;
    chosen.sizings[1].chosenMethod = StartMethod::CurrentLimit;
    saved = json::parse(sizingFileText(chosen, original["program_version"]));
    EXPECT_EQ(saved["sizings"][1][kChosenMethodKey], "current_limit");
    // Once the new key is removed, the saved text must match the original again, so the choice
    // changed nothing else.
    saved["sizings"][1].erase(kChosenMethodKey);
    EXPECT_EQ(saved, original);
    // The version text only fills program_version; the choice survives a save and a read, and
    // sizing 0 still has none.
    const SizingFileRead again = parseSizingFile(sizingFileText(chosen, "1.3"));
    ASSERT_TRUE(again.file);
    EXPECT_EQ(again.file->sizings[1].chosenMethod, StartMethod::CurrentLimit);
    EXPECT_FALSE(again.file->sizings[0].chosenMethod);
}

TEST_F(Projects, AChosenMethodThisProgramDoesNotKnowIsKeptWithAWarning)
{
    // An unknown method name, a number and null are all kept: no method is chosen, one warning
    // names the key, and the value is written back as it was.
    for (const json& value : {json("soft_torque"), json(7), json(nullptr)}) {
        // The file has no "oldest_reader", which parseSizingFile accepts.
        json file = {{"format", "pelgo-sizing"},
                     {"format_version", 1},
                     {"sizings", {{{"name", "P-1"}, {"case", example("pump")}, {kChosenMethodKey, value}}}}};
        const SizingFileRead read = parseSizingFile(file.dump());
        ASSERT_TRUE(read.file) << read.error;
        EXPECT_FALSE(read.file->sizings[0].chosenMethod);
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find("sizings[0].chosen_method"), std::string::npos) << read.warnings[0];
        EXPECT_EQ(json::parse(sizingFileText(*read.file, "1.3"))["sizings"][0][kChosenMethodKey], value);
    }
}

} // namespace
} // namespace pelgo::size
