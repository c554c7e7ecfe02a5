#include "pelgo/LoadInertia.h"

#include "NemaRatings.h"
#include "pelgo/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace pelgo {

namespace {
constexpr double kCoefficient = 0.04;
constexpr double kPowerExponent = 0.9;
constexpr double kPolePairExponent = 2.5;

constexpr double kPoundSquareFootPerKilogramSquareMetre = 23.73;

// Load Wk² (lb·ft², the motor's own left out) that NEMA design A and B motors
// start twice from cold or once hot, a square-law load reaching rated torque
// at rated speed; per rating of nema::kRatingKw, 0 where the table has none.
// Rows: 3600, 1800, 1200 and 900 rpm, that is 2, 4, 6 and 8 poles at 60 Hz.
constexpr std::array<std::array<double, nema::kRatingKw.size()>, 4> kNemaLoadWk2 = {{
    {0, 1.8, 2.4, 3.5, 5.7, 8.3, 11, 16, 21, 26, 30, 40, 49, 58, 71, 92, 113, 133, 172, 210, 246, 281, 315, 349,
     381},
    {5.8, 8.6, 11, 17, 27, 39, 51, 75, 99, 122, 144, 189, 232, 275, 338, 441, 542, 640, 831, 1020, 1200, 1370, 1550,
     1710, 1880},
    {15, 23, 30, 44, 71, 104, 137, 200, 262, 324, 384, 503, 620, 735, 904, 1180, 1450, 1720, 2240, 2740, 3240, 3720,
     0, 0, 0},
    {31, 45, 60, 87, 142, 208, 273, 400, 525, 647, 769, 1010, 1240, 1470, 1810, 2370, 2920, 3460, 4510, 5540, 0, 0, 0,
     0, 0},
}};

// The NEMA figure in kgm², none outside its table.
std::optional<double> nemaLoadInertia(double powerKw, int poles)
{
    if (poles < 2 || poles > 8 || poles % 2 != 0)
        return std::nullopt;
    const auto rating = nema::ratingIndex(powerKw);
    if (!rating)
        return std::nullopt;
    const double wk2 = kNemaLoadWk2[static_cast<std::size_t>(poles / 2 - 1)][*rating];
    if (wk2 <= 0)
        return std::nullopt;
    return wk2 / kPoundSquareFootPerKilogramSquareMetre;
}

double twoSignificantFigures(double value)
{
    if (!(value > 0))
        return value;
    const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(value))));
    return roundHalfEven(value, decimals);
}
} // namespace

double standardExternalInertia(const std::string& standard, double powerKw, int poles)
{
    if (!(powerKw > 0) || poles <= 0)
        return 0;
    if (standard == nema::kStandard)
        if (const auto nema = nemaLoadInertia(powerKw, poles))
            return *nema;
    const double polePairs = poles / 2.0;
    return kCoefficient * std::pow(powerKw, kPowerExponent) * std::pow(polePairs, kPolePairExponent);
}

LoadInertiaShares inertiaMultiples(const LoadInertiaShares& shares, const std::string& standard, double powerKw,
                                   int poles, double motorInertia)
{
    const double external = standardExternalInertia(standard, powerKw, poles);
    if (!(motorInertia > 0) || !(external > 0))
        return {};
    const double scale = external / motorInertia;
    LoadInertiaShares multiples;
    multiples.minimum = shares.minimum * scale;
    multiples.maximum = shares.maximum * scale;
    multiples.normal = keptWithin(twoSignificantFigures(shares.normal * scale), multiples);
    return multiples;
}

double keptWithin(double value, const LoadInertiaShares& range)
{
    // Not std::clamp: a range upside down in the data must not be undefined
    // behaviour; the load step refuses such data anyway.
    return std::min(std::max(value, range.minimum), range.maximum);
}

} // namespace pelgo
