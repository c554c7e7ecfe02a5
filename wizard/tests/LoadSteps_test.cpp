// Steps 4 and 5 on the shipped data: defaults, the interval and unit
// conversions, validation order and messages, and what forward writes.

#include "WizardSupport.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/Conversions.h"

#include <functional>
#include <iterator>
#include <map>

namespace pelgo::wizard {
namespace {

using test::catalogueText;

// The inertia unit step 4 selects by default, last in its list. An inertia in this unit is a
// multiple of the motor's own inertia, so 3 is stored as 3 × MomentoInercia.
const std::string kRelativeUnit = "\xC3\x97 Jmotor"; // "× Jmotor"

// Steps 1 to 3 passed for the motor of `poles` and the power of that text in
// the market's list, the other values the screens' defaults.
void passMotorSteps(clsPelgo& record, int poles, const std::string& power)
{
    {
        Etapa1 step(record);
        // Poles are looked up by value rather than by text, so the index is the list position of
        // that pole count.
        const int polesIndex = step.poles().findLast([&](const std::string&, std::int16_t n) { return n == poles; });
        ASSERT_GE(polesIndex, 0) << poles;
        // The poles are chosen before the power because choosing poles refills the power list and
        // clears its selection, as MotorSelection checks.
        step.choosePoles(polesIndex);
        step.choosePower(step.powers().findText(power));
        test::pass(step, record);
    }
    {
        // Each step is built from the record after the step before it has written into it, so step
        // 2 starts from the chosen motor and step 3 from the motor data.
        Etapa2 step(record);
        test::pass(step, record);
    }
    {
        Etapa3 step(record);
        test::pass(step, record);
    }
}

class LoadData : public test::ShippedDataTest {
protected:
    // SetUp passes the first three screens with the power text "7.5", so each test starts on a
    // fresh step 4.
    void SetUp() override { test::passSteps(record, "7.5", 3); }
    // The ShippedDataTest record is in English, so expected messages come from the ENG catalogue's
    // step 4 section.
    std::string message(const std::string& tag) { return catalogueText("ENG", "CONSISTEETAPA4", tag); }
    static void chooseStarts(Etapa4& step, const char* starts) { step.chooseStartsPerHour(step.startsPerHour().findText(starts)); }
    static void chooseUnit(Etapa4& step, const char* unit) { step.chooseIntervalUnit(step.intervalUnits().findText(unit)); }
};

TEST_F(LoadData, StartsOnTheSecondLoadTypeWithItsDefaults)
{
    Etapa4 step(record);
    ASSERT_TRUE(step.started());
    EXPECT_EQ(step.loadTypes().selected(), 1);
    EXPECT_EQ(step.inertiaUnits().selected(), step.inertiaUnits().size() - 1);
    EXPECT_EQ(step.inertiaUnits().text(), kRelativeUnit);
    EXPECT_EQ(step.intervalUnits().selected(), 0);
    EXPECT_EQ(step.inertia, shown(step.texts().InerciaEixoMotor()));
    EXPECT_EQ(step.dutyFactor, "90");
    EXPECT_EQ(step.startsPerHour().value(), step.texts().NrNumeroPartidasHora());
    // The default interval is in minutes: with 10 starts an hour, 3600 / 10 = 360 s, and 360 / 60
    // = 6 min.
    EXPECT_EQ(step.interval, shown(3600.0 / step.startsPerHour().value() / 60));
    EXPECT_EQ(step.message(), step.texts().ObsCarga());
    for (int k = 0; k < kSpeedPoints; ++k)
        EXPECT_EQ(step.torquePoints[k], shown(step.texts().VlC(k)));
}

TEST_F(LoadData, IntervalFollowsStartsPerHourAndItsUnit)
{
    Etapa4 step(record);
    chooseUnit(step, "min");
    // Choosing the starts recomputes the interval in the unit already selected, which is why the
    // unit is set first.
    chooseStarts(step, "10");
    EXPECT_EQ(step.interval, "6");
    chooseUnit(step, "s");
    EXPECT_EQ(step.interval, "360");
    chooseUnit(step, "min");
    EXPECT_EQ(step.interval, "6");
    chooseUnit(step, "min");
    EXPECT_EQ(step.interval, "6") << "the same unit again converts nothing";

    step.interval = "6.4";
    chooseUnit(step, "s");
    // "6.4" is made 6 before the conversion, giving 360 s rather than 384 s.
    EXPECT_EQ(step.interval, "360") << "the interval is made whole before it is converted";

    step.interval = "abc";
    chooseUnit(step, "min");
    EXPECT_EQ(step.interval, "abc") << "a text that is not a number stays for validation to report";
}

TEST_F(LoadData, ChangingTheInertiaUnitEmptiesTheInertia)
{
    Etapa4 step(record);
    // Any unit change clears the inertia, so validation reports the empty inertia and not a value
    // read in the wrong unit.
    step.chooseInertiaUnit(0);
    EXPECT_EQ(step.inertia, "");
    const FieldMessage result = step.validate();
    EXPECT_EQ(result.field, "txtInerciaEixoMotor");
    EXPECT_EQ(result.message, message("MP_INERCIACARGA"));
}

TEST_F(LoadData, ValidatesInTheScreensOrder)
{
    struct Case {
        std::function<void(Etapa4&)> edit;
        const char* control;
        const char* tag;
    };
    // Each case starts from a fresh step with its defaults, so only the edited field is off. With
    // 10 starts an hour, 6 min passes and 7 min is refused. An interval of 0 passes, and duty
    // factors of 40 and 100 pass, so those bounds are inclusive. The last two cases show inertia
    // checked before interval, and interval before duty factor.
    const Case cases[] = {
        {[](Etapa4& s) { s.inertia = "abc"; }, "txtInerciaEixoMotor", "MN_INERCIACARGA"},
        {[](Etapa4& s) { s.inertia = "0.01"; }, "txtInerciaEixoMotor", "MF_INFERIORMINIMOACEITAVEL"},
        {[](Etapa4& s) { s.inertia = "1000"; }, "txtInerciaEixoMotor", "MF_SUPERIORMAXIMOACEITAVEL"},
        {[](Etapa4& s) { s.interval = ""; }, "txtIntervaloPartidas", "MP_INTERVALOPARTIDA"},
        {[](Etapa4& s) { chooseStarts(s, "10"); s.interval = "7"; }, "txtIntervaloPartidas", "MI_NUMEROPARTIDA"},
        {[](Etapa4& s) { chooseStarts(s, "10"); s.interval = "6"; }, "", ""},
        {[](Etapa4& s) { s.interval = "-1"; }, "txtIntervaloPartidas", "MF_INTERVALONEGATIVO"},
        {[](Etapa4& s) { s.interval = "0"; }, "", ""},
        {[](Etapa4& s) { s.dutyFactor = "x"; }, "txtFatorUtilizacao", "MN_FATORUTILIZACAO"},
        {[](Etapa4& s) { s.dutyFactor = "39.9"; }, "txtFatorUtilizacao", "MF_MINIMOACEITAVEL40"},
        {[](Etapa4& s) { s.dutyFactor = "40"; }, "", ""},
        {[](Etapa4& s) { s.dutyFactor = "100"; }, "", ""},
        {[](Etapa4& s) { s.dutyFactor = "100.1"; }, "txtFatorUtilizacao", "MF_MINIMOACEITAVEL100"},
        {[](Etapa4& s) { s.torquePoints[0] = ""; }, "fltCCN(0)", "MP_C0"},
        {[](Etapa4& s) { s.torquePoints[1] = "-1000"; }, "fltCCN(1)", "MF_C10MINIMOACEITAVEL"},
        {[](Etapa4& s) { s.torquePoints[10] = "1000"; }, "fltCCN(10)", "MF_C100MAXIMOACEITAVEL"},
        {[](Etapa4& s) { s.inertia = ""; s.interval = ""; }, "txtInerciaEixoMotor", "MP_INERCIACARGA"},
        {[](Etapa4& s) { s.interval = ""; s.dutyFactor = ""; }, "txtIntervaloPartidas", "MP_INTERVALOPARTIDA"},
    };
    for (const Case& c : cases) {
        Etapa4 step(record);
        c.edit(step);
        const FieldMessage result = step.validate();
        EXPECT_EQ(result.field, c.control) << c.tag;
        // An empty tag marks a valid case, so the expected message is empty too.
        EXPECT_EQ(result.message, *c.tag ? message(c.tag) : "") << c.tag;
        // The step's message box mirrors each result, and is empty again after a valid check.
        EXPECT_EQ(step.message(), result.message) << "the message box shows the result";
    }
}

TEST_F(LoadData, ListsLeftWithoutChoiceAreReported)
{
    struct Case {
        std::function<void(Etapa4&)> edit;
        const char* control;
        const char* tag;
    };
    const Case cases[] = {
        {[](Etapa4& s) { s.chooseInertiaUnit(-1); s.inertia = "2"; }, "cmbUnidadeInercia", "MP_UNIDADEINERCIA"},
        {[](Etapa4& s) { s.chooseStartsPerHour(-1); }, "cmbNumeroPartidasHora", "MP_NUMEROPARTIDASHORA"},
        {[](Etapa4& s) { s.chooseIntervalUnit(-1); }, "cmbUnidadeIntervaloPartidas", "MP_UNIDADEINTERVALO"},
    };
    for (const Case& c : cases) {
        Etapa4 step(record);
        c.edit(step);
        const FieldMessage result = step.validate();
        EXPECT_EQ(result.field, c.control);
        EXPECT_EQ(result.message, message(c.tag));
    }
}

TEST_F(LoadData, InertiaInKilogramSquareMetresIsCheckedAgainstTheMotorsInertia)
{
    Etapa4 step(record);
    step.chooseInertiaUnit(step.inertiaUnits().findText("kg·m²"));
    // An inertia of exactly the motor's inertia times the smallest accepted multiple passes, so
    // the lower bound is inclusive when checked in kg·m².
    step.inertia = shown(record.MomentoInercia() * step.texts().InerciaEixoMotorMinima());
    test::pass(step, record);
    EXPECT_DOUBLE_EQ(record.InerciaCargaEixoMotor(), record.MomentoInercia() * step.texts().InerciaEixoMotorMinima());
}

TEST_F(LoadData, ForwardWritesTheLoad)
{
    Etapa4 step(record);
    step.reference = "Pump P-1";
    chooseStarts(step, "10");
    step.inertia = "3";
    const std::string remark = step.texts().ObsCarga();
    step.dutyFactor = "10";
    // The duty factor of 10 is refused first, so the remark checked at the end can be told apart
    // from this validation message.
    ASSERT_FALSE(step.validate().ok());
    step.dutyFactor = "85";
    test::pass(step, record);

    // The eleven torque points are stored as typed, in order, joined with '|'.
    EXPECT_EQ(record.C(), joined(step.torquePoints.data(), 11, "|"));
    EXPECT_DOUBLE_EQ(record.InerciaCargaEixoMotor(), 3 * record.MomentoInercia());
    // 10 starts an hour give an interval of 6 min, stored as 360 s and described as "6 min".
    EXPECT_EQ(record.IntervaloParttidaSeg(), 360);
    EXPECT_EQ(record.FatorUtilizacao(), 85);
    EXPECT_EQ(record.PartidasHora(), 10);
    EXPECT_EQ(record.Aplicacao(), step.loadTypes().text());
    EXPECT_EQ(record.MomentoInerciaCarga(), "3 " + kRelativeUnit);
    EXPECT_EQ(record.descIntervaloPartidas(), "6 min");
    EXPECT_EQ(record.ReferenciaAplicacao(), "Pump P-1");
    EXPECT_EQ(record.TA_Cmax(), shown(step.texts().MaiorCMax()));
    EXPECT_EQ(record.ObservacoesImportantes(), remark) << "the remark, not the last validation message";
}

// A high-inertia load is proposed per poles and power, and whatever the motor,
// every load type's proposed inertia passes the step's own check.
class LoadInertiaDefaults : public test::ShippedDataTest {};

TEST_F(LoadInertiaDefaults, FollowThePolesAndAreAlwaysAccepted)
{
    // A map keyed by poles keeps 2, 4, 6, 8 in order for the comparison below; the outer keys are
    // power strings and only order the trace.
    constexpr int kFanLoadIndex = 3; // "Centrifugal fan – damper closed"
    std::map<std::string, std::map<int, double>> fanDefaultByPoles; // by power, then poles
    for (const char* power : {"0.75", "7.5", "75", "315"}) {
        for (const int poles : {2, 4, 6, 8}) {
            // Each motor starts from a copy of the same record, so the sixteen motors, four powers
            // by four pole counts, do not build on one another.
            clsPelgo motor = record;
            passMotorSteps(motor, poles, power);
            Etapa4 step(motor);
            for (int load = 0; load < step.loadTypes().size(); ++load) {
                SCOPED_TRACE(testing::Message() << power << " kW, " << poles << " poles, load " << load);
                // Choosing a load type puts that type's proposed inertia into the step, so
                // validate checks the proposal itself.
                step.chooseLoadType(load);
                EXPECT_TRUE(step.validate().ok()) << step.inertia;
                if (load == kFanLoadIndex)
                    fanDefaultByPoles[power][poles] = step.texts().InerciaEixoMotor();
            }
        }
    }
    // The inertia a motor is built to start grows faster with the poles than
    // its rotor's, so the proposed multiple grows with the poles.
    for (const auto& [power, byPoles] : fanDefaultByPoles) {
        SCOPED_TRACE(power);
        // Starting at the second pole count, each fan default must be strictly greater than the
        // one for the next smaller pole count.
        for (auto it = std::next(byPoles.begin()); it != byPoles.end(); ++it)
            EXPECT_GT(it->second, std::prev(it)->second) << it->first << " poles";
    }
}

// Where the motor's standard allows fewer starts an hour with a load type's
// default inertia than the type proposes (NEMA MG 10), step 4 proposes the
// most it allows; elsewhere the type's own number.
TEST(LoadStartsPerHour, ProposalStaysWithinTheMotorsAllowance)
{
    // This is a plain TEST that builds a record per market, so it sets the shipped folder and the
    // point locale itself; the point locale makes shown(60.0 / n) format with '.'.
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    constexpr int kPumpValveOpen = 1; // 6 an hour
    constexpr int kHoist = 11;        // 10 an hour
    constexpr int kPress = 12;        // 4 an hour
    struct Case {
        const char* market;
        const char* standard;
        int poles;
        const char* power;
        int loadType;
        std::int16_t proposed;
    };
    // The proposal is the smaller of the type's own number and the allowance taken down to a whole
    // number. For example, a hoist at 4 poles has an allowance of 12.5, so its 10 an hour stands,
    // while at 2 poles the allowance is 6.2, giving 6.
    const Case cases[] = {
        {"U", "NEMA", 2, "100", kPumpValveOpen, 2}, // A = 2.6
        {"U", "NEMA", 2, "40", kPress, 2},          // B / (0.35 × 40 lb·ft²) = 2.9
        {"U", "NEMA", 4, "10", kHoist, 10},         // A = 12.5
        {"U", "NEMA", 2, "10", kHoist, 6},          // A = 6.2
        {"U", "NEMA", 8, "100", kPumpValveOpen, 6}, // no table for 8 poles
        {"U", "NEMA", 2, "300", kPumpValveOpen, 6}, // nor above 250 hp
        {"IEC", "IEC", 2, "75", kPumpValveOpen, 6}, // nor for IEC motors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << " " << c.poles << " poles " << c.power << ", load "
                                        << c.loadType);
        clsPelgo record = test::languageChosen("ENG", c.market, c.standard);
        passMotorSteps(record, c.poles, c.power);
        Etapa4 step(record);
        step.chooseLoadType(c.loadType);
        EXPECT_EQ(step.startsPerHour().value(), c.proposed);
        // The interval in minutes follows the proposal: 2 an hour gives 30, 6 gives 10.
        EXPECT_EQ(step.interval, shown(60.0 / c.proposed)) << "the interval follows the proposal";
    }
}

TEST_F(LoadData, ChartScaleFollowsTheLoadTypesBand)
{
    Etapa4 step(record);
    // The chart's full scale is 120 when the load type's greatest torque, MaiorCMax, is above 100,
    // and 100 otherwise; the last scale value is always the full scale.
    EXPECT_EQ(step.chart().fullScale, step.texts().MaiorCMax() > 100 ? 120 : 100);
    for (int type = 0; type < step.loadTypes().size(); ++type) {
        step.chooseLoadType(type);
        const LoadChart chart = step.chart();
        EXPECT_EQ(chart.fullScale, step.texts().MaiorCMax() > 100 ? 120 : 100) << type;
        EXPECT_EQ(chart.scaleValues.back(), chart.fullScale);
        EXPECT_TRUE(chart.curve.has_value());
    }
    // A single empty torque point is enough to leave the chart without a curve.
    step.torquePoints[3] = "";
    EXPECT_FALSE(step.chart().curve.has_value());
}

class Installation : public test::ShippedDataTest {
protected:
    // The record is passed through step 4 with the power text "7.5", so each test starts on a
    // fresh step 5.
    void SetUp() override { test::passSteps(record, "7.5", 4); }
};

TEST_F(Installation, StartsOnTheMarketDefaults)
{
    Etapa5 step(record);
    ASSERT_TRUE(step.started());
    EXPECT_EQ(step.altitudeUnits().text(), "m");
    EXPECT_EQ(step.altitudes().value(), 1000);
    EXPECT_EQ(step.temperatureUnits().text(), "°C") << "shown as an engineer writes it";
    // The shown text and the stored key differ, so code that writes the record must use value()
    // and not text().
    EXPECT_EQ(step.temperatureUnits().value(), "° C") << "the key the data and the files hold";
    EXPECT_EQ(step.temperatures().value(), 40);
    EXPECT_EQ(step.supplyVoltages().value(), record.TensaoNominal());
    EXPECT_EQ(step.voltageDrops().text(), "10");
    EXPECT_EQ(step.controlVoltages().selected(), 0);
    // A motor below 120 A is offered one connection, whose value is 1.
    EXPECT_EQ(step.connections().size(), 1) << "a motor below 120 A has the standard connection only";
    EXPECT_EQ(step.connections().value(), 1);
    EXPECT_EQ(step.byPass().text(), step.texts().Nao());
    // The default by-pass answer is "no", stored as 1; ForwardWritesTheInstallation shows "yes"
    // stored as 0.
    EXPECT_EQ(step.byPass().value(), 1);
}

TEST_F(Installation, ASupplyBelowTheMotorsVoltageIsRefused)
{
    Etapa5 step(record);
    // 380 V is below the motor's 400 V, so the supply list reports the choice as refused.
    step.chooseSupplyVoltage(step.supplyVoltages().findText("380"));
    const FieldMessage result = step.validate();
    EXPECT_EQ(result.field, "cmbTensaoRedeTrifasica");
    EXPECT_EQ(result.message, catalogueText("ENG", "CONSISTEETAPA5", "MV_TENSAOSELECIONADA"));
    // The record's supply is reset to 0 first, so a refused forward can be seen writing nothing.
    record.setTensaoRedeTrifasica(0);
    EXPECT_FALSE(step.forward(record).ok());
    EXPECT_EQ(record.TensaoRedeTrifasica(), 0) << "nothing is written";
}

TEST_F(Installation, ListsLeftWithoutChoiceAreReported)
{
    struct Case {
        std::function<void(Etapa5&)> edit;
        const char* control;
        const char* tag;
    };
    // Each list is left without a choice in turn, with every other field at its default, so the
    // message belongs to that list alone.
    const Case cases[] = {
        {[](Etapa5& s) { s.chooseAltitude(-1); }, "cmbAltitude", "MP_ALTITUDE"},
        {[](Etapa5& s) { s.chooseTemperature(-1); }, "cmbTemperatura", "MP_TEMPERATURA"},
        {[](Etapa5& s) { s.chooseSupplyVoltage(-1); }, "cmbTensaoRedeTrifasica", "MP_TENSAOREDETRIFASICA"},
        {[](Etapa5& s) { s.chooseVoltageDrop(-1); }, "cmbQuedaTensaoPartida", "MP_QUEDATENSAOPARTIDA"},
        {[](Etapa5& s) { s.chooseControlVoltage(-1); }, "cmbTensaoComando", "MP_TENSAOCOMANDO"},
    };
    for (const Case& c : cases) {
        Etapa5 step(record);
        c.edit(step);
        const FieldMessage result = step.validate();
        EXPECT_EQ(result.field, c.control);
        EXPECT_EQ(result.message, catalogueText("ENG", "CONSISTEETAPA5", c.tag));
    }
}

TEST_F(Installation, ChangingAUnitKeepsThePositionInTheParallelList)
{
    Etapa5 step(record);
    step.chooseAltitude(2);
    step.chooseAltitudeUnit(step.altitudeUnits().findText("ft"));
    EXPECT_EQ(step.altitudes().selected(), 2);
    // Altitudes in metres and feet are parallel lists, so position 2 stays selected: 2000 m shows
    // as 6562 ft, since 2000 × 3.28084 ≈ 6561.7.
    EXPECT_EQ(step.altitudes().value(), 6562);
    step.chooseTemperatureUnit(step.temperatureUnits().findText("°F"));
    // 40 °C becomes 40 × 9/5 + 32 = 104 °F at the same position.
    EXPECT_EQ(step.temperatures().value(), 104);

    test::pass(step, record);
    // The record stores metres and degrees Celsius for the sizing, and keeps the shown unit only
    // in the description texts.
    EXPECT_EQ(record.Altitudem(), 2000);
    EXPECT_EQ(record.Altitude(), "6562 ft");
    EXPECT_EQ(record.TemperaturaC(), 40);
    EXPECT_EQ(record.Temperatura(), "104 °F");
}

TEST_F(Installation, ForwardWritesTheInstallation)
{
    Etapa5 step(record);
    step.chooseVoltageDrop(step.voltageDrops().findText("15"));
    step.chooseByPass(1);
    step.chooseControlVoltage(step.controlVoltages().findText("110"));
    test::pass(step, record);
    EXPECT_EQ(record.Altitudem(), 1000);
    EXPECT_EQ(record.Altitude(), "1000 m");
    EXPECT_EQ(record.TemperaturaC(), 40);
    // A 15 % drop is stored as the factor 0.7225 with the text "15 %".
    EXPECT_EQ(record.QuedaTensao(), 0.7225);
    EXPECT_EQ(record.QuedaTensaoPartida(), "15 %");
    EXPECT_EQ(record.ByPass(), 0);
    // Position 1 of the by-pass list is "yes", and it is stored as 0.
    EXPECT_EQ(record.descByPass(), step.texts().Sim());
    EXPECT_EQ(record.LigacaoMotor(), 1);
    EXPECT_EQ(record.descLigacaoMotor(), step.connections().text());
    EXPECT_EQ(record.TensaoComando(), 110);
    // The supply keeps its default, the motor's 400 V, because no other voltage was chosen.
    EXPECT_EQ(record.TensaoRedeTrifasica(), 400);
    EXPECT_EQ(step.forwardScreen(), 6);
}

TEST_F(Installation, AMotorOf120AmperesOffersTheConnections)
{
    // At 120 A or more, more connections are offered, and the value and text stored are those at
    // the chosen position.
    record.setCorrenteNominal(120);
    Etapa5 step(record);
    ASSERT_GT(step.connections().size(), 1);
    step.chooseConnection(1);
    test::pass(step, record);
    EXPECT_EQ(record.LigacaoMotor(), step.connections().valueAt(1));
    EXPECT_EQ(record.descLigacaoMotor(), step.connections().textAt(1));
}

TEST(InstallationUnits, FeetAndFahrenheitAreStoredInMetresAndCelsius)
{
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    clsPelgo record = test::languageChosen("ENG", "U", "NEMA");
    test::passSteps(record, "10", 4);
    Etapa5 step(record);
    // For a motor in the "U" market with the NEMA standard, the defaults show in feet and °F: 3281
    // ft and 104 °F, i.e. 1000 m and 40 °C.
    EXPECT_EQ(step.altitudes().text(), "3281");
    EXPECT_EQ(step.temperatures().text(), "104");
    test::pass(step, record);
    EXPECT_EQ(record.Altitudem(), 1000);
    EXPECT_EQ(record.TemperaturaC(), 40);
}

} // namespace
} // namespace pelgo::wizard
