#include "pelgo/StartsPerHour.h"

#include "NemaRatings.h"

#include <array>

namespace pelgo {

namespace {

constexpr double kPoundSquareFootPerKilogramSquareMetre = 23.73;

struct Allowance {
    double most;        // A: starts an hour
    double inertiaTime; // B: starts an hour × load Wk², lb·ft²
    double rest;        // C: s
};

// NEMA MG 10 Table 2-3 for 1 hp to 250 hp, the first 20 ratings of
// nema::kRatingKw; rows 2, 4 and 6 poles.
constexpr std::size_t kRatings = 20;
constexpr std::array<std::array<Allowance, kRatings>, 3> kTable = {{
    {{{15, 1.2, 75},  {12.9, 1.8, 76}, {11.5, 2.4, 77}, {9.9, 3.5, 80},  {8.1, 5.7, 83},   {7.0, 8.3, 88},
      {6.2, 11, 92},  {5.4, 16, 100},  {4.8, 21, 110},  {4.4, 26, 115},  {4.1, 31, 120},   {3.7, 40, 130},
      {3.4, 49, 145}, {3.2, 58, 170},  {2.9, 71, 180},  {2.6, 92, 220},  {2.4, 113, 275},  {2.2, 133, 320},
      {2.0, 172, 600}, {1.8, 210, 1000}}},
    {{{30, 5.8, 38},  {25.7, 8.6, 38}, {23, 11, 39},    {19.8, 17, 40},  {16.3, 27, 42},   {13.9, 39, 44},
      {12.5, 51, 46}, {10.7, 75, 50},  {9.6, 99, 55},   {8.8, 122, 58},  {8.2, 144, 60},   {7.4, 189, 65},
      {6.8, 232, 72}, {6.3, 275, 85},  {5.8, 338, 90},  {5.2, 441, 110}, {4.8, 542, 140},  {4.5, 640, 160},
      {4.0, 831, 300}, {3.7, 1017, 500}}},
    {{{34, 15, 33},    {29.1, 23, 34},   {26.1, 30, 35},   {22.4, 44, 36},   {18.4, 71, 37},   {15.8, 104, 39},
      {14.2, 137, 41}, {12.1, 200, 44},  {10.9, 262, 48},  {10.0, 324, 51},  {9.3, 384, 53},   {8.4, 503, 57},
      {7.7, 620, 64},  {7.2, 735, 75},   {6.6, 904, 79},   {5.9, 1181, 97},  {5.4, 1452, 120}, {5.1, 1719, 140},
      {4.5, 2238, 265}, {4.2, 2744, 440}}},
}};

bool tabledDesign(const std::string& category)
{
    return category == "A" || category == "B";
}

} // namespace

std::optional<StartsAllowance> startsAllowance(const std::string& standard, const std::string& category, int poles,
                                               double powerKw, double loadInertia)
{
    if (standard != nema::kStandard || !tabledDesign(category) || (poles != 2 && poles != 4 && poles != 6))
        return std::nullopt;
    const auto rating = nema::ratingIndex(powerKw);
    if (!rating || *rating >= kRatings)
        return std::nullopt;
    const Allowance& row = kTable[static_cast<std::size_t>(poles / 2 - 1)][*rating];
    const double wk2 = loadInertia * kPoundSquareFootPerKilogramSquareMetre;
    const double perHour = wk2 > 0 && row.inertiaTime / wk2 < row.most ? row.inertiaTime / wk2 : row.most;
    return StartsAllowance{perHour, row.rest};
}

std::int16_t proposedStartsPerHour(std::int16_t wanted, double allowance, std::span<const std::int16_t> offered)
{
    if (wanted <= allowance)
        return wanted;
    std::optional<std::int16_t> within;
    std::optional<std::int16_t> leastFromOne;
    for (const std::int16_t n : offered) {
        if (n < 1)
            continue;
        if (n <= allowance && (!within || n > *within))
            within = n;
        if (!leastFromOne || n < *leastFromOne)
            leastFromOne = n;
    }
    if (within)
        return *within;
    if (leastFromOne && *leastFromOne < wanted)
        return *leastFromOne;
    return wanted;
}

} // namespace pelgo
