#include "NemaRatings.h"

#include <cmath>

namespace pelgo::nema {

std::optional<std::size_t> ratingIndex(double powerKw)
{
    for (std::size_t i = 0; i < kRatingKw.size(); ++i)
        if (std::abs(powerKw - kRatingKw[i]) <= 1e-6 * kRatingKw[i])
            return i;
    return std::nullopt;
}

} // namespace pelgo::nema
