#pragma once

// How often a motor may be started. NEMA MG 10 (Table 2-3) publishes, for
// design A and B motors of 2, 4 and 6 poles from 1 hp to 250 hp, the most
// starts an hour (A), the most starts an hour times the load Wk² (B) and the
// shortest rest between starts (C), for a load whose torque rises with the
// square of speed up to rated torque. No such table is sourced for other
// motors (IEC and NBR motors, 8 poles, above 250 hp, designs C and D): for
// them nothing is allowed or refused here.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelgo {

struct StartsAllowance {
    double perHour = 0;     // min(A, B / load Wk²)
    double restSeconds = 0; // C
};

// The allowance of a motor of standard `standard` (the market's ds_norma),
// design `category`, `poles` and `powerKw` (the kW of its horsepower rating)
// with a load of `loadInertia` kgm² at its shaft; none when no table covers
// the motor.
std::optional<StartsAllowance> startsAllowance(const std::string& standard, const std::string& category, int poles,
                                               double powerKw, double loadInertia);

// The number of starts an hour to propose: `wanted` when it is within
// `allowance`, otherwise the largest of `offered` that is, but at least 1
// (the smallest offered number from 1 up when none is within). `wanted` when
// nothing offered fits.
std::int16_t proposedStartsPerHour(std::int16_t wanted, double allowance, std::span<const std::int16_t> offered);

} // namespace pelgo
