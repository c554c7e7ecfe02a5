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
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelgo::wizard {
namespace {

using nlohmann::json;

using test::kSweptCases;
using test::sweptCase;
using test::SweptCase;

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

// The line in each language, its numbers in the regional form.
TEST(SmallerDevice, LineInEachLanguage)
{
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kCommaLocale};
    SettingPoint device = started(326, 45);
    device.time = 5.8;
    device.rmsCurrent = 120.25;
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"POR", "Dispositivo menor M45 (45 A) com 326 %: 5,8 s, 120,25 A"},
        {"ENG", "Smaller device M45 (45 A) at 326 %: 5,8 s, 120,25 A"},
        {"ESP", "Dispositivo menor M45 (45 A) con 326 %: 5,8 s, 120,25 A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smallerDeviceLine(c.language, device), c.expected);
}

// The smallest model over every setting, infinite when the case does not
// size at all (no device is the largest answer), and the smallest of each
// family.
struct SmallestModels {
    double overall = std::numeric_limits<double>::infinity();
    std::int16_t family = 0; // the family of the overall smallest
    std::map<std::int16_t, double> byFamily;
};

SmallestModels smallestModels(const size::CaseResult& sized, bool ramp)
{
    SmallestModels smallest;
    if (sized.outcome != size::Outcome::Sized)
        return smallest;
    const SettingSweep sweep = sweepSettings(sized.record);
    for (const SettingPoint& point : (ramp ? sweep.ramp : sweep.currentLimit).points) {
        if (!point.started || !point.modelAvailable)
            continue;
        if (point.modelCurrent < smallest.overall) {
            smallest.overall = point.modelCurrent;
            smallest.family = point.family;
        }
        const auto [at, added] = smallest.byFamily.emplace(point.family, point.modelCurrent);
        if (!added)
            at->second = std::min(at->second, point.modelCurrent);
    }
    return smallest;
}

// The harder duty's smallest device against the easier one's. Within one
// family it never shrinks. The family itself may change with the duty: the
// compact family serves light duties (long rests between starts) with a model
// rated at least at the motor current, and when the duty outgrows it family 4
// may offer a lower rating used with a by-pass (which the by-pass warning
// flags), so across that change rated currents are not compared.
void expectNoSmaller(const SmallestModels& easier, const SmallestModels& harder)
{
    if (easier.family == harder.family || !std::isfinite(harder.overall)) {
        EXPECT_GE(harder.overall, easier.overall);
    }
    for (const auto& [family, current] : harder.byFamily)
        if (const auto before = easier.byFamily.find(family); before != easier.byFamily.end()) {
            EXPECT_GE(current, before->second) << "family " << family;
        }
}

// Motors the catalogue offers, beside the examples: for the pump's, the fan's
// and the conveyor's line and load, the smallest, a middle and the largest
// power of every number of poles, with the catalogue's own motor data and the
// load type's own inertia.
std::vector<std::pair<std::string, json>> generatedMotors()
{
    std::vector<std::pair<std::string, json>> motors;
    for (const char* example : {"pump", "fan", "conveyor"}) {
        const json base = test::exampleCase(example);
        json templateCase = {{"language", base["language"]}, {"market", base["market"]}, {"motor", json::object()}};
        for (const char* key : {"line", "category", "voltage", "unit"})
            if (base["motor"].contains(key))
                templateCase["motor"][key] = base["motor"][key];
        templateCase["motor"]["poles"] = "all";
        const size::OfferedMotors offered = size::offeredMotors(templateCase);
        EXPECT_EQ(offered.outcome, size::Outcome::Sized) << offered.message;
        for (const size::OfferedPowers& poles : offered.powers) {
            const std::size_t count = poles.powers.size();
            std::vector<std::size_t> chosen = {0, count / 2, count - 1};
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            for (const std::size_t i : chosen) {
                if (i >= count)
                    continue;
                json motor = templateCase;
                motor["motor"]["poles"] = poles.poles;
                motor["motor"]["power"] = poles.powers[i];
                motor["load"] = {{"type", base["load"]["type"]}};
                motor["installation"] = base["installation"];
                motors.emplace_back(std::string(example) + " line, " + poles.poles + " poles, " + poles.powers[i],
                                    std::move(motor));
            }
        }
    }
    return motors;
}

// A harder duty never gets a smaller device than an easier one, whatever
// setting either takes. Values a load type or a motor refuses (its inertia
// range, say) are left out; each case compares at least two values of each
// duty.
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
        {"load", "inertia", "inertia_unit", "× Jmotor", {1, 2, 4, 8, 16, 32, 64}},
        {"load", "starts_per_hour", "", "", {1, 4, 10, 20, 30}},
    };
    std::vector<std::pair<std::string, json>> cases;
    for (const char* example : {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"})
        cases.emplace_back(example, test::exampleCase(example));
    const auto generated = generatedMotors();
    EXPECT_GE(generated.size(), 12u);
    cases.insert(cases.end(), generated.begin(), generated.end());

    for (const auto& [name, base] : cases)
        for (const Duty& duty : duties) {
            SCOPED_TRACE(name + " " + duty.key);
            std::optional<SmallestModels> previousRamp;
            std::optional<SmallestModels> previousLimit;
            int compared = 0;
            for (const double value : duty.easierToHarder) {
                SCOPED_TRACE(value);
                json sizingCase = base;
                sizingCase[duty.section][duty.key] = value;
                if (*duty.unitKey)
                    sizingCase[duty.section][duty.unitKey] = duty.unit;
                const size::CaseResult sized = size::runCase(sizingCase);
                if (sized.outcome == size::Outcome::Invalid)
                    continue;
                const SmallestModels ramp = smallestModels(sized, true);
                const SmallestModels limit = smallestModels(sized, false);
                if (compared > 0) {
                    SCOPED_TRACE("voltage ramp");
                    expectNoSmaller(*previousRamp, ramp);
                }
                if (compared > 0) {
                    SCOPED_TRACE("current limit");
                    expectNoSmaller(*previousLimit, limit);
                }
                previousRamp = ramp;
                previousLimit = limit;
                ++compared;
            }
            EXPECT_GE(compared, 2);
        }
}

} // namespace
} // namespace pelgo::wizard
