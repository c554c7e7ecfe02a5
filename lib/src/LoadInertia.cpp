#include "pelgo/LoadInertia.h"

#include "pelgo/Numbers.h"

#include <algorithm>
#include <cmath>

namespace pelgo {

namespace {
constexpr double kCoefficient = 0.04;
constexpr double kPowerExponent = 0.9;
constexpr double kPolePairExponent = 2.5;

double twoSignificantFigures(double value)
{
    if (!(value > 0))
        return value;
    const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(value))));
    return roundHalfEven(value, decimals);
}
} // namespace

double standardExternalInertia(double powerKw, int poles)
{
    if (!(powerKw > 0) || poles <= 0)
        return 0;
    const double polePairs = poles / 2.0;
    return kCoefficient * std::pow(powerKw, kPowerExponent) * std::pow(polePairs, kPolePairExponent);
}

LoadInertiaShares inertiaMultiples(const LoadInertiaShares& shares, double powerKw, int poles, double motorInertia)
{
    const double external = standardExternalInertia(powerKw, poles);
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
