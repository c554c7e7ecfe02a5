// pelgo-size's device settings, graph series and printable settings page give
// the same figures as the screens of steps 9 to 14 for the same case.

#include "pelgo/test/TestSupport.h"

#include "SettingsGraphs.h"
#include "pelgo/sizing/SizingCase.h"

#include "pelgo/wizard/Graphs.h"
#include "pelgo/wizard/Parameters.h"
#include "pelgo/wizard/SettingsPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pelgo::size {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Checks that pelgo-size's JSON of settings and graphs, and the settings page file it writes, hold
// exactly what the wizard's own functions give for the same sized case. Each test sizes an example
// with runCase, then compares screensJson or writeSettingsPageFile with wizard::deviceSettings,
// startingGraphs, motorGraphs or settingsPage on the same record. The fixture points the program
// folder at the shipped data and sets a point-decimal locale for each test. example reads a case
// from the source tree's examples folder; a missing file makes json::parse throw.
json example(const std::string& name)
{
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return json::parse(file);
}

class SettingsGraphs : public ::testing::Test {
protected:
    // As members, both guards are set up before each test body and held for its whole life, so
    // every runCase sees the shipped data and the point locale.
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

TEST_F(SettingsGraphs, SettingsOfBothModelsAsTheScreenShowsThem)
{
    const CaseResult result = runCase(example("pump"));
    ASSERT_EQ(result.outcome, Outcome::Sized);
    const json out = screensJson(result);
    const json& settings = out["settings"];
    const wizard::DeviceSettings screen = wizard::deviceSettings(result.record);
    EXPECT_EQ(settings["step"], screen.step);
    EXPECT_EQ(settings["voltage_ramp"]["values"]["model"], "TV04-0060-4B");
    // The ramp's initial voltage is the pedestal the sizing found (44 %).
    EXPECT_EQ(settings["voltage_ramp"]["values"]["initial_voltage_p01_percent"], "44");
    // Compared with the screen's own lookup by row rather than a fixed number, so both sides move
    // together if the data changes.
    EXPECT_EQ(settings["current_limit"]["values"]["current_limit_p11_percent"],
              screen.currentLimit.value(wizard::SettingRow::CurrentLimit));
    ASSERT_EQ(settings["current_limit"]["lines"].size(), screen.currentLimit.lines.size());
    // Lines pair by index: heading lines carry their text under heading, others under caption, and
    // a missing unit reads as an empty string.
    for (std::size_t i = 0; i < screen.currentLimit.lines.size(); ++i) {
        const auto& line = screen.currentLimit.lines[i];
        const json& got = settings["current_limit"]["lines"][i];
        EXPECT_EQ(got.value(line.isHeading() ? "heading" : "caption", ""), line.caption) << i;
        EXPECT_EQ(got.value("unit", ""), line.unit) << i;
    }
    // The default x comes back only when the first line has no unit key at all, which is how a
    // model line is written.
    EXPECT_EQ(settings["current_limit"]["lines"][0].value("unit", "x"), "x") << "a model has no unit";
    EXPECT_EQ(settings["current_limit"]["note"], screen.currentLimit.note);
}

TEST_F(SettingsGraphs, GraphSeriesAreTheCurvesOfTheScreens)
{
    const CaseResult result = runCase(example("fan"));
    ASSERT_EQ(result.outcome, Outcome::Sized);
    const json graphs = screensJson(result)["graphs"];
    // Both graph sets are built for current limit so their curves line up with
    // graphs["current_limit"]: chart 0 holds the direct and soft-starter currents, chart 1 the
    // output voltage, chart 2 the torque.
    const auto starting = wizard::startingGraphs(result.record, wizard::StartMethod::CurrentLimit);
    const auto motor = wizard::motorGraphs(result.record, wizard::StartMethod::CurrentLimit);
    const json& limit = graphs["current_limit"];
    EXPECT_EQ(limit["speed_percent"].size(), 11u);
    EXPECT_EQ(limit["current_direct_pu"].get<std::vector<double>>(), starting.charts[0].curves[0].values);
    EXPECT_EQ(limit["current_soft_starter_pu"].get<std::vector<double>>(), starting.charts[0].curves[1].values);
    EXPECT_EQ(limit["output_voltage_percent"].get<std::vector<double>>(), starting.charts[1].curves[0].values);
    EXPECT_EQ(limit["torque_soft_starter_percent"].get<std::vector<double>>(), starting.charts[2].curves[1].values);
    EXPECT_EQ(limit["time_s"].get<std::vector<double>>(), motor.charts[0].curves[0].values);
    // The time axis starts at zero and its last point is the sized start time; shown with two
    // decimals, the rounding is at most 0.005, the tolerance used below.
    EXPECT_EQ(limit["time_s"][0], 0.0);
    EXPECT_NEAR(limit["time_s"][10].get<double>(), result.currentLimit.time, 0.005); // shown with two decimals
    EXPECT_EQ(limit["output_voltage_percent"][10], 100.0);
    EXPECT_TRUE(graphs.contains("voltage_ramp"));
}

TEST_F(SettingsGraphs, AFailedCaseHasNoSettings)
{
    json refused = example("pump");
    // A pole count of 5 makes runCase fail, and the JSON then leaves out settings entirely rather
    // than holding an empty object.
    refused["motor"]["poles"] = 5;
    EXPECT_FALSE(screensJson(runCase(refused)).contains("settings"));
}

TEST_F(SettingsGraphs, TheSettingsPageFileIsTheScreensPage)
{
    const CaseResult result = runCase(example("inside-delta"));
    ASSERT_EQ(result.outcome, Outcome::Sized);
    // The process id keeps runs in separate processes from writing to the same page file.
    const fs::path page = fs::temp_directory_path() / ("pelgo-size-page-" + std::to_string(::getpid()) + ".html");
    // An empty string means the page was written; otherwise it holds the error message.
    ASSERT_EQ(writeSettingsPageFile(result, page.string()), "");
    std::ifstream in(page, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // Its pictures are referred to from where it is written.
    EXPECT_EQ(content.str(), wizard::settingsPage(wizard::deviceSettings(result.record), result.record.Titulo(),
                                                  wizard::picturesUrlFor(page)));
    fs::remove(page);

    // The page's folder is taken by a file.
    std::ofstream(page) << "not a folder";
    // A plain file sits where the page's folder must be, so the page cannot be created and the
    // message must name the path that failed.
    const std::string blocked = (page / "page.html").string();
    const std::string message = writeSettingsPageFile(result, blocked);
    EXPECT_NE(message.find(blocked), std::string::npos) << message;
    fs::remove(page);
}

} // namespace
} // namespace pelgo::size
