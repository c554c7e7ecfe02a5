// The energy-saving dialog's checks: a day has at most 24 hours, a year at
// most 366 days, and no figure may be negative; a refused calculation forgets
// the result of the one before.

#include "WizardSupport.h"

#include "pelgo/wizard/EnergySaving.h"

namespace pelgo::test {
namespace {

using wizard::EnergySaving;

// One row of inputs. The name becomes the test's name, and the three figures are given as typed
// text.
struct SavingCase {
    const char* name;
    const char* hours;
    const char* days;
    const char* price;
    const char* refusedField; // "" when accepted
};

// Each case runs with the shipped data the fixture provides.
class EnergySavingChecks : public ShippedDataTest, public ::testing::WithParamInterface<SavingCase> {};

TEST_P(EnergySavingChecks, RefusesTheFirstInvalidField)
{
    const SavingCase& c = GetParam();
    EnergySaving saving("ENG", "U");
    // A failing Inicia stops the case before any field is checked.
    ASSERT_EQ(saving.Inicia(), 0);
    // The power difference is fixed, so only the typed fields decide whether the calculation is
    // refused.
    saving.dissipatedPowerDifference = 0.5;
    saving.hoursPerDay = c.hours;
    saving.daysPerYear = c.days;
    saving.pricePerKwh = c.price;
    const wizard::FieldMessage result = saving.calculate();
    EXPECT_EQ(result.field, c.refusedField);
    // An accepted case must show a result. A refused one must name its field, give
    // TValoresInvalidos and leave both texts empty.
    if (std::string(c.refusedField).empty()) {
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(saving.hasResult());
        EXPECT_FALSE(saving.energyText().empty());
    } else {
        EXPECT_EQ(result.message, saving.texts().TValoresInvalidos());
        EXPECT_FALSE(saving.hasResult());
        EXPECT_EQ(saving.energyText(), "");
        EXPECT_EQ(saving.moneyText(), "");
    }
}

// The bounds are exact: 24 hours and 366 days pass, 24.5 and 367 fail. Empty or non-numeric text
// fails like a negative number, and a price of 1e308 is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EnergySavingChecks,
    ::testing::Values(SavingCase{"FullDayFullLeapYear", "24", "366", "0.1", ""},
                      SavingCase{"NothingAtAll", "0", "0", "0", ""},
                      SavingCase{"HalfHourTooMany", "24.5", "250", "0.1", "txtHorasOperacaoDia"},
                      SavingCase{"NegativeHours", "-1", "250", "0.1", "txtHorasOperacaoDia"},
                      SavingCase{"HoursNotANumber", "eight", "250", "0.1", "txtHorasOperacaoDia"},
                      SavingCase{"EmptyHours", "", "250", "0.1", "txtHorasOperacaoDia"},
                      SavingCase{"DayTooMany", "8", "367", "0.1", "txtNrDiasOperacaoAno"},
                      SavingCase{"NegativeDays", "8", "-1", "0.1", "txtNrDiasOperacaoAno"},
                      SavingCase{"NegativePrice", "8", "250", "-1", "txtCustoKW"},
                      SavingCase{"PriceNotANumber", "8", "250", "cheap", "txtCustoKW"},
                      SavingCase{"PriceBeyondAnyNumber", "8", "250", "1e308", "txtCustoKW"}),
    [](const ::testing::TestParamInfo<SavingCase>& info) { return std::string(info.param.name); });

TEST_F(ShippedDataTest, EnergySavingGivesEnergyAndMoneyPerYear)
{
    EnergySaving saving("ENG", "U");
    saving.dissipatedPowerDifference = 5;
    saving.hoursPerDay = "8";
    saving.daysPerYear = "250";
    saving.pricePerKwh = "0.1";
    ASSERT_TRUE(saving.calculate().ok());
    // 5 × 8 × 250 = 10000, and 10000 × 0.1 = 1000 shown in the form given by the "U" argument.
    EXPECT_EQ(saving.energyText(), "10000");
    EXPECT_EQ(saving.moneyText(), "$ 1,000.00");

    // One field made invalid after a success clears the earlier result.
    saving.daysPerYear = "367";
    EXPECT_FALSE(saving.calculate().ok());
    EXPECT_EQ(saving.energyText(), "") << "a refused calculation hides the one before";
}

TEST(EnergySavingRegional, ReadsTheRegionalDecimalSeparator)
{
    ProgramFolderGuard folder{shippedData()};
    LocaleGuard locale{kCommaLocale};
    EnergySaving saving("POR", "BR");
    saving.dissipatedPowerDifference = 1;
    saving.hoursPerDay = "10,5";
    saving.daysPerYear = "100";
    saving.pricePerKwh = "0,5";
    ASSERT_TRUE(saving.calculate().ok());
    // 1 × 10.5 × 100 = 1050 and 1050 × 0.5 = 525, read with commas under the comma locale and
    // shown in the form given by "POR" and "BR".
    EXPECT_EQ(saving.energyText(), "1050");
    EXPECT_EQ(saving.moneyText(), "R$ 525,00");
}

} // namespace
} // namespace pelgo::test
