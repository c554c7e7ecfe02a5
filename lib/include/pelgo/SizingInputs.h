#pragma once

// What both sizing methods read of a case: the motor and load of the start
// simulation and the duty of the device rules, from the engine's arguments
// or straight from a sizing record.

#include "pelgo/DeviceRules.h"
#include "pelgo/StartSimulation.h"

#include <cstdint>
#include <string>

namespace pelgo {

class clsPelgo;

struct SizingInputs {
    MotorAndLoad motor;
    DutyInputs duty;
};

// The two sizing methods take the same inputs in different orders. The
// curves are parsed here: a broken table is a DataError.
SizingInputs sizingInputs(const std::string& CCn, const std::string& IIn, const std::string& C, double voltageDrop,
                          double ratedTorque, std::int16_t frequency, std::int16_t poles, double motorInertia,
                          double loadInertia, double ratedCurrent, double lockedRotorTime, double interval,
                          double dutyFactor, std::int16_t byPass, double serviceFactor, double connection,
                          std::int16_t startsPerHour, std::int16_t temperature, std::int16_t controlVoltage,
                          std::int16_t supplyVoltage);

// The inputs of a sizing record, as the results step hands them to both
// methods.
SizingInputs sizingInputs(const clsPelgo& record);

// The duty values a sizing derives before it starts: the curve points the
// device rules read and the derating for the altitude and temperature
// (DataError when its file lacks them).
DutyInputs completedDuty(DutyInputs duty, const MotorAndLoad& motor, std::int16_t altitude);

} // namespace pelgo
