/*
 * Checks the wizard's unit conversions, printed unit forms, regional number text, text joining,
 * the choice list and the screen router. Most cases are tables run in a loop, and each failure
 * prints its inputs.
 */
#include "pelgo/test/TestSupport.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Fields.h"
#include "pelgo/wizard/Router.h"
#include "pelgo/wizard/Units.h"

#include <gtest/gtest.h>

namespace pelgo::wizard {
namespace {

// The degree sign in UTF-8, then a space and the letter, as the stored unit keys write it.
const std::string kFahrenheit = "\xC2\xB0 F";
const std::string kCelsius = "\xC2\xB0 C";

TEST(Conversions, AltitudeInFeetBecomesWholeMetres)
{
    struct Case {
        std::int16_t altitude;
        const char* unit;
        std::int16_t metres;
    };
    // 3300 ft is 1005.84 m and expects 1006, so feet are rounded to the nearest metre. A unit of m
    // leaves the number unchanged.
    for (const Case& c : {Case{3300, "ft", 1006}, Case{3281, "ft", 1000}, Case{13123, "ft", 4000},
                          Case{1000, "m", 1000}, Case{3281, "m", 3281}}) {
        EXPECT_EQ(altitudeInMetres(c.altitude, c.unit), c.metres) << c.altitude << " " << c.unit;
    }
}

TEST(Conversions, FahrenheitBecomesWholeCelsius)
{
    struct Case {
        std::int16_t temperature;
        std::string unit;
        std::int16_t celsius;
    };
    // 104 °F gives (104 − 32) × 5 / 9 = 40. Any unit other than the Fahrenheit key, even a bare
    // "C", leaves the value as it is.
    for (const Case& c : {Case{104, kFahrenheit, 40}, Case{41, kFahrenheit, 5}, Case{50, kFahrenheit, 10},
                          Case{113, kFahrenheit, 45}, Case{-40, kFahrenheit, -40}, Case{40, kCelsius, 40},
                          Case{104, "C", 104}}) {
        EXPECT_EQ(temperatureInCelsius(c.temperature, c.unit), c.celsius) << c.temperature << " " << c.unit;
    }
}

// The data and the stored cases keep their unit keys; the user reads the
// units as an engineer writes them.
TEST(Units, KeysArePrintedAsAnEngineerWritesThem)
{
    // Keys not in the table come back unchanged, including the empty key and keys already in
    // printed form.
    const std::pair<std::string, std::string> cases[] = {
        {"kgm²", "kg·m²"}, {"Lb.ft²", "lb·ft²"}, {kCelsius, "°C"},      {kFahrenheit, "°F"},
        {"Nm", "N·m"},     {"kgfm", "kgf·m"},    {"lb.ft", "lb·ft"},     {"× Jmotor", "× Jmotor"},
        {"m", "m"},        {"ft", "ft"},         {"kg·m²", "kg·m²"},     {"", ""},
    };
    for (const auto& [key, printed] : cases)
        EXPECT_EQ(printedUnit(key), printed) << key;
}

TEST(Conversions, FahrenheitArithmeticIsSixteenBit)
{
    // (T - 32) × 5 leaves the 16-bit range from T = 6586 on.
    EXPECT_EQ(temperatureInCelsius(6585, kFahrenheit), 3641); // 32765 / 9 = 3640.56
    // 6586 gives 6554 × 5 = 32770, past 32767. −32768 already leaves the range at the subtraction
    // of 32.
    EXPECT_THROW(temperatureInCelsius(6586, kFahrenheit), OverflowError);
    EXPECT_THROW(temperatureInCelsius(-32768, kFahrenheit), OverflowError);
}

TEST(Conversions, NumbersAreShownInTheRegionalForm)
{
    {
        // Within each guard's scope, shown is expected to use that locale's decimal separator. 0.9
        // × 14.9 must still show exactly two decimals.
        test::LocaleGuard guard(test::kCommaLocale);
        EXPECT_EQ(shown(0.75), "0,75");
        EXPECT_EQ(shown(0.9 * 14.9), "13,41");
    }
    test::LocaleGuard guard(test::kPointLocale);
    EXPECT_EQ(shown(0.75), "0.75");
    EXPECT_EQ(shown(40), "40");
}

TEST(Conversions, JoinsTexts)
{
    const std::string items[] = {"1,5", "2", ""};
    // The count limits how many items are joined. An empty last item still adds a trailing
    // separator, and a count of zero gives an empty string.
    EXPECT_EQ(joined(items, 3, "|"), "1,5|2|");
    EXPECT_EQ(joined(items, 0, "|"), "");
}

TEST(ChoiceField, SelectionStaysInsideTheList)
{
    ChoiceField<int> list;
    list.add("a", 1);
    list.add("b", 2);
    // Duplicate texts are allowed in the list.
    list.add("a", 3);
    EXPECT_FALSE(list.hasSelection());
    EXPECT_EQ(list.text(), "");
    // With no selection, text is empty and value is the default 0.
    EXPECT_EQ(list.value(), 0);
    // Selecting past the end leaves no selection rather than clamping to the last item.
    list.select(5);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.findText("a"), 2) << "the last match wins, as when a list box is filled";
    list.select(1);
    EXPECT_EQ(list.text(), "b");
    EXPECT_EQ(list.value(), 2);
    list.clear();
    EXPECT_FALSE(list.hasSelection());
    EXPECT_TRUE(list.empty());
}

TEST(Router, OpensTheScreenOfEachNumber)
{
    // Numbers below −1 and above 17 route nowhere. 15 to 17 open the report, each remembering a
    // different calling screen.
    EXPECT_EQ(route(-1).kind, ScreenKind::Language);
    EXPECT_EQ(route(0).kind, ScreenKind::Opening);
    for (int step = 1; step <= 14; ++step) {
        EXPECT_EQ(route(step).kind, ScreenKind::Step);
        EXPECT_EQ(route(step).step, step);
    }
    EXPECT_EQ(route(15).kind, ScreenKind::Report);
    EXPECT_EQ(route(15).reportCaller, 6);
    EXPECT_EQ(route(16).reportCaller, 9);
    EXPECT_EQ(route(17).reportCaller, 10);
    EXPECT_EQ(route(18).kind, ScreenKind::None);
    EXPECT_EQ(route(-2).kind, ScreenKind::None);
}

TEST(Router, StepsMoveForwardAndBack)
{
    EXPECT_EQ(backOf(1), -1) << "step 1 goes back to the language screen";
    for (int step = 2; step <= 5; ++step) {
        EXPECT_EQ(forwardOf(step - 1), step);
        EXPECT_EQ(backOf(step), step - 1);
    }
    EXPECT_EQ(forwardOf(5), 6);
    // The parameters screen is 9 only for model number 5; 3, 4 and 0 all go to 10.
    EXPECT_EQ(parametersScreen(5), 9);
    EXPECT_EQ(parametersScreen(3), 10);
    EXPECT_EQ(parametersScreen(4), 10);
    EXPECT_EQ(parametersScreen(0), 10) << "a model not found has number 0";
    EXPECT_EQ(helpPage("Etapa5", "ESP"), "help/Ajuda_Etapa5_ESP.htm");
}

} // namespace
} // namespace pelgo::wizard
