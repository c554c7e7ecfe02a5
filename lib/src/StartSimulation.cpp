#include "pelgo/StartSimulation.h"

#include "pelgo/DataError.h"
#include "pelgo/Numbers.h"
#include "pelgo/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace pelgo {

namespace {

constexpr int kSpeedSteps = 10;
constexpr double kSettingStep = 0.01;

// Where the two starting methods differ; everything else of a pass and of
// the search is common.
class MethodRules {
public:
    explicit MethodRules(StartMethod method)
        : ramp_(method == StartMethod::RampaTensao)
    {
    }

    // Voltage at speed step n, pu: a linear ramp from the pedestal, or the
    // voltage at which the motor draws the current limit (at most full voltage).
    double voltage(double setting, int n, double iin) const
    {
        if (ramp_)
            return setting + (1 - setting) * (10 * n) / 100;
        const double u = setting / iin;
        return u > 1 ? 1 : u;
    }

    // Motor current at speed step n, pu.
    double current(double setting, double u, double iin) const
    {
        if (ramp_)
            return iin * u;
        return iin >= setting ? setting : iin;
    }

    // After raising the setting because a step or the whole start failed:
    // whether a higher setting can still help. The pedestal cannot pass full
    // voltage; a current limit above the step's own current ratio changes
    // nothing any more.
    bool canRetry(double raisedSetting, double iinAtFailure) const
    {
        return ramp_ ? raisedSetting <= 1 : iinAtFailure >= raisedSetting;
    }

    // Whether the search may try a higher setting after an improvement.
    bool mayRaise(double raisedSetting) const { return !ramp_ || raisedSetting <= 1; }

    // The torque chart scale when a larger rounded torque is met.
    std::int32_t scaleFor(std::int32_t torque) const { return ramp_ || torque > 100 ? torque : 100; }

private:
    bool ramp_;
};

std::vector<double> parseTable(const std::string& text, const char* name, std::size_t needed)
{
    std::vector<double> values;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t bar = text.find('|', begin);
        const std::string item = text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin);
        if (!(text.empty() && bar == std::string::npos)) {
            const auto value = parseRegional(item);
            if (!value)
                throw DataError(name, "item " + std::to_string(values.size()) + " \"" + excerpt(item) +
                                          "\" is not a number");
            values.push_back(*value);
        }
        if (bar == std::string::npos)
            break;
        begin = bar + 1;
    }
    if (values.size() < needed)
        throw DataError(name, "holds " + std::to_string(values.size()) + " points, the sizing reads "
                                  + std::to_string(needed));
    return values;
}

void appendItem(std::string& list, double value)
{
    if (!list.empty())
        list += ',';
    list += formatNumberDot(value);
}

std::int32_t clampedInt32(double value)
{
    const double limit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

// Inputs for which the arithmetic of a start has no meaning (a division by
// zero or a negative time); they come from typed motor and load data.
bool physicallyValid(double initialSetting, const MotorAndLoad& motor, const DutyInputs& duty)
{
    if (!std::isfinite(initialSetting) || initialSetting <= 0)
        return false;
    if (!(motor.ratedCurrent > 0 && motor.ratedTorque > 0 && motor.frequency > 0 && motor.poles > 0
          && motor.motorInertia + motor.loadInertia > 0 && duty.connection > 0 && duty.intervalSeconds >= 0
          && duty.dutyFactor >= 0))
        return false;
    for (int n = 0; n < kSpeedSteps; ++n)
        if (!(motor.curves.IIn[static_cast<std::size_t>(n)] > 0))
            return false;
    return true;
}

enum class PassEnd { Completed, Retry, Failed };

// The values of one pass of the search. A search makes many passes and only
// the last one's lists are kept, so they are written out as text once, when
// the search ends.
// The voltages and torques (%) are kept unrounded: a search runs many passes
// and only the last one's lists are written, rounded, as text.
struct PassLists {
    std::vector<double> voltages, torques, currents, times;

    void clear()
    {
        voltages.clear();
        torques.clear();
        currents.clear();
        times.clear();
    }

    void writeTo(StartResult& out) const
    {
        const auto joined = [](const std::vector<double>& values) {
            std::string list;
            for (const double value : values)
                appendItem(list, value);
            return list;
        };
        const auto joinedRounded = [](const std::vector<double>& values) {
            std::string list;
            for (const double value : values)
                appendItem(list, roundHalfEven(value));
            return list;
        };
        out.voltages = joinedRounded(voltages);
        out.torques = joinedRounded(torques);
        out.currents = joined(currents);
        out.times = joined(times);
    }
};

} // namespace

StartCurves StartCurves::parse(const std::string& strCCn, const std::string& strIIn, const std::string& strC)
{
    StartCurves curves;
    curves.CCn = parseTable(strCCn, "motor torque table CCn", kSpeedSteps);
    curves.IIn = parseTable(strIIn, "motor current table IIn", kSpeedSteps);
    curves.C = parseTable(strC, "load torque table C", kSpeedSteps + 1);
    return curves;
}

namespace {

// What a pass at one setting needs of the motor, worked out once per search.
struct PassConstants {
    double speedStepFactor; // rad/s gained per speed step, over 60 s
    double inertia;         // kg.m2, motor and load
    double longestPermitted; // s, the cap of the thermal limit

    explicit PassConstants(const MotorAndLoad& motor)
    {
        // Each step raises the speed by a tenth of the rated speed (3 % slip).
        const int synchronous = 120 * motor.frequency;
        const double ratedSpeed = synchronous * 0.97 / motor.poles;
        speedStepFactor = ratedSpeed / 10 * 6.283 / 60;
        inertia = motor.motorInertia + motor.loadInertia;
        longestPermitted =
            motor.ratedCurrent > thermal::kLargeMotorCurrent ? thermal::kLongestLarge : thermal::kLongest;
    }
};

struct PassOutcome {
    StartFailure failure = StartFailure::None;
    std::size_t failedStep = 0; // the speed step where the motor stalled
    double time = 0;            // s, unrounded
    double rms = 0;             // pu of In
};

// One simulated start at a fixed setting (pu). The lists of `pass` hold what
// was computed up to the end or the failure.
PassOutcome runPass(const MethodRules& rules, double setting, const MotorAndLoad& motor,
                    const PassConstants& constants, PassLists& pass)
{
    const std::vector<double>& CCn = motor.curves.CCn;
    const std::vector<double>& IIn = motor.curves.IIn;
    const std::vector<double>& C = motor.curves.C;
    std::array<double, kSpeedSteps> current{};
    std::array<double, kSpeedSteps> stepTime{};
    pass.clear();

    PassOutcome outcome;
    for (std::size_t i = 0; i < kSpeedSteps; ++i) {
        const int n = static_cast<int>(i);
        const double u = rules.voltage(setting, n, IIn[i]);
        pass.voltages.push_back(u * 100);

        const double fullVoltageTorque = CCn[i] * motor.voltageDropFactor;
        const double load = C[i] / 100;
        const double nextLoad = std::max(C[i + 1] / 100, load);
        if (load > fullVoltageTorque) {
            outcome.failure = StartFailure::LoadAboveMotorTorque;
            return outcome;
        }

        const double torque = u * u * fullVoltageTorque;
        pass.torques.push_back(torque * 100);

        const double accelerating = (torque - (load + nextLoad) / 2) * motor.ratedTorque;
        if (accelerating <= 0) {
            outcome.failure = StartFailure::Stalls;
            outcome.failedStep = i;
            return outcome;
        }
        stepTime[i] = constants.inertia / accelerating * constants.speedStepFactor;
        current[i] = rules.current(setting, u, IIn[i]);
    }

    double t = 0;
    double squareSum = 0;
    for (std::size_t i = 0; i < kSpeedSteps; ++i) {
        t += stepTime[i];
        squareSum += current[i] * current[i] * stepTime[i];
        pass.currents.push_back(current[i]);
        pass.times.push_back(t);
    }
    const double rms = std::sqrt(squareSum / t);
    outcome.time = t;
    outcome.rms = rms;
    // Values far beyond any motor (an inertia of 1e308, say) make the
    // start infinitely long or no number at all: no sizing to report.
    if (!std::isfinite(t) || !std::isfinite(rms) || !(t > 0)) {
        outcome.failure = StartFailure::BeyondRange;
        return outcome;
    }

    // The motor's thermal limit: the locked-rotor time scaled by the square
    // of the current ratio, capped, with a margin.
    const double heating = (IIn[0] / rms) * (IIn[0] / rms) * motor.lockedRotorTime;
    const bool capped = heating > constants.longestPermitted;
    const double permitted = capped ? constants.longestPermitted : heating;
    if (thermal::kShare * permitted < t)
        outcome.failure = capped ? StartFailure::StartTimeCap : StartFailure::MotorThermalLimit;
    return outcome;
}

} // namespace

const char* failureName(StartFailure failure)
{
    switch (failure) {
    case StartFailure::None: return "none";
    case StartFailure::LoadAboveMotorTorque: return "load_above_motor_torque";
    case StartFailure::Stalls: return "stalls";
    case StartFailure::MotorThermalLimit: return "motor_thermal_limit";
    case StartFailure::StartTimeCap: return "start_time_cap";
    case StartFailure::BeyondRange: return "beyond_range";
    case StartFailure::InvalidInput: return "invalid_input";
    }
    return "none";
}

StartSearch searchStart(StartMethod method, bool userSetting, double initialSetting, const MotorAndLoad& motor,
                        const DutyInputs& duty)
{
    StartSearch search;
    if (!physicallyValid(initialSetting, motor, duty)) {
        search.failureTag = kInvalidInputTag;
        return search;
    }

    const MethodRules rules(method);
    const PassConstants constants(motor);
    const std::vector<double>& IIn = motor.curves.IIn;

    StartResult& out = search.start;
    double setting = initialSetting;
    double firstTime = 0;
    bool final = false;
    std::int32_t largestTorque = 0;

    PassLists pass;
    const auto ended = [&] {
        pass.writeTo(out);
        return search;
    };
    for (;;) {
        const PassOutcome outcome = runPass(rules, setting, motor, constants, pass);
        // The torque chart's scale follows the largest torque of every pass,
        // as the chart shows it (rounding keeps the order, so the largest
        // rounded is the largest rounded once).
        double passLargest = -std::numeric_limits<double>::infinity();
        for (const double torquePercent : pass.torques)
            if (torquePercent > passLargest)
                passLargest = torquePercent;
        if (const double shown = roundHalfEven(passLargest); shown > largestTorque) {
            largestTorque = clampedInt32(shown);
            out.torqueScale = rules.scaleFor(largestTorque);
        }

        switch (outcome.failure) {
        case StartFailure::None:
            break;
        case StartFailure::Stalls:
            setting += kSettingStep;
            if (!rules.canRetry(setting, IIn[outcome.failedStep])) {
                search.failureTag = kNoStartTag;
                return ended();
            }
            continue;
        case StartFailure::MotorThermalLimit:
        case StartFailure::StartTimeCap:
            setting += kSettingStep;
            if (!rules.canRetry(setting, IIn[0])) {
                search.failureTag = kOverheatTag;
                return ended();
            }
            continue;
        case StartFailure::BeyondRange:
            search.failureTag = kBeyondRangeTag;
            return ended();
        case StartFailure::LoadAboveMotorTorque:
        case StartFailure::InvalidInput:
            // No setting helps when the load exceeds the full-voltage torque.
            search.failureTag = kNoStartTag;
            return ended();
        }

        if (!userSetting && search.best == 0)
            out.minimumSetting = roundHalfAway(setting * 100);
        out.setting = roundHalfAway(setting * 100);
        const double t = roundHalfAway(outcome.time, 2);
        out.time = t;
        out.rmsCurrent = roundHalfAway(outcome.rms * motor.ratedCurrent, 2);
        search.last = CalculaCorrenteReferencia(method, t, outcome.rms, duty, search.last);
        const double reference = search.last.current;

        if (final)
            break;
        if (userSetting) {
            search.best = reference;
            break;
        }
        if (search.best == 0 || (t > 0.4 * firstTime && search.best > reference)) {
            if (search.best == 0)
                firstTime = t;
            search.best = reference;
            setting += kSettingStep;
            if (!rules.mayRaise(setting))
                break;
            continue;
        }
        // The device stopped getting smaller: one more pass at the previous
        // setting, whose reference current is already the best.
        final = true;
        setting -= kSettingStep;
    }
    search.started = true;
    return ended();
}

StartAttempt startAt(StartMethod method, double setting, const MotorAndLoad& motor, const DutyInputs& duty)
{
    StartAttempt attempt;
    if (!physicallyValid(setting, motor, duty)) {
        attempt.failure = StartFailure::InvalidInput;
        return attempt;
    }
    PassLists pass;
    const PassOutcome outcome = runPass(MethodRules(method), setting, motor, PassConstants(motor), pass);
    attempt.failure = outcome.failure;
    if (outcome.failure != StartFailure::None)
        return attempt;
    attempt.started = true;
    attempt.time = roundHalfAway(outcome.time, 2);
    attempt.rmsCurrent = roundHalfAway(outcome.rms * motor.ratedCurrent, 2);
    attempt.reference = CalculaCorrenteReferencia(method, attempt.time, outcome.rms, duty, ReferenceCurrent{});
    return attempt;
}

} // namespace pelgo
