#pragma once

// Every setting of one starting method between two bounds, one per cent
// apart: whether the motor starts at it, why not, and the device it asks
// for. A point that starts is exactly the sizing the user gets by typing
// that setting as their own pedestal or current limit.

#include "pelgo/DeviceRules.h"
#include "pelgo/StartSimulation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelgo {

struct SettingPoint {
    double setting = 0;            // pedestal or current limit, whole %
    bool started = false;
    StartFailure failure = StartFailure::None;
    double time = 0;               // s, 2 decimals (started only)
    double rmsCurrent = 0;         // A, 2 decimals (started only)
    double referenceCurrent = 0;   // A, the current the model was chosen for (started only)
    bool modelAvailable = false;   // a catalogue model was found
    std::string model;             // its designation, "" when none
    double modelCurrent = 0;       // its rated current, A; 0 when none
    // The device family the model was chosen from (started only). Families
    // rate their models differently (the compact family at the motor
    // current, family 4 for the start with a by-pass), so rated currents
    // compare plainly within one family.
    std::int16_t family = 0;
};

// The settings from `least` to `greatest` % (both whole or not; the points
// are least, least + 1, ... up to greatest). `duty` is completed as a sizing
// completes it (completedDuty). The catalogue is read once for all points:
// its errors are DataErrors, as in a single sizing.
std::vector<SettingPoint> sweepMethod(StartMethod method, double least, double greatest, const MotorAndLoad& motor,
                                      const DutyInputs& duty);

// The point whose model is rated below `currentModel` (A; 0 when the current
// answer has no model, so any model is smaller): the smallest such model,
// ties to the setting nearest `currentSetting`, then to the lower setting.
// None when no started point has a smaller model.
std::optional<SettingPoint> smallerDevice(const std::vector<SettingPoint>& points, double currentModel,
                                          double currentSetting);

} // namespace pelgo
