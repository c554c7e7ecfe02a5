// The duty values beside the results: a change goes through step 4 or 5 into
// the record and sizes as the same case typed with that value; a refused
// value gets the step's own message and changes neither the step nor the
// record.

#include "pelgo/test/SizedCases.h"
#include "pelgo/test/TestSupport.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/WhatIf.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace pelgo::wizard {
namespace {

using nlohmann::json;

// Each test starts from the pump case: sized once, with steps 4 and 5 re-entered from the same
// case so they hold what the user typed.
class WhatIfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The case JSON is kept so each test can derive its typed variant from exactly what was
        // sized.
        sizingCase_ = test::exampleCase("pump");
        sized_ = size::runCase(sizingCase_);
        ASSERT_EQ(sized_.outcome, size::Outcome::Sized) << sized_.message;
        // record_ is the working copy that WhatIf writes to. sized_.record stays the baseline for
        // comparisons and for building fresh steps.
        record_ = sized_.record;
        loadStep_.emplace(sized_.record);
        installationStep_.emplace(sized_.record);
        // Entering the case into both steps must succeed; otherwise the WhatIf built on them would
        // start from invalid values.
        ASSERT_TRUE(size::enterCase(*loadStep_, sizingCase_).ok());
        ASSERT_TRUE(size::enterCase(*installationStep_, sizingCase_).ok());
    }

    Etapa4& load() { return *loadStep_; }
    Etapa5& installation() { return *installationStep_; }

    // Members are initialised before SetUp runs, so the shipped data and the comma locale are
    // already in place when the case is sized.
    test::ProgramFolderGuard data_{test::shippedData()};
    test::LocaleGuard locale_{test::kCommaLocale};
    json sizingCase_;
    size::CaseResult sized_;
    clsPelgo record_;
    // The steps as the user left them, entered in SetUp.
    std::optional<Etapa4> loadStep_;
    std::optional<Etapa5> installationStep_;
};

// The last entry of a list other than the chosen one.
template <class Field>
int another(const Field& field)
{
    // When the chosen entry is the last one, this gives the first entry; otherwise it gives the
    // last. For four entries with entry 3 chosen it returns 0, and with entry 1 chosen it returns
    // 3. The result differs from the choice whenever the list has at least two entries.
    return field.selected() == field.size() - 1 ? 0 : field.size() - 1;
}

TEST_F(WhatIfTest, AChangeSizesAsTheCaseTypedWithIt)
{
    struct Change {
        const char* what;
        std::function<FieldMessage(WhatIf&, clsPelgo&)> apply;
        std::function<void(json&, const WhatIf&)> typed;
    };
    // Each change pairs a WhatIf call with the edit that types the same value into the case JSON.
    // The typed side reads the value back from the WhatIf's lists after the change, so both sides
    // use the same entry text.
    const Change changes[] = {
        {"starts per hour",
         [](WhatIf& w, clsPelgo& r) { return w.setStartsPerHour(another(w.startsPerHour()), r); },
         [](json& c, const WhatIf& w) { c["load"]["starts_per_hour"] = w.startsPerHour().text(); }},
        {"ambient temperature",
         [](WhatIf& w, clsPelgo& r) { return w.setTemperature(another(w.temperatures()), r); },
         [](json& c, const WhatIf& w) { c["installation"]["temperature"] = w.temperatures().text(); }},
        {"altitude", [](WhatIf& w, clsPelgo& r) { return w.setAltitude(another(w.altitudes()), r); },
         [](json& c, const WhatIf& w) { c["installation"]["altitude"] = w.altitudes().text(); }},
        {"inertia multiple", [](WhatIf& w, clsPelgo& r) { return w.setInertiaMultiple("3,5", r); },
         [](json& c, const WhatIf& w) {
             // The inertia is typed in the unit the WhatIf uses for multiples, with a comma
             // because the fixture runs under the comma locale.
             c["load"]["inertia_unit"] = w.inertiaMultipleUnit();
             c["load"]["inertia"] = "3,5";
         }},
        {"duty factor", [](WhatIf& w, clsPelgo& r) { return w.setDutyFactor("60", r); },
         [](json& c, const WhatIf&) { c["load"]["duty_factor"] = "60"; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Re-running SetUp resets the record and both steps, so each change starts from the sized
        // pump case rather than from the previous change.
        SetUp();
        WhatIf whatIf(load(), installation());
        const FieldMessage refused = change.apply(whatIf, record_);
        ASSERT_TRUE(refused.ok()) << refused.message;
        const clsPelgo& before = sized_.record;
        // At least one of the five duty values must differ from the baseline, which proves the
        // change reached the record.
        EXPECT_TRUE(record_.PartidasHora() != before.PartidasHora() || record_.TemperaturaC() != before.TemperaturaC() ||
                    record_.Altitudem() != before.Altitudem() ||
                    record_.InerciaCargaEixoMotor() != before.InerciaCargaEixoMotor() ||
                    record_.FatorUtilizacao() != before.FatorUtilizacao());
        const Etapa6 results(record_);
        ASSERT_TRUE(results.sized());

        json typedCase = sizingCase_;
        change.typed(typedCase, whatIf);
        const size::CaseResult typed = size::runCase(typedCase);
        ASSERT_EQ(typed.outcome, size::Outcome::Sized) << typed.message;
        EXPECT_EQ(record_.PartidasHora(), typed.record.PartidasHora());
        EXPECT_EQ(record_.TemperaturaC(), typed.record.TemperaturaC());
        EXPECT_EQ(record_.Altitudem(), typed.record.Altitudem());
        // The inertia is compared within floating-point tolerance; the other duty values are
        // compared exactly.
        EXPECT_DOUBLE_EQ(record_.InerciaCargaEixoMotor(), typed.record.InerciaCargaEixoMotor());
        EXPECT_EQ(record_.FatorUtilizacao(), typed.record.FatorUtilizacao());
        EXPECT_EQ(record_.IntervaloParttidaSeg(), typed.record.IntervaloParttidaSeg());
        for (const bool ramp : {true, false}) {
            // Both methods' results read from the changed record must equal those of sizing the
            // typed case from scratch.
            const MethodResult shown = ramp ? results.ramp() : results.currentLimit();
            const MethodResult& expected = ramp ? typed.ramp : typed.currentLimit;
            EXPECT_EQ(shown.model, expected.model);
            EXPECT_EQ(shown.setting, expected.setting);
            EXPECT_EQ(shown.time, expected.time);
            EXPECT_EQ(shown.rmsCurrent, expected.rmsCurrent);
        }
    }
}

TEST_F(WhatIfTest, RefusedValueGetsTheStepsMessageAndChangesNothing)
{
    struct Refusal {
        const char* what;
        bool inertia; // else the duty factor
        const char* typed;
    };
    // The duty factor values cover below the least, above the greatest, text that is not a number,
    // and empty text. The inertia values cover negative, far too large, and a number followed by a
    // letter.
    const Refusal refusals[] = {
        {"duty factor below the least", false, "20"},
        {"duty factor above the greatest", false, "120"},
        {"duty factor not a number", false, "abc"},
        {"duty factor empty", false, ""},
        {"inertia multiple negative", true, "-1"},
        {"inertia multiple far too large", true, "100000"},
        {"inertia multiple not a number", true, "3x"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        SetUp();
        WhatIf whatIf(load(), installation());
        // A snapshot of the step fields and record values before the attempt, so the refusal can
        // be shown to change none of them.
        const std::string inertiaBefore = load().inertia;
        const int unitBefore = load().inertiaUnits().selected();
        const std::string dutyBefore = load().dutyFactor;
        const double recordInertia = record_.InerciaCargaEixoMotor();
        const double recordDuty = record_.FatorUtilizacao();

        const FieldMessage refused = refusal.inertia ? whatIf.setInertiaMultiple(refusal.typed, record_)
                                                     : whatIf.setDutyFactor(refusal.typed, record_);
        EXPECT_FALSE(refused.ok());

        // The message step 4 gives the same value typed in its field.
        Etapa4 typed(sized_.record);
        ASSERT_TRUE(size::enterCase(typed, sizingCase_).ok());
        if (refusal.inertia) {
            // The test expects the multiple to be entered in the last of step 4's inertia units,
            // so a fresh step is switched to that unit before the same text is typed.
            typed.chooseInertiaUnit(typed.inertiaUnits().size() - 1);
            typed.inertia = refusal.typed;
        } else {
            typed.dutyFactor = refusal.typed;
        }
        // Both the message and the field it points to must match what step 4 reports for the same
        // input.
        const FieldMessage expected = typed.validate();
        EXPECT_EQ(refused.message, expected.message);
        EXPECT_EQ(refused.field, expected.field);

        EXPECT_EQ(load().inertia, inertiaBefore);
        EXPECT_EQ(load().inertiaUnits().selected(), unitBefore);
        EXPECT_EQ(load().dutyFactor, dutyBefore);
        EXPECT_EQ(record_.InerciaCargaEixoMotor(), recordInertia);
        EXPECT_EQ(record_.FatorUtilizacao(), recordDuty);
    }
}

TEST_F(WhatIfTest, InertiaMultipleFromAnotherUnit)
{
    WhatIf whatIf(load(), installation());
    // The pump case already types its inertia as a multiple, so the WhatIf shows the step's own
    // text unchanged.
    EXPECT_EQ(whatIf.inertiaMultiple(record_), load().inertia); // the pump's case types a multiple
    load().chooseInertiaUnit(0);
    // After switching step 4 to its first unit, the multiple is computed from the record instead:
    // InerciaCargaEixoMotor divided by MomentoInercia, rounded half-even to two decimals, then
    // shown in regional form. For example, 7 divided by 2 gives 3.5, shown as "3,5" under the
    // comma locale.
    EXPECT_EQ(whatIf.inertiaMultiple(record_),
              shown(roundHalfEven(record_.InerciaCargaEixoMotor() / record_.MomentoInercia(), 2)));
}

} // namespace
} // namespace pelgo::wizard
