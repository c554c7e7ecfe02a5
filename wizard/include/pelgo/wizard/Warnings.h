#pragma once

// What a sizing tells its user beside its figures: a duty the motor's
// standard does not allow, a part the sizing leaves to the user. Read from
// the sized record only, so the results screen, the report and pelgo-size's
// answers say the same. Every later warning of a sizing belongs here.

#include "pelgo/StepTexts.h"

#include <span>
#include <string>
#include <vector>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

struct Warning {
    // What the warning is about, stable for programs reading it:
    // kStartsPerHour, kStartInterval, kBypassContactor.
    std::string code;
    // What to tell the user, in the record's language.
    std::string message;
    // The line of the results screen's data summary it concerns
    // (SummaryLine::control), "" for none.
    std::string control;
};

inline constexpr const char* kStartsPerHour = "starts_per_hour";   // more starts an hour than the motor allows
inline constexpr const char* kStartInterval = "start_interval";    // less rest between starts than it needs
inline constexpr const char* kBypassContactor = "bypass_contactor"; // a device below the running current

// The warnings of a sized record, in a fixed order (starts, then the devices
// of the voltage ramp and of the current limit); empty when there is nothing
// to say. Catalogue faults are DataErrors.
std::vector<Warning> sizingWarnings(const clsPelgo& record);

// Every catalogue text the warnings read, the heading that introduces them
// included; pelgo-datacheck checks this list in every language.
std::span<const TextSource> warningTextSources();

// The heading over the warnings in the record's language ("Warnings").
std::string warningsHeading(const std::string& language);

} // namespace pelgo::wizard
