#pragma once

// Units as an engineer writes them ("kg·m²", "lb·ft²", "40 °C"). The data
// files, the lists of the step classes and the sizing files keep the unit
// keys they have always held ("kgm²", "Lb.ft²", "° C"), which the code and
// stored cases compare; only what the user reads goes through here.

#include <string>

namespace pelgo::wizard {

// The printed form of a unit key; a unit without another form is returned as it is.
std::string printedUnit(const std::string& key);

} // namespace pelgo::wizard
