// What the setting explorer draws: runs of failed settings, the scales, and
// the automatic and the user's own setting of each method.

#include "pelgo/test/SizedCases.h"
#include "pelgo/test/TestSupport.h"

#include "pelgo/wizard/SettingChart.h"
#include "pelgo/wizard/SmallerDevice.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pelgo::wizard {
namespace {

using nlohmann::json;

// Builds a sweep point from its failure: `started` is true only for StartFailure::None, and
// `modelAvailable` only when `model` is above zero. Passing the default 0 gives a point with no
// model, as at setting 36 below.
SettingPoint point(double setting, StartFailure failure, double time = 0, double rms = 0, double model = 0)
{
    SettingPoint p;
    p.setting = setting;
    p.failure = failure;
    p.started = failure == StartFailure::None;
    p.time = time;
    p.rmsCurrent = rms;
    p.modelAvailable = model > 0;
    p.modelCurrent = model;
    return p;
}

TEST(SettingChart, RoundScale)
{
    const struct {
        double value;
        double scale;
    } cases[] = {{0, 1}, {-3, 1}, {0.3, 0.5}, {1, 1}, {1.01, 2}, {4.2, 5}, {5, 5}, {7.3, 10}, {38, 50}, {120, 200}, {999, 1000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundScale(c.value), c.scale) << c.value;
}

// Neighbouring failed points join into one run only while their failure is the same. A started
// point between two failures ends the run, so StartTimeCap at 35 and at 37 stay two runs because
// 36 started.
TEST(SettingChart, FailedSettingsMakeRunsByReasonAndScalesFollowTheStartedOnes)
{
    using F = StartFailure;
    MethodSweep sweep;
    sweep.least = 30;
    sweep.greatest = 37;
    sweep.points = {point(30, F::Stalls),         point(31, F::Stalls),
                    point(32, F::MotorThermalLimit), point(33, F::None, 12.5, 80, 85),
                    point(34, F::None, 9, 95, 105), point(35, F::StartTimeCap),
                    point(36, F::None, 7, 130, 0), point(37, F::StartTimeCap)};
    const SettingChart chart = settingChart(sweep, 33, 36);
    ASSERT_EQ(chart.failedRuns.size(), 4u);
    const FailedRun expected[] = {{30, 31, F::Stalls}, {32, 32, F::MotorThermalLimit}, {35, 35, F::StartTimeCap},
                                  {37, 37, F::StartTimeCap}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chart.failedRuns[i].from, expected[i].from) << i;
        EXPECT_EQ(chart.failedRuns[i].to, expected[i].to) << i;
        EXPECT_EQ(chart.failedRuns[i].failure, expected[i].failure) << i;
    }
    // Only started points set the scales. The longest start is 12.5 s, which rounds to 20. The
    // largest current is 130 A rms, which rounds to 200.
    EXPECT_EQ(chart.timeScale, 20);
    EXPECT_EQ(chart.currentScale, 200);
    // `nearest` gives the index of the closest setting, so 35.4 lands on index 5 (setting 35).
    // Settings outside the sweep clamp to the first or the last index. `pointOf` needs an exact
    // setting and gives nothing for 34.5.
    EXPECT_EQ(chart.nearest(35.4), 5u);
    EXPECT_EQ(chart.nearest(10), 0u);
    EXPECT_EQ(chart.nearest(90), 7u);
    EXPECT_EQ(chart.pointOf(34), std::optional<std::size_t>(4));
    EXPECT_FALSE(chart.pointOf(34.5).has_value());
}

// The automatic setting stays marked when the user imposes another, and the
// imposed one is marked only while it is in force.
TEST(SettingChart, MarksTheAutomaticAndTheImposedSetting)
{
    test::ProgramFolderGuard data{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    json sizingCase = test::exampleCase("fan");
    // merge_patch changes only the three named load keys and keeps the rest of the fan example's
    // load.
    sizingCase["load"].merge_patch(json::parse(R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 10})"));
    const size::CaseResult automatic = size::runCase(sizingCase);
    ASSERT_EQ(automatic.outcome, size::Outcome::Sized) << automatic.message;

    // The case imposes nothing, so both charts carry only their automatic setting, and that
    // setting has to be one of the swept points.
    const SettingCharts before = settingCharts(automatic.record);
    EXPECT_EQ(before.ramp.automatic, automatic.ramp.setting);
    EXPECT_EQ(before.currentLimit.automatic, automatic.currentLimit.setting);
    EXPECT_FALSE(before.ramp.imposed.has_value());
    EXPECT_FALSE(before.currentLimit.imposed.has_value());
    EXPECT_TRUE(before.ramp.pointOf(*before.ramp.automatic).has_value());

    // The last current-limit point is imposed through kOwnCurrentLimit. The test needs this to
    // size, and the chart must still report the first run's automatic limit beside the imposed
    // one.
    const SettingPoint& other = before.currentLimit.sweep.points.back();
    json imposedCase = sizingCase;
    imposedCase[size::kOwnCurrentLimit] = other.setting;
    const size::CaseResult imposed = size::runCase(imposedCase);
    ASSERT_EQ(imposed.outcome, size::Outcome::Sized) << imposed.message;
    const SettingCharts after = settingCharts(imposed.record);
    EXPECT_EQ(after.currentLimit.automatic, automatic.currentLimit.setting);
    EXPECT_EQ(after.currentLimit.imposed, std::optional<double>(other.setting));
    EXPECT_EQ(after.ramp.automatic, automatic.ramp.setting);
    EXPECT_FALSE(after.ramp.imposed.has_value());
}

} // namespace
} // namespace pelgo::wizard
