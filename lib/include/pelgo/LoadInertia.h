#pragma once

#include <string>

namespace pelgo {

// The moment of inertia (kgm²) of the load a standard cage motor of
// `powerKw` and `poles` is built to accelerate twice in a row from cold (or
// once from its operating temperature), by the motor's own standard:
// - NEMA: the load Wk² NEMA publishes for the motor's horsepower rating and
//   synchronous speed (NEMA MG 1 12.54; 1 kgm² = 23.73 lb·ft²);
// - IEC, NBR, and a NEMA motor outside that table (fractional horsepower,
//   2-pole 1 hp, 6-pole above 350 hp, 8-pole above 250 hp): the IEC
//   60034-12 figure J = 0.04 · P^0.9 · p^2.5, P in kW and p the number of
//   pole pairs.
// It grows steeply with the poles, which a fixed multiple of the motor's own
// inertia cannot follow, so high-inertia loads are proposed as a share of it.
// 0 when the power or the poles are not positive.
double standardExternalInertia(const std::string& standard, double powerKw, int poles);

// A load type's inertia on the standard-external-inertia basis: its default
// and accepted range as shares of standardExternalInertia().
struct LoadInertiaShares {
    double normal = 0;
    double minimum = 0;
    double maximum = 0;
};

// `value` kept within the range minimum..maximum of `range` (the maximum wins
// should the data put the range upside down).
double keptWithin(double value, const LoadInertiaShares& range);

// The same shares as multiples of the motor's own moment of inertia
// `motorInertia` (kgm²): the range unrounded, the default rounded to two
// significant figures (a figure an engineer would propose) and kept within
// the range. All zero when the motor inertia is not positive.
LoadInertiaShares inertiaMultiples(const LoadInertiaShares& shares, const std::string& standard, double powerKw,
                                   int poles, double motorInertia);

} // namespace pelgo
