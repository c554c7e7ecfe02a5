#pragma once

// Every setting the pedestal (step 7) and current-limit (step 8) screens
// accept, sized, and the smaller device a setting other than the current
// one would take. The results screen, pelgo-size and the tests all read a
// case's settings through sweepSettings.

#include "pelgo/SettingSweep.h"
#include "pelgo/StepTexts.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

struct MethodSweep {
    double least = 0;    // %, the least value the step's field accepts
    double greatest = 0; // %, the greatest
    std::vector<SettingPoint> points; // least, least + 1, ... up to greatest
    // A started point with a lower-rated model than the record's result for
    // this method; none when that result is already the smallest.
    std::optional<SettingPoint> smallerDevice;
};

struct SettingSweep {
    MethodSweep ramp;
    MethodSweep currentLimit;
};

// Both methods of a record the results step has sized (its results and the
// least settings of steps 7 and 8 are filled). Data errors are DataErrors.
SettingSweep sweepSettings(const clsPelgo& record);

// One line saying a method's smaller device, in `language`: "Smaller device
// M (45 A) at 34 %: 5.8 s, 120 A", numbers in the regional form. A DataError
// when the catalogue lacks the text.
std::string smallerDeviceLine(const std::string& language, const SettingPoint& device);

// The catalogue texts smallerDeviceLine reads.
std::span<const TextSource> settingSweepTextSources();

} // namespace pelgo::wizard
