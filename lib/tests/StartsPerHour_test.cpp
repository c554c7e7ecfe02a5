// How often a motor may be started (NEMA MG 10 Table 2-3) and the number of
// starts an hour step 4 proposes within it.

#include "pelgo/StartsPerHour.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

using namespace pelgo;

namespace {

constexpr double kPoundSquareFootPerKilogramSquareMetre = 23.73;

double kilogramSquareMetres(double poundSquareFeet)
{
    return poundSquareFeet / kPoundSquareFootPerKilogramSquareMetre;
}

TEST(StartsPerHour, AllowanceIsTheLesserOfTheTablesLimits)
{
    struct Case {
        const char* category;
        int poles;
        double powerKw;
        double loadWk2; // lb·ft²
        double perHour, restSeconds;
    };
    const Case cases[] = {
        {"B", 2, 75, 30, 2.6, 220},      // 100 hp pump with twice its rotor: bound by A
        {"B", 2, 75, 0, 2.6, 220},       // no load inertia: A
        {"A", 2, 75, 46, 2.0, 220},      // B / Wk² = 92 / 46
        {"B", 4, 7.5, 51, 1.0, 46},      // 10 hp with NEMA's load Wk²: one start an hour
        {"B", 6, 0.75, 4, 3.75, 33},     // 1 hp: 15 / 4
        {"B", 2, 0.75, 0.05, 15, 75},    // the first rating
        {"B", 2, 186, 20, 1.8, 1000},    // the last rating, 250 hp
        {"B", 4, 186, 2034, 0.5, 500},   // 1017 / 2034
        {"B", 6, 110, 1719, 1.0, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.poles << " poles " << c.powerKw << " kW, "
                                        << c.loadWk2 << " lb·ft²");
        const auto allowance = startsAllowance("NEMA", c.category, c.poles, c.powerKw, kilogramSquareMetres(c.loadWk2));
        ASSERT_TRUE(allowance);
        EXPECT_NEAR(allowance->perHour, c.perHour, 1e-9);
        EXPECT_EQ(allowance->restSeconds, c.restSeconds);
    }
}

TEST(StartsPerHour, NoAllowanceWithoutASourcedTable)
{
    struct Case {
        const char* standard;
        const char* category;
        int poles;
        double powerKw;
    };
    const Case cases[] = {
        {"IEC", "N", 2, 75},   {"NBR", "N", 4, 7.5},  {"NEMA", "B", 8, 7.5}, // IEC, NBR, 8 poles
        {"NEMA", "B", 2, 224}, {"NEMA", "C", 4, 7.5}, {"NEMA", "D", 4, 7.5}, // 300 hp, designs C and D
        {"NEMA", "B", 4, 0.37}, {"NEMA", "B", 4, 4},                         // 1/2 hp, no NEMA rating
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standard << " " << c.category << " " << c.poles << " poles "
                                        << c.powerKw << " kW");
        EXPECT_FALSE(startsAllowance(c.standard, c.category, c.poles, c.powerKw, 1));
    }
}

TEST(StartsPerHour, ProposalIsTheLargestOfferedNumberWithinTheAllowance)
{
    constexpr std::array<std::int16_t, 11> offered = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30};
    constexpr std::array<std::int16_t, 2> fromTwo = {2, 4};
    struct Case {
        std::int16_t wanted;
        double allowance;
        std::span<const std::int16_t> offered;
        std::int16_t proposed;
    };
    const Case cases[] = {
        {6, 2.6, offered, 2},  {2, 2.6, offered, 2},   {6, 6, offered, 6},  {10, 7.4, offered, 6},
        {2, 0.8, offered, 1},  {1, 0.5, offered, 1},   // at least 1
        {6, 0.5, fromTwo, 2},  {2, 0.5, fromTwo, 2},   // no 1 offered: the smallest
        {6, 3.9, fromTwo, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wanted << " wanted, allowance " << c.allowance);
        EXPECT_EQ(proposedStartsPerHour(c.wanted, c.allowance, c.offered), c.proposed);
    }
}

} // namespace
