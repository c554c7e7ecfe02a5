#pragma once

// The device the user chooses for a sizing: one of the two starting methods'
// devices, or none, when the smaller device counts.

#include <optional>

namespace pelgo::wizard {

// The two starting methods, each with its own device.
enum class StartMethod { VoltageRamp, CurrentLimit };

// The choice after the user checks (or unchecks) the "choose this device"
// box of method: checking a method chooses it in place of any other;
// unchecking the chosen one returns to no choice.
std::optional<StartMethod> toggledChoice(std::optional<StartMethod> chosen, StartMethod method, bool checked);

} // namespace pelgo::wizard
