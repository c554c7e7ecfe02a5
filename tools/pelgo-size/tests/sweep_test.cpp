// pelgo-size --sweep and the smaller device of --json, --batch and the text
// summary, run as a user runs the program.

#include "pelgo/test/SizedCases.h"
#include "pelgo/test/TestSupport.h"

#include "ProgramRun.h"
#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace pelgo::size {
namespace {

using nlohmann::json;
using test::ProgramRun;
using test::runProgram;
namespace fs = std::filesystem;

using test::SweptCase;

// Runs pelgo-size as a user would, with --sweep, --json, --batch and plain text, on the swept
// example cases, and checks that the four agree. A sweep gives, per start method, points one
// percent apart from the record's minimum setting. When a started point's model has a smaller
// model current than the result's own, --json and --batch are expected to report it as
// smaller_device and the text summary to name it. Further tests check the JSON for each kind of
// point, that stored results hold no smaller device, that bad input gets the same message and
// status with or without --sweep, and that help documents the sweep.
const std::set<std::string> kFailureNames = {"load_above_motor_torque", "stalls", "motor_thermal_limit",
                                             "start_time_cap", "beyond_range", "invalid_input"};

// The keys a point must hold, and no others.
void expectPointKeys(const json& point)
{
    // ASSERT in a void helper returns only from the helper, so a malformed point ends the checks
    // of that point while the test goes on.
    ASSERT_TRUE(point.is_object());
    ASSERT_TRUE(point.contains("setting_percent") && point["setting_percent"].is_number());
    ASSERT_TRUE(point.contains("started") && point["started"].is_boolean());
    std::set<std::string> expected = {"setting_percent", "started"};
    // A started point adds its time and currents, each above zero; one that did not start adds
    // only a failure name from kFailureNames.
    if (point["started"].get<bool>()) {
        expected.insert({"time_s", "rms_current_a", "reference_current_a"});
        EXPECT_GT(point["time_s"].get<double>(), 0);
        EXPECT_GT(point["rms_current_a"].get<double>(), 0);
        EXPECT_GT(point["reference_current_a"].get<double>(), 0);
    } else {
        expected.insert("failure");
        EXPECT_TRUE(kFailureNames.contains(point["failure"].get<std::string>())) << point;
    }
    // A model is optional on either kind; when present it brings its current, and the set
    // comparison below fails on any key missing or extra.
    if (point.contains("model")) {
        expected.insert({"model", "model_current_a"});
        EXPECT_FALSE(point["model"].get<std::string>().empty());
        EXPECT_GT(point["model_current_a"].get<double>(), 0);
    }
    std::set<std::string> keys;
    for (const auto& [key, value] : point.items())
        keys.insert(key);
    EXPECT_EQ(keys, expected) << point;
}

// The result's own model current (0 when it has none), as the record holds it.
double resultModelCurrent(const json& answer, const char* method)
{
    // Returns 0 when the method's flag, DisponivelRampaTensao for the ramp or
    // DisponivelLimitacaoCorrente otherwise, is false; any method name other than voltage_ramp
    // reads the current-limit keys.
    const json& record = answer["record"];
    const bool ramp = std::string(method) == "voltage_ramp";
    if (!record[ramp ? "DisponivelRampaTensao" : "DisponivelLimitacaoCorrente"].get<bool>())
        return 0;
    return record[ramp ? "CorrenteSaidaTarvoRampaTensao" : "CorrenteSaidaTarvoLimitacaoCorrente"].get<double>();
}

class Sweep : public ::testing::TestWithParam<SweptCase> {};

// --sweep's points, --json's smaller devices, the --batch answer and the text
// summary of one case, all agreeing.
TEST_P(Sweep, PointsAndSmallerDevicesAgree)
{
    // The same case text goes to all four runs, so their answers are of one sizing.
    const std::string input = test::sweptCase(GetParam()).dump();
    const ProgramRun swept = runProgram("--sweep -", input);
    ASSERT_EQ(swept.status, 0) << swept.errors;
    const json sweep = json::parse(swept.output);
    ASSERT_TRUE(sweep.is_object());
    // Exactly two keys, one per start method, each checked below.
    EXPECT_EQ(sweep.size(), 2u);

    const ProgramRun sized = runProgram("--json -", input);
    ASSERT_EQ(sized.status, 0) << sized.errors;
    const json answer = json::parse(sized.output);
    // --batch reads one case per line, so the input is ended with a newline.
    const ProgramRun batch = runProgram("--batch", input + "\n");
    ASSERT_EQ(batch.status, 0) << batch.errors;
    const json batchAnswer = json::parse(batch.output);
    const ProgramRun text = runProgram("-", input);
    ASSERT_EQ(text.status, 0) << text.errors;

    int smallerDevices = 0;
    for (const char* method : {"voltage_ramp", "current_limit"}) {
        SCOPED_TRACE(method);
        ASSERT_TRUE(sweep.contains(method));
        const json& points = sweep[method]["points"];
        ASSERT_TRUE(points.is_array());
        ASSERT_FALSE(points.empty());
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            expectPointKeys(points[i]);
            // Settings rise by exactly one percent from point to point, e.g. 34, 35, 36.
            if (i > 0) {
                EXPECT_EQ(points[i]["setting_percent"].get<double>(), points[i - 1]["setting_percent"].get<double>() + 1);
            }
        }
        const json& result = answer["results"][method];
        // The sweep starts at the record's minimum setting: PedestalMinimo for the ramp,
        // LimitacaoCorrenteMinima for current limit.
        EXPECT_EQ(points.front()["setting_percent"].get<double>(),
                  answer["record"][std::string(method) == "voltage_ramp" ? "PedestalMinimo" : "LimitacaoCorrenteMinima"]
                      .get<double>());

        // The smallest model any started point takes, against the result's own.
        const double own = resultModelCurrent(answer, method);
        // With an own model, a started point with a lower model current replaces smallest, e.g.
        // own 60 and points at 45, 50 and 38 give 38.
        double smallest = own;
        for (const json& point : points)
            if (point["started"].get<bool>() && point.contains("model") &&
                (own == 0 || point["model_current_a"].get<double>() < smallest))
                smallest = point["model_current_a"].get<double>();

        // --batch must agree with --json; value() gives null for a missing key, so both leaving it
        // out counts as equal.
        EXPECT_EQ(batchAnswer["results"][method].value("smaller_device", json()), result.value("smaller_device", json()))
            << "--batch answers as --json does";
        // No point beat the result's own model, so no smaller_device may be written.
        if (smallest == own) {
            EXPECT_FALSE(result.contains("smaller_device")) << result["smaller_device"];
            continue;
        }
        ++smallerDevices;
        ASSERT_TRUE(result.contains("smaller_device"));
        const json& device = result["smaller_device"];
        EXPECT_EQ(device["model_current_a"].get<double>(), smallest);
        // The reported device must be a real point of the sweep, matched by setting, and carry
        // that point's model, current, time and rms current.
        const auto at = std::find_if(points.begin(), points.end(), [&](const json& point) {
            return point["setting_percent"] == device["setting_percent"];
        });
        ASSERT_NE(at, points.end());
        EXPECT_TRUE((*at)["started"].get<bool>());
        for (const char* key : {"model", "model_current_a", "time_s", "rms_current_a"})
            EXPECT_EQ((*at)[key], device[key]) << key;
        // The text summary names the device on a line starting Smaller device.
        const std::string line = "Smaller device " + device["model"].get<std::string>();
        EXPECT_NE(text.output.find(line), std::string::npos) << text.output;
    }
    const std::string caseName = GetParam().name;
    // Cases named light must give a smaller device on at least one method; every other case must
    // never print the line.
    if (caseName.starts_with("light")) {
        EXPECT_GT(smallerDevices, 0) << "the light duties have a smaller device";
    } else {
        EXPECT_EQ(text.output.find("Smaller device"), std::string::npos) << "one line only where one exists";
    }
}

// Each swept case becomes its own test, named from the case name through testName.
INSTANTIATE_TEST_SUITE_P(Examples, Sweep, ::testing::ValuesIn(test::kSweptCases),
                         [](const auto& info) { return test::testName(info.param.name); });

// What a point and a smaller device write, for every kind of point.
TEST(SweepJson, EachKindOfPointWritesItsKeys)
{
    // Fields follow the expected JSON below: setting, started, failure, time, rms current,
    // reference current, whether there is a model, model and model current; with that flag false,
    // no model keys are written.
    SettingPoint withModel{34, true, StartFailure::None, 5.8, 120.5, 44.1, true, "M45", 45};
    SettingPoint withoutModel{35, true, StartFailure::None, 5.5, 121, 400, false, "", 0};
    SettingPoint failed{36, false, StartFailure::StartTimeCap, 0, 0, 0, false, "", 0};
    const struct {
        const char* what;
        SettingPoint point;
        json expected;
    } cases[] = {
        {"started with a model", withModel,
         {{"setting_percent", 34.0}, {"started", true}, {"time_s", 5.8}, {"rms_current_a", 120.5},
          {"reference_current_a", 44.1}, {"model", "M45"}, {"model_current_a", 45.0}}},
        {"started without a model", withoutModel,
         {{"setting_percent", 35.0}, {"started", true}, {"time_s", 5.5}, {"rms_current_a", 121.0},
          {"reference_current_a", 400.0}}},
        {"not started", failed, {{"setting_percent", 36.0}, {"started", false}, {"failure", "start_time_cap"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingPointJson(c.point), c.expected) << c.what;
    // The smaller device keeps the model and what the user reads for it, without started or
    // reference current.
    EXPECT_EQ(smallerDeviceJson(withModel), (json{{"model", "M45"},
                                                  {"model_current_a", 45.0},
                                                  {"setting_percent", 34.0},
                                                  {"time_s", 5.8},
                                                  {"rms_current_a", 120.5}}));
}

// A sizing file keeps the results the wizard shows: a swept run stores what
// a plain one stores.
TEST(SweepJson, StoredResultsHoldNoSmallerDevice)
{
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    // kSweptCases[6] is a case whose current-limit result has a smaller device, as the assertion
    // below requires.
    const json light = test::sweptCase(test::kSweptCases[6]);
    const CaseResult swept = runCase(light, CaseRun::SizingAndSweep);
    ASSERT_EQ(swept.outcome, Outcome::Sized) << swept.message;
    ASSERT_TRUE(resultJson(swept)["results"]["current_limit"].contains("smaller_device"));
    // Results sized with the sweep must equal those of a plain run, so the smaller device found
    // above stays out of what is stored.
    EXPECT_EQ(lastResults(swept), lastResults(runCase(light)));
}

// --sweep says what is wrong with a case exactly as a plain run does, and
// writes nothing on stdout.
TEST(SweepProgram, BadInputGetsTheSameMessageAndStatus)
{
    // A copy of the shipped XML data with one file removed gives the data-file failure; the
    // process id keeps runs in separate processes apart.
    const fs::path brokenData = fs::temp_directory_path() / ("pelgo-sweep-test-data-" + std::to_string(::getpid()));
    fs::remove_all(brokenData);
    fs::create_directories(brokenData);
    fs::copy(test::shippedData() + "/XML", brokenData / "XML");
    fs::remove(brokenData / "XML" / "Tarvo.xml");
    const std::string pump = test::exampleCase("pump").dump();
    // Status 1 for a file or text that cannot be read as a case, 2 for a refused value, 3 for a
    // case that cannot be sized, and 4 for missing data.
    const struct {
        const char* what;
        std::string arguments;
        std::string input;
        int status;
    } cases[] = {
        {"a missing file", "/no/such/case.json", "", 1},
        {"not JSON", "-", "{ not json", 1},
        {"not a case", "-", "[1, 2]", 1},
        {"a refused value", "-", R"({"language": "ENG", "market": "IEC", "motor": {"power": 30, "efficiency": 20}})", 2},
        {"a case that cannot be sized", "-",
         R"({"motor": {"power": 315}, "load": {"type": "Centrifugal fan – damper open", "inertia": 40,
             "inertia_unit": "× Jmotor"}, "language": "ENG", "market": "IEC"})",
         3},
        {"a data file missing", "--data " + brokenData.string() + " -", pump, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun plain = runProgram(c.arguments, c.input);
        const ProgramRun swept = runProgram("--sweep " + c.arguments, c.input);
        EXPECT_EQ(plain.status, c.status) << plain.errors;
        EXPECT_EQ(swept.status, c.status) << swept.errors;
        // The error text must be identical with and without --sweep, and nothing may reach stdout.
        EXPECT_EQ(swept.errors, plain.errors);
        EXPECT_FALSE(swept.errors.empty());
        EXPECT_EQ(swept.output, "");
    }
    // The loop holds only EXPECT checks, so a failing case still reaches this removal.
    fs::remove_all(brokenData);
}

TEST(SweepProgram, HelpShowsTheSweepAndTheSmallerDevice)
{
    // Help must document the sweep option and the JSON keys it writes.
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* said : {"--sweep", "\"smaller_device\"", "\"setting_percent\"", "\"failure\""})
        EXPECT_NE(help.output.find(said), std::string::npos) << said;
}

} // namespace
} // namespace pelgo::size
