// The device catalogue and derating tables that ship: the models they give
// must be the ones an engineer would pick from the ratings.

#include "pelgo/test/TestSupport.h"

#include "pelgo/DeviceCatalogue.h"
#include "pelgo/DeviceRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pelgo {
namespace {

constexpr StartMethod kLimit = StartMethod::LimitacaoCorrente;

DutyInputs duty(double In, std::int16_t supplyVoltage, std::int16_t temperatureC)
{
    return DutyInputs{.intervalSeconds = 600,
                      .dutyFactor = 90,
                      .byPass = 1,
                      .serviceFactor = 1,
                      .connection = 1,
                      .startsPerHour = 6,
                      .loadTorque0 = 30,
                      .loadTorque10 = 100,
                      .motorTorque0 = 2.3,
                      .ratedCurrent = In,
                      .temperatureC = temperatureC,
                      .controlVoltage = 220,
                      .supplyVoltage = supplyVoltage,
                      .derating = deratingFactor(0, temperatureC)};
}

// The common derating factor already takes the device current up for the
// ambient; the Tarvo06 line, derating 2.5 %/°C against the common 2 %/°C,
// may only add the difference.
TEST(ShippedDevices, Tarvo06IsDeratedOnceForTheAmbientTemperature)
{
    test::ProgramFolderGuard folder(test::shippedData());
    const ReferenceCurrent last{100, 3, 3, 0.5};
    const double at40 = SelecionaModelos(kLimit, 100, last, 10, duty(100, 400, 40), "ENG").reference06;
    ASSERT_GT(at40, 46);
    for (const std::int16_t celsius : {45, 50, 55, 60}) {
        SCOPED_TRACE(celsius);
        const double hot = SelecionaModelos(kLimit, 100, last, 10, duty(100, 400, celsius), "ENG").reference06;
        const double ownDerating = 1 - 0.025 * (celsius - 40);
        EXPECT_NEAR(hot / at40, 1 / ownDerating, 0.01);
    }
}

// A reference current just above a rating gets the next model up, never one
// far larger than the need: real catalogues step by at most about 1.45 from
// 60 A up and 1.6 below.
TEST(ShippedDevices, NextModelUpIsNeverFarAboveTheReference)
{
    test::ProgramFolderGuard folder(test::shippedData());
    for (const std::int16_t family : {3, 4}) {
        for (const std::int16_t supply : {220, 400, 460, 575, 690}) {
            const std::optional<std::vector<DeviceModel>> models = DeviceCatalogue(220, supply).family(family);
            ASSERT_TRUE(models && !models->empty()) << "family " << family << " at " << supply << " V";
            // Just above a rating is where the next model is furthest from the need.
            for (std::size_t i = 0; i + 1 < models->size(); ++i) {
                const double best = (*models)[i].current + 1;
                const DeviceSelection s =
                    SelecionaModelos(kLimit, best, {best, family, 3, 1}, 4, duty(best, supply, 40), "ENG");
                ASSERT_TRUE(s.available) << best << " A at " << supply << " V";
                EXPECT_EQ(s.number, family) << best << " A at " << supply << " V";
                EXPECT_LE(s.current / best, best >= 60 ? 1.45 : 1.6)
                    << "family " << family << ", " << supply << " V: " << best << " A gets " << s.model;
            }
        }
    }
}

} // namespace
} // namespace pelgo
