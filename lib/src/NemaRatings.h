#pragma once

// The NEMA horsepower ratings from 1 hp to 500 hp, by the kW the motor
// catalogue gives them. NEMA MG 1 and MG 10 publish their tables per rating,
// so a table of this library indexed like kRatingKw holds one figure a rating.

#include <array>
#include <cstddef>
#include <optional>

namespace pelgo::nema {

// The motor standard (the market's `ds_norma`) whose motors these tables hold.
inline constexpr const char* kStandard = "NEMA";

// 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150,
// 200, 250, 300, 350, 400, 450 and 500 hp.
inline constexpr std::array<double, 25> kRatingKw = {0.75, 1.1, 1.5, 2.2, 3.7, 5.5, 7.5, 11, 15,
                                                     18.5, 22,  30,  37,  45,  55,  75,  90, 110,
                                                     150,  186, 224, 261, 298, 336, 373};

// The position in kRatingKw of the rating of `powerKw`; none for a power that
// is no NEMA rating (fractional horsepower, or an IEC step such as 4 kW).
std::optional<std::size_t> ratingIndex(double powerKw);

} // namespace pelgo::nema
