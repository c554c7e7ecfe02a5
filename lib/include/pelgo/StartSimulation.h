#pragma once

// The start simulation shared by both starting methods: ten speed steps of
// closed-form arithmetic per pass, the acceleration and motor-heating checks,
// and the search of the setting (pedestal voltage or current limit) that
// gives the smallest device. The two methods differ only in the few rules of
// MethodRules (StartSimulation.cpp).

#include "pelgo/DeviceRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelgo {

// The speed-point tables of the sizing record, read with the regional number
// rules: CCn (motor torque, pu), IIn (motor current, pu) and C (load torque,
// percent of rated torque). A table with fewer points than the simulation
// reads, or an item that is not a number, is a DataError.
struct StartCurves {
    std::vector<double> CCn;
    std::vector<double> IIn;
    std::vector<double> C;

    static StartCurves parse(const std::string& strCCn, const std::string& strIIn, const std::string& strC);
};

struct MotorAndLoad {
    StartCurves curves;
    double voltageDropFactor = 1; // multiplies the motor torque
    double ratedTorque = 0;       // N.m
    std::int16_t frequency = 0;   // Hz
    std::int16_t poles = 0;
    double motorInertia = 0;      // kg.m2
    double loadInertia = 0;       // kg.m2, at the motor shaft
    double ratedCurrent = 0;      // In, A
    double lockedRotorTime = 0;   // s
};

// The results of the last pass of a search.
struct StartResult {
    std::string voltages;  // percent per speed step, ","-joined
    std::string torques;   // percent per speed step
    std::string currents;  // pu per speed step
    std::string times;     // cumulative s at the end of each step
    std::int32_t torqueScale = 0;
    double setting = 0;        // pedestal or current limit, whole percent
    double minimumSetting = 0; // first workable setting of an automatic search
    double time = 0;           // starting time, s, 2 decimals
    double rmsCurrent = 0;     // rms starting current, A, 2 decimals
};

struct StartSearch {
    bool started = false;     // false: the motor cannot start the load
    std::string failureTag;   // DIMENSIONAMENTO text explaining why
    StartResult start;
    double best = 0;          // reference current kept by the search, A
    ReferenceCurrent last;    // of the last pass
};

// The motor's thermal limit on a start, which the help pages quote: a start
// is accepted when it lasts at most kShare of the hot locked-rotor time
// multiplied by (Il/Irms)², that product taken at most kLongest seconds
// (kLongestLarge for motors rated above kLargeMotorCurrent). A start that
// fails it makes the search raise the setting.
namespace thermal {
inline constexpr double kShare = 0.8;
inline constexpr double kLongest = 50;           // s
inline constexpr double kLongestLarge = 75;      // s
inline constexpr double kLargeMotorCurrent = 120; // A, rated current
} // namespace thermal

// Text tags of the failures.
inline constexpr const char* kNoStartTag = "MSGDIMENSIONAMENTO";
inline constexpr const char* kOverheatTag = "MSGDIMENSIONAMENTO1";
inline constexpr const char* kInvalidInputTag = "MSGDADOSINVALIDOS";
inline constexpr const char* kBeyondRangeTag = "MSGVALORESEXTREMOS"; // the start computes to no finite time

// Why a start at one fixed setting does not complete. The names of
// failureName are stable: files and other programs read them.
enum class StartFailure {
    None,
    LoadAboveMotorTorque, // the load needs more than the full-voltage torque: no setting helps
    Stalls,               // the torque at this setting does not accelerate the load
    MotorThermalLimit,    // longer than the motor's heating allows at this current
    StartTimeCap,         // longer than the cap on any start's permitted time
    BeyondRange,          // the start computes to no finite time
    InvalidInput,         // the motor and load data give the arithmetic no meaning
};
const char* failureName(StartFailure failure);

// One start at a fixed setting, with no search around it.
struct StartAttempt {
    bool started = false;
    StartFailure failure = StartFailure::None;
    double time = 0;           // s, 2 decimals
    double rmsCurrent = 0;     // A, 2 decimals
    ReferenceCurrent reference;
};

// The start at `setting` (pu). When it completes it is exactly what a search
// from that setting as the user's own keeps: a user's setting that works is
// never moved.
StartAttempt startAt(StartMethod method, double setting, const MotorAndLoad& motor, const DutyInputs& duty);

// Runs the search from `initialSetting` (pu: pedestal voltage or current
// limit). With `userSetting` the first workable setting at or above it is
// kept; otherwise the setting rises while the device keeps getting smaller.
StartSearch searchStart(StartMethod method, bool userSetting, double initialSetting, const MotorAndLoad& motor,
                        const DutyInputs& duty);

} // namespace pelgo
