// The sweep of every setting steps 7 and 8 accept: each point is the sizing a
// user gets by typing that setting, and the smaller device is the right one.

#include "pelgo/test/SizedCases.h"
#include "pelgo/test/TestSupport.h"

#include "pelgo/Numbers.h"
#include "pelgo/SettingSweep.h"
#include "pelgo/wizard/SettingExplorer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace pelgo::wizard {
namespace {

using nlohmann::json;

// An example as shipped, or with a lighter load and frequent starts, where a
// setting other than the automatic one takes a smaller device.
struct SweptCase {
    const char* name;
    const char* example;
    const char* load; // merged into the example's load, "" for none
};

const SweptCase kSweptCases[] = {
    {"pump", "pump", ""},
    {"fan", "fan", ""},
    {"conveyor", "conveyor", ""},
    {"crusher", "crusher", ""},
    {"inside-delta", "inside-delta", ""},
    {"large-high-inertia", "large-high-inertia", ""},
    {"light fan started often", "fan", R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 10})"},
    {"light conveyor", "conveyor", R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 1})"},
};

json sweptCase(const SweptCase& c)
{
    json sizingCase = test::exampleCase(c.example);
    if (*c.load)
        sizingCase["load"].merge_patch(json::parse(c.load));
    return sizingCase;
}

struct MethodCase {
    SweptCase sized;
    bool ramp; // voltage ramp (step 7), else current limit (step 8)
};

std::string name(const MethodCase& c)
{
    return test::testName(std::string(c.sized.name) + (c.ramp ? "_ramp" : "_current_limit"));
}

std::vector<MethodCase> methodCases()
{
    std::vector<MethodCase> cases;
    for (const SweptCase& sized : kSweptCases)
        for (const bool ramp : {true, false})
            cases.push_back({sized, ramp});
    return cases;
}

class SweepEqualsImposedSetting : public ::testing::TestWithParam<MethodCase> {
protected:
    test::ProgramFolderGuard data_{test::shippedData()};
    test::LocaleGuard locale_{test::kPointLocale};
};

// Every point against a case that types the point's setting into step 7 or 8:
// a point that starts is that sizing to the figure; at a point that does not,
// the typed setting either fails or the search moves off it.
TEST_P(SweepEqualsImposedSetting, EveryPoint)
{
    const MethodCase& c = GetParam();
    const json base = sweptCase(c.sized);
    const size::CaseResult automatic = size::runCase(base);
    ASSERT_EQ(automatic.outcome, size::Outcome::Sized) << automatic.message;
    const SettingSweep sweep = sweepSettings(automatic.record);
    const MethodSweep& method = c.ramp ? sweep.ramp : sweep.currentLimit;
    ASSERT_FALSE(method.points.empty());
    EXPECT_EQ(method.points.front().setting, method.least);
    EXPECT_LE(method.points.back().setting, method.greatest);
    EXPECT_GT(method.points.back().setting + 1, method.greatest);

    for (const SettingPoint& point : method.points) {
        SCOPED_TRACE("setting " + std::to_string(point.setting));
        json imposed = base;
        imposed[c.ramp ? size::kOwnPedestal : size::kOwnCurrentLimit] = point.setting;
        const size::CaseResult typed = size::runCase(imposed);
        const MethodResult& result = c.ramp ? typed.ramp : typed.currentLimit;
        if (!point.started) {
            EXPECT_NE(point.failure, StartFailure::None);
            if (typed.outcome == size::Outcome::Sized) {
                EXPECT_GT(result.setting, point.setting);
            }
            continue;
        }
        ASSERT_EQ(typed.outcome, size::Outcome::Sized) << typed.message;
        EXPECT_EQ(point.failure, StartFailure::None);
        EXPECT_EQ(result.setting, point.setting);
        EXPECT_EQ(result.time, point.time);
        EXPECT_EQ(result.rmsCurrent, point.rmsCurrent);
        EXPECT_EQ(result.available, point.modelAvailable);
        const std::string shownReference = formatNumber(roundHalfEven(point.referenceCurrent, 2)) + " A";
        EXPECT_TRUE(result.reference.ends_with(": " + shownReference)) << result.reference;
        if (point.modelAvailable) {
            EXPECT_EQ(result.model, point.model);
            const double modelCurrent = c.ramp ? typed.record.CorrenteSaidaTarvoRampaTensao()
                                               : typed.record.CorrenteSaidaTarvoLimitacaoCorrente();
            EXPECT_EQ(modelCurrent, point.modelCurrent);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SweepEqualsImposedSetting, ::testing::ValuesIn(methodCases()),
                         [](const auto& info) { return name(info.param); });

SettingPoint started(double setting, double modelCurrent)
{
    SettingPoint point;
    point.setting = setting;
    point.started = true;
    point.modelAvailable = true;
    point.model = "M" + std::to_string(static_cast<int>(modelCurrent));
    point.modelCurrent = modelCurrent;
    return point;
}

SettingPoint failed(double setting)
{
    SettingPoint point;
    point.setting = setting;
    point.failure = StartFailure::MotorThermalLimit;
    return point;
}

SettingPoint withoutModel(double setting)
{
    SettingPoint point = started(setting, 0);
    point.modelAvailable = false;
    point.model.clear();
    return point;
}

TEST(SmallerDevice, ChoosesTheSmallestModelThenTheNearestSetting)
{
    struct Case {
        const char* what;
        std::vector<SettingPoint> points;
        double currentModel;
        double currentSetting;
        double expectedSetting; // 0: none
    };
    const Case cases[] = {
        {"the current answer is the smallest", {started(30, 45), started(31, 45), started(32, 60)}, 45, 30, 0},
        {"a smaller model a few settings away", {started(30, 60), started(31, 60), started(34, 45)}, 60, 30, 34},
        {"the smallest of several smaller ones", {started(30, 85), started(33, 60), started(36, 45)}, 85, 30, 36},
        {"ties go to the setting nearest the current one",
         {started(30, 85), started(33, 45), started(38, 45), started(41, 45)}, 85, 40, 41},
        {"equal distance goes to the lower setting", {started(30, 45), started(34, 45), started(32, 85)}, 85, 32, 30},
        {"a failed setting is never offered", {failed(30), started(31, 85), failed(32)}, 85, 31, 0},
        {"a start without a model is never offered", {withoutModel(30), started(31, 85)}, 85, 31, 0},
        {"any model is smaller than none", {withoutModel(30), started(35, 300), started(36, 250)}, 0, 30, 36},
        {"no points", {}, 85, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = smallerDevice(c.points, c.currentModel, c.currentSetting);
        if (c.expectedSetting == 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->setting, c.expectedSetting);
    }
}

// The sweep's smaller device is below the record's own model, and none of
// the points has a model smaller than it; the light cases have one.
TEST(SmallerDevice, OfEachCaseIsTheSmallestStartedModel)
{
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    int found = 0;
    for (const SweptCase& c : kSweptCases) {
        SCOPED_TRACE(c.name);
        const size::CaseResult sized = size::runCase(sweptCase(c));
        ASSERT_EQ(sized.outcome, size::Outcome::Sized) << sized.message;
        const SettingSweep sweep = sweepSettings(sized.record);
        const struct {
            const MethodSweep& method;
            double model;
        } methods[] = {{sweep.ramp, sized.record.CorrenteSaidaTarvoRampaTensao()},
                       {sweep.currentLimit, sized.record.CorrenteSaidaTarvoLimitacaoCorrente()}};
        for (const auto& m : methods) {
            double smallest = m.model;
            for (const SettingPoint& point : m.method.points)
                if (point.started && point.modelAvailable && point.modelCurrent < smallest)
                    smallest = point.modelCurrent;
            if (smallest == m.model) {
                EXPECT_FALSE(m.method.smallerDevice.has_value());
                continue;
            }
            ASSERT_TRUE(m.method.smallerDevice.has_value());
            EXPECT_EQ(m.method.smallerDevice->modelCurrent, smallest);
            ++found;
        }
    }
    EXPECT_GT(found, 0) << "no case shows a smaller device";
}

// The light fan: its automatic current limit takes a larger model than a
// lower limit does, and the lower limit is offered with its start.
TEST(SmallerDevice, LightFanStartedOftenHasASmallerModelAtALowerLimit)
{
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    const size::CaseResult sized = size::runCase(sweptCase(kSweptCases[6]));
    ASSERT_EQ(sized.outcome, size::Outcome::Sized) << sized.message;
    const MethodSweep limit = sweepSettings(sized.record).currentLimit;
    ASSERT_TRUE(limit.smallerDevice.has_value());
    const SettingPoint& smaller = *limit.smallerDevice;
    EXPECT_LT(smaller.modelCurrent, sized.record.CorrenteSaidaTarvoLimitacaoCorrente());
    EXPECT_NE(smaller.setting, sized.currentLimit.setting);
    EXPECT_TRUE(smaller.started);
    EXPECT_GT(smaller.time, 0);
    EXPECT_GT(smaller.rmsCurrent, 0);
    EXPECT_FALSE(smaller.model.empty());
}

// The smallest model over every setting, infinite when the case does not
// size at all (no device is the largest answer).
double smallestModel(const size::CaseResult& sized, bool ramp)
{
    double smallest = std::numeric_limits<double>::infinity();
    if (sized.outcome != size::Outcome::Sized)
        return smallest;
    const SettingSweep sweep = sweepSettings(sized.record);
    for (const SettingPoint& point : (ramp ? sweep.ramp : sweep.currentLimit).points)
        if (point.started && point.modelAvailable)
            smallest = std::min(smallest, point.modelCurrent);
    return smallest;
}

// A harder duty never gets a smaller device than an easier one, whatever
// setting either takes. Values a load type refuses (its inertia range) are
// left out; each example compares at least two values of each duty.
TEST(SmallestDevice, NeverShrinksAsTheDutyGetsHarder)
{
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    struct Duty {
        const char* section;
        const char* key;
        const char* unitKey; // "" when the value has no unit to fix
        const char* unit;
        std::vector<double> easierToHarder;
    };
    const Duty duties[] = {
        {"installation", "temperature", "temperature_unit", "C", {10, 25, 40, 50, 60}},
        {"installation", "altitude", "altitude_unit", "m", {1000, 2000, 3000, 4000}},
        {"load", "duty_factor", "", "", {40, 70, 100}},
        {"load", "inertia", "inertia_unit", "× Jmotor", {1, 2, 4, 8}},
        {"load", "starts_per_hour", "", "", {1, 4, 10, 20, 30}},
    };
    for (const char* example : {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"})
        for (const Duty& duty : duties) {
            SCOPED_TRACE(std::string(example) + " " + duty.key);
            double previousRamp = 0;
            double previousLimit = 0;
            int compared = 0;
            for (const double value : duty.easierToHarder) {
                SCOPED_TRACE(value);
                json sizingCase = test::exampleCase(example);
                sizingCase[duty.section][duty.key] = value;
                if (*duty.unitKey)
                    sizingCase[duty.section][duty.unitKey] = duty.unit;
                const size::CaseResult sized = size::runCase(sizingCase);
                if (sized.outcome == size::Outcome::Invalid)
                    continue;
                const double ramp = smallestModel(sized, true);
                const double limit = smallestModel(sized, false);
                EXPECT_GE(ramp, previousRamp);
                EXPECT_GE(limit, previousLimit);
                previousRamp = ramp;
                previousLimit = limit;
                ++compared;
            }
            EXPECT_GE(compared, 2);
        }
}

} // namespace
} // namespace pelgo::wizard
