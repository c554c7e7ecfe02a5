// A start at one fixed setting: why it fails, and that when it completes it
// is what the search keeps for the same setting typed by the user.

#include "pelgo/StartSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

using namespace pelgo;

namespace {

// A 37 kW 4-pole 60 Hz motor driving a centrifugal pump.
MotorAndLoad pumpMotor()
{
    // Each list holds eleven points separated by '|'. The first list starts at 2.3 and the third
    // runs from 30 to 100, the same figures pumpDuty gives as motorTorque0, loadTorque0 and
    // loadTorque10.
    return MotorAndLoad{.curves = StartCurves::parse("2.3|2.2|2.1|2.05|2|2.1|2.3|2.6|2.8|2.2|0",
                                                     "7|6.9|6.8|6.7|6.5|6.3|6|5.5|4.7|3.2|1",
                                                     "30|6|9|14|20|29|39|52|66|82|100"),
                        .voltageDropFactor = 0.81,
                        .ratedTorque = 200,
                        .frequency = 60,
                        .poles = 4,
                        .motorInertia = 0.37,
                        .loadInertia = 0.74,
                        .ratedCurrent = 69,
                        .lockedRotorTime = 12};
}

// Fields left out of the designated initializer take their default member values.
DutyInputs pumpDuty()
{
    return DutyInputs{.intervalSeconds = 600, .dutyFactor = 90, .byPass = 1, .startsPerHour = 6,
                      .loadTorque0 = 30, .loadTorque10 = 100, .motorTorque0 = 2.3, .ratedCurrent = 69,
                      .temperatureC = 40, .controlVoltage = 220, .supplyVoltage = 380, .derating = 1};
}

// Each case changes one thing in the working pump and expects startAt to refuse with the failure
// named. change is a plain function pointer, so captureless lambdas can sit in the table.
TEST(StartAttempt, NamesWhyASettingDoesNotStart)
{
    struct Case {
        const char* what;
        StartMethod method;
        double setting; // pu
        void (*change)(MotorAndLoad&);
        StartFailure expected;
    };
    const Case cases[] = {
        {"a low pedestal does not overcome the load at standstill", StartMethod::RampaTensao, 0.3,
         [](MotorAndLoad&) {}, StartFailure::Stalls},
        {"a low current limit does not either", StartMethod::LimitacaoCorrente, 1.5, [](MotorAndLoad&) {},
         StartFailure::Stalls},
        {"a load above the full-voltage torque", StartMethod::RampaTensao, 0.9,
         [](MotorAndLoad& m) { m.curves.C[0] = 300; }, StartFailure::LoadAboveMotorTorque},
        {"a motor that heats up in half a second at locked rotor", StartMethod::RampaTensao, 0.5,
         [](MotorAndLoad& m) { m.lockedRotorTime = 0.5; }, StartFailure::MotorThermalLimit},
        {"a start longer than any start may last", StartMethod::RampaTensao, 0.5,
         [](MotorAndLoad& m) {
             // The long locked-rotor time keeps the thermal limit from being hit first, so the
             // large inertia makes the start run past the time cap.
             m.lockedRotorTime = 1000;
             m.loadInertia = 500;
         },
         StartFailure::StartTimeCap},
        {"an inertia beyond any machine", StartMethod::LimitacaoCorrente, 4,
         [](MotorAndLoad& m) { m.loadInertia = std::numeric_limits<double>::max(); }, StartFailure::BeyondRange},
        {"a motor without a rated current", StartMethod::RampaTensao, 0.5,
         [](MotorAndLoad& m) { m.ratedCurrent = 0; }, StartFailure::InvalidInput},
        {"a setting of zero", StartMethod::LimitacaoCorrente, 0, [](MotorAndLoad&) {}, StartFailure::InvalidInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MotorAndLoad motor = pumpMotor();
        c.change(motor);
        // Every case uses the same unchanged duty, so only the setting and the motor change vary.
        const StartAttempt attempt = startAt(c.method, c.setting, motor, pumpDuty());
        EXPECT_FALSE(attempt.started);
        // On a mismatch, the failure that came back is shown by its name.
        EXPECT_EQ(attempt.failure, c.expected) << failureName(attempt.failure);
    }
}

// The search from a user's setting that works keeps that setting; the attempt
// must give the same start and reference current.
TEST(StartAttempt, EqualsTheSearchFromAUsersSettingThatWorks)
{
    const MotorAndLoad motor = pumpMotor();
    const DutyInputs duty = pumpDuty();
    const struct {
        StartMethod method;
        double setting;
    } cases[] = {{StartMethod::RampaTensao, 0.41}, {StartMethod::RampaTensao, 0.43}, {StartMethod::RampaTensao, 0.77},
                 {StartMethod::RampaTensao, 0.99}, {StartMethod::LimitacaoCorrente, 3.0},
                 {StartMethod::LimitacaoCorrente, 4.37}, {StartMethod::LimitacaoCorrente, 6.9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const StartAttempt attempt = startAt(c.method, c.setting, motor, duty);
        // The search is started from the same setting that the single attempt uses.
        const StartSearch search = searchStart(c.method, true, c.setting, motor, duty);
        ASSERT_TRUE(attempt.started) << failureName(attempt.failure);
        ASSERT_TRUE(search.started);
        // The search keeps its setting in hundredths, so 4.37 must stay 437. If the search moved
        // to another setting, comparing times would mean nothing, so the test stops here.
        ASSERT_EQ(search.start.setting, std::round(c.setting * 100)) << "the search moved off the setting";
        EXPECT_EQ(attempt.failure, StartFailure::None);
        // Compared exactly, not within a tolerance, so both paths must run the same arithmetic on
        // the same setting.
        EXPECT_EQ(attempt.time, search.start.time);
        EXPECT_EQ(attempt.rmsCurrent, search.start.rmsCurrent);
        EXPECT_EQ(attempt.reference.current, search.best);
        EXPECT_EQ(attempt.reference.number, search.last.number);
    }
}

// Each name must match its fixed text, and the set catches two failures that share a name.
TEST(StartFailure, NamesAreStable)
{
    const std::pair<StartFailure, const char*> names[] = {
        {StartFailure::None, "none"},
        {StartFailure::LoadAboveMotorTorque, "load_above_motor_torque"},
        {StartFailure::Stalls, "stalls"},
        {StartFailure::MotorThermalLimit, "motor_thermal_limit"},
        {StartFailure::StartTimeCap, "start_time_cap"},
        {StartFailure::BeyondRange, "beyond_range"},
        {StartFailure::InvalidInput, "invalid_input"},
    };
    std::set<std::string> seen;
    for (const auto& [failure, expected] : names) {
        EXPECT_STREQ(failureName(failure), expected);
        EXPECT_TRUE(seen.insert(expected).second) << expected;
    }
}

} // namespace
