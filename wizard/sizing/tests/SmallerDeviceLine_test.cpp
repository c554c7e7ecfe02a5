// The line under a method whose device is not the smallest, the setting its
// link imposes (what typing it in step 7 or 8 gives, forgotten by Back), and
// the report's line.

#include "pelgo/test/SizedCases.h"
#include "pelgo/test/TestSupport.h"

#include "pelgo/Text.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Adjustment.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/wizard/SmallerDevice.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pelgo::wizard {
namespace {

using nlohmann::json;

// The conveyor with a light load started once an hour: some setting of a
// method takes a smaller device than the automatic one (as the sweep's own
// tests find); the pump's automatic devices are the smallest.
json lightConveyor()
{
    // The merge patch replaces only the inertia, its unit and the starts per hour, so the rest of
    // the example conveyor case stays as shipped.
    json sizingCase = test::exampleCase("conveyor");
    sizingCase["load"].merge_patch(json::parse(R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 1})"));
    return sizingCase;
}

// The same light load as the conveyor, but started ten times an hour.
// OfferedOnlyWhereASmallerDeviceExists expects some setting of one of its methods to take a
// smaller device.
json lightFan()
{
    json sizingCase = test::exampleCase("fan");
    sizingCase["load"].merge_patch(json::parse(R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 10})"));
    return sizingCase;
}

// Each test holds a ProgramFolderGuard built from test::shippedData() for its whole run, so the
// sizing, texts and report all use the shipped data.
class SmallerDeviceLine : public ::testing::Test {
protected:
    test::ProgramFolderGuard data_{test::shippedData()};
};

// The decimal separator follows the locale, not the language: English under the comma locale gives
// "5,8 s", and Spanish under the point locale gives "5.8 s". Each language must also have a
// non-empty text for the link itself.
TEST_F(SmallerDeviceLine, SaysModelSettingAndTimeInTheLanguageAndRegionalForm)
{
    SettingPoint point;
    point.setting = 34;
    point.time = 5.8;
    point.model = "TV45-400";
    struct Case {
        const char* language;
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"ENG", test::kPointLocale, "Smaller device TV45-400 at 34 %: 5.8 s"},
        {"ENG", test::kCommaLocale, "Smaller device TV45-400 at 34 %: 5,8 s"},
        {"POR", test::kCommaLocale, "Dispositivo menor TV45-400 com 34 %: 5,8 s"},
        {"ESP", test::kPointLocale, "Dispositivo menor TV45-400 con 34 %: 5.8 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.locale);
        // The guard is scoped to one iteration, so each case sets its locale fresh and restores it
        // before the next.
        test::LocaleGuard locale(c.locale);
        const ExplorerTexts texts(c.language);
        EXPECT_EQ(texts.smallerDevice(point), c.expected);
        EXPECT_FALSE(texts.useSetting().empty());
    }
}

// A started point reads "setting %: time s; current A". The model and its current are added only
// once modelAvailable is set. A point that did not start shows only its failure text after the
// setting.
TEST_F(SmallerDeviceLine, ReadoutOfAPoint)
{
    test::LocaleGuard locale(test::kCommaLocale);
    const ExplorerTexts texts("ENG");
    SettingPoint point;
    point.setting = 34;
    point.started = true;
    point.time = 5.8;
    point.rmsCurrent = 120.25;
    EXPECT_EQ(texts.readout(point), "34 %: 5,8 s; 120,25 A");
    point.modelAvailable = true;
    point.model = "TV45-400";
    point.modelCurrent = 45;
    EXPECT_EQ(texts.readout(point), "34 %: 5,8 s; 120,25 A; TV45-400 (45 A)");
    // The time, current and model stay set here, which shows that a point that did not start drops
    // all of them, not just the missing ones.
    point.started = false;
    point.failure = StartFailure::Stalls;
    EXPECT_EQ(texts.readout(point), "34 %: " + texts.failure(StartFailure::Stalls));
}

// StartFailure::None has an empty text. Each of the six other failures has a non-empty text that
// differs from every earlier one: the count is taken before the push, so any repeat fails.
TEST_F(SmallerDeviceLine, EveryFailureHasItsOwnText)
{
    const ExplorerTexts texts("ENG");
    EXPECT_EQ(texts.failure(StartFailure::None), "");
    std::vector<std::string> seen;
    for (const StartFailure failure :
         {StartFailure::LoadAboveMotorTorque, StartFailure::Stalls, StartFailure::MotorThermalLimit,
          StartFailure::StartTimeCap, StartFailure::BeyondRange, StartFailure::InvalidInput}) {
        const std::string text = texts.failure(failure);
        EXPECT_FALSE(text.empty()) << failureName(failure);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
        seen.push_back(text);
    }
}

// Offered exactly where the sweep finds a smaller device, with the sweep's
// setting; the pump has none, the light cases have one.
TEST_F(SmallerDeviceLine, OfferedOnlyWhereASmallerDeviceExists)
{
    test::LocaleGuard locale(test::kPointLocale);
    const ExplorerTexts texts("ENG");
    struct Case {
        const char* name;
        json sizingCase;
        bool anyOffer;
    };
    const Case cases[] = {
        {"pump", test::exampleCase("pump"), false},
        {"light conveyor", lightConveyor(), true},
        {"light fan", lightFan(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case must size first; a case that fails to size would make the offer checks
        // meaningless.
        const size::CaseResult sized = size::runCase(c.sizingCase);
        ASSERT_EQ(sized.outcome, size::Outcome::Sized) << sized.message;
        const SettingSweep sweep = sweepSettings(sized.record);
        bool anyOffer = false;
        for (const MethodSweep* method : {&sweep.ramp, &sweep.currentLimit}) {
            const auto offer = smallerDeviceOffer(*method, texts);
            // For each of the two methods, an offer is made exactly when the sweep records a
            // smaller device. Its setting and line must both come from that device.
            ASSERT_EQ(offer.has_value(), method->smallerDevice.has_value());
            if (!offer)
                continue;
            anyOffer = true;
            EXPECT_EQ(offer->setting, method->smallerDevice->setting);
            EXPECT_EQ(offer->line, texts.smallerDevice(*method->smallerDevice));
        }
        EXPECT_EQ(anyOffer, c.anyOffer);
    }
}

// The link's setting gives the results of typing it in step 7 or 8, and
// Back forgets it as it forgets a typed one.
TEST_F(SmallerDeviceLine, ImposedSettingEqualsTypingItAndBackForgetsIt)
{
    // Counts the imposed settings actually checked. The closing EXPECT_GT keeps the test from
    // passing with nothing checked if neither light case had a smaller device.
    int imposed = 0;
    // Both the point and the comma locale are run, and imposing the setting must match typing it
    // under either of them.
    for (const char* locale : {test::kPointLocale, test::kCommaLocale}) {
        test::LocaleGuard guard(locale);
        for (const json& sizingCase : {lightConveyor(), lightFan()}) {
            const size::CaseResult automatic = size::runCase(sizingCase);
            ASSERT_EQ(automatic.outcome, size::Outcome::Sized) << automatic.message;
            const SettingSweep sweep = sweepSettings(automatic.record);
            for (const bool ramp : {true, false}) {
                const MethodSweep& method = ramp ? sweep.ramp : sweep.currentLimit;
                if (!method.smallerDevice)
                    continue;
                const SettingPoint& smaller = *method.smallerDevice;
                ++imposed;
                SCOPED_TRACE(std::string(locale) + (ramp ? " ramp " : " current limit ") +
                             std::to_string(smaller.setting));

                // A copy, so that automatic.record stays the untouched baseline compared after
                // Back.
                clsPelgo record = automatic.record;
                // The method picks which setting is imposed: the pedestal for the ramp, the
                // current limit otherwise. The sweep's own setting must never be refused.
                const FieldMessage refused = imposeSetting(
                    record, ramp ? StartMethod::RampaTensao : StartMethod::LimitacaoCorrente, smaller.setting);
                ASSERT_TRUE(refused.ok()) << refused.message;
                const Etapa6 results(record);
                ASSERT_TRUE(results.sized());
                const MethodResult taken = ramp ? results.ramp() : results.currentLimit();

                json typedCase = sizingCase;
                // The typed equivalent writes the same number into the case's own pedestal or own
                // current limit key, as entering it in step 7 or 8 would.
                typedCase[ramp ? size::kOwnPedestal : size::kOwnCurrentLimit] = smaller.setting;
                const size::CaseResult typed = size::runCase(typedCase);
                ASSERT_EQ(typed.outcome, size::Outcome::Sized) << typed.message;
                const MethodResult& expected = ramp ? typed.ramp : typed.currentLimit;
                // The device taken must be the one the sweep predicted, and also the one the typed
                // case sizes to.
                EXPECT_EQ(taken.model, smaller.model);
                EXPECT_EQ(taken.model, expected.model);
                EXPECT_EQ(taken.setting, expected.setting);
                EXPECT_EQ(taken.time, expected.time);
                EXPECT_EQ(taken.rmsCurrent, expected.rmsCurrent);
                EXPECT_EQ(taken.reference, expected.reference);

                // The device it took is the smallest: no line any more.
                const SettingSweep after = sweepSettings(record);
                EXPECT_FALSE((ramp ? after.ramp : after.currentLimit).smallerDevice.has_value());

                // Back must reset both new settings to 0, not only the imposed one. The results
                // then return to the automatic model and setting.
                Etapa6::back(record);
                EXPECT_EQ(record.NovoPedestalTensao(), 0);
                EXPECT_EQ(record.NovaLimitacaoCorrente(), 0);
                const Etapa6 again(record);
                ASSERT_TRUE(again.sized());
                const MethodResult forgotten = ramp ? again.ramp() : again.currentLimit();
                const MethodResult& before = ramp ? automatic.ramp : automatic.currentLimit;
                EXPECT_EQ(forgotten.model, before.model);
                EXPECT_EQ(forgotten.setting, before.setting);
            }
        }
    }
    EXPECT_GT(imposed, 0);
}

// A setting the step would refuse is refused with the step's own message
// and leaves the record as it was.
TEST_F(SmallerDeviceLine, RefusedSettingGetsTheStepsMessageAndChangesNothing)
{
    // The pump case is used because only the record's minima and the fixed upper values matter
    // here, not any smaller device.
    test::LocaleGuard locale(test::kPointLocale);
    const size::CaseResult sized = size::runCase(test::exampleCase("pump"));
    ASSERT_EQ(sized.outcome, size::Outcome::Sized) << sized.message;
    struct Case {
        const char* what;
        StartMethod method;
        double setting;
    };
    // Each method gets one value just below its minimum from the record and one value taken as
    // above its greatest: 100 for the pedestal and 5000 for the current limit.
    const Case cases[] = {
        {"pedestal below the least", StartMethod::RampaTensao, sized.record.PedestalMinimo() - 1},
        {"pedestal above the greatest", StartMethod::RampaTensao, 100},
        {"current limit below the least", StartMethod::LimitacaoCorrente, sized.record.LimitacaoCorrenteMinima() - 1},
        {"current limit above the greatest", StartMethod::LimitacaoCorrente, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so a change made by one case cannot hide a change made by
        // another.
        clsPelgo record = sized.record;
        const FieldMessage refused = imposeSetting(record, c.method, c.setting);
        EXPECT_FALSE(refused.ok());
        // The sized record has no imposed setting, so both values must still be 0 after the
        // refusal.
        EXPECT_EQ(record.NovoPedestalTensao(), 0);
        EXPECT_EQ(record.NovaLimitacaoCorrente(), 0);

        // The matching step is built from the still unchanged record. The same number is typed
        // into it in regional form through shown, so its validate() must give the same message as
        // the refusal.
        std::unique_ptr<AdjustmentStep> step;
        if (c.method == StartMethod::RampaTensao)
            step = std::make_unique<Etapa7>(record);
        else
            step = std::make_unique<Etapa8>(record);
        step->value = shown(c.setting);
        EXPECT_EQ(refused.message, step->validate().message);
    }
}

// The report says it under each method that has a smaller device, and
// nothing where the automatic device is the smallest.
TEST_F(SmallerDeviceLine, ReportSaysItOncePerMethodWithASmallerDevice)
{
    test::LocaleGuard locale(test::kPointLocale);
    int said = 0;
    for (const json& sizingCase : {test::exampleCase("pump"), lightConveyor(), lightFan()}) {
        const size::CaseResult sized = size::runCase(sizingCase);
        ASSERT_EQ(sized.outcome, size::Outcome::Sized) << sized.message;
        const SettingSweep sweep = sweepSettings(sized.record);
        // The report is built in the record's own language. The count below looks for the English
        // wording, so it relies on the example cases producing English pages.
        const std::string page = buildReport(sized.record, ReportTexts(sized.record.Idioma()),
                                             {"12/12/2026", PagePictures("../imagens/")});
        int lines = 0;
        // Restarting the search one character after each match counts every occurrence, so a line
        // repeated under one method would make lines exceed expected.
        for (std::size_t at = page.find("Smaller device"); at != std::string::npos;
             at = page.find("Smaller device", at + 1))
            ++lines;
        int expected = 0;
        for (const MethodSweep* method : {&sweep.ramp, &sweep.currentLimit}) {
            if (!method->smallerDevice)
                continue;
            ++expected;
            // The line is HTML-escaped before searching, because the page is HTML and the model or
            // the units could contain characters that escaping changes.
            EXPECT_NE(page.find(htmlEscape(smallerDeviceLine(sized.record.Idioma(), *method->smallerDevice))),
                      std::string::npos);
        }
        EXPECT_EQ(lines, expected);
        said += lines;
    }
    // At least one of the light cases must say the line somewhere, or the per-case equality would
    // hold trivially with zero lines.
    EXPECT_GT(said, 0);
}

} // namespace
} // namespace pelgo::wizard
