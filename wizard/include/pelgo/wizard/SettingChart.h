#pragma once

// What the setting explorer draws for each method: every setting the step
// accepts with its starting time, rms current and device current, the runs
// of settings that do not start with their reason, the automatic and the
// user's own setting, and the full scales of the two vertical axes.

#include "pelgo/wizard/SettingExplorer.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

// Neighbouring settings that fail for the same reason.
struct FailedRun {
    double from = 0; // %, the first setting of the run
    double to = 0;   // %, the last
    StartFailure failure = StartFailure::None;
};

struct SettingChart {
    MethodSweep sweep;
    std::vector<FailedRun> failedRuns;
    std::optional<double> automatic; // %, the automatic search's setting; none when it failed
    std::optional<double> imposed;   // %, the user's own setting, when one is in force
    double timeScale = 1;            // s at the top of the plot
    double currentScale = 1;         // A at the top of the plot

    // The point nearest `setting`; points must not be empty.
    std::size_t nearest(double setting) const;
    // The point of a setting, when the sweep holds it.
    std::optional<std::size_t> pointOf(double setting) const;
};

struct SettingCharts {
    SettingChart ramp;
    SettingChart currentLimit;
};

// The smallest 1, 2 or 5 times a power of ten at or above `value` (1 for
// nothing above zero).
double roundScale(double value);

// Both methods of a record the results step has sized. The automatic
// settings are those of the same record sized without the user's own.
SettingCharts settingCharts(const clsPelgo& record);

// One method from its sweep and settings (the tests build it from points).
SettingChart settingChart(MethodSweep sweep, std::optional<double> automatic, std::optional<double> imposed);

} // namespace pelgo::wizard
