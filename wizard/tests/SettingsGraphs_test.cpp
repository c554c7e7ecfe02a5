// Steps 9 to 14: the arguments the parameter screens hand to their classes,
// the values they take from the record, the lines of both columns, the graph
// lists and scales, and the router numbers.

#include "WizardSupport.h"

#include "pelgo/clsEtapa10.h"
#include "pelgo/clsEtapa9.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Graphs.h"
#include "pelgo/wizard/Parameters.h"
#include "pelgo/wizard/Router.h"

#include <cmath>
#include <tuple>

namespace pelgo::wizard {
namespace {

using test::catalogueText;

// A record as the results screen leaves it, filled by hand so each rule shows.
clsPelgo sizedByHand()
{
    // The values are picked so each rule gives a number that can be worked out by hand: 100 A
    // against a 170 A device is 58.8 %, shown as 59; a 300 % limit is Round(300 × 100 / 170) =
    // Round(176.5) = 176.
    clsPelgo r = test::languageChosen("ENG", "IEC", "IEC");
    r.setDisponivelRampaTensao(true);
    r.setDisponivelLimitacaoCorrente(true);
    r.setCorrenteNominal(100);
    // Connection factor 1; TheConnectionFactorStaysARealNumber replaces it with √3.
    r.setLigacaoMotor(1);
    // With this bypass value, step 9 shows the bypass relay row as "ON".
    r.setByPass(0);
    r.setFatorServico(1.15);
    r.setModeloRampaTensaoTarvo("TRV-R 170");
    r.setModeloLimitacaoCorrenteTarvo("TRV-L 170");
    // Reference numbers are held as text; "3" is not 5, so the results route to step 10.
    r.setNrReferenciaRampaTensao("3");
    r.setNrReferenciaLimitacaoCorrente("3");
    r.setCorrenteSaidaTarvoRampaTensao(170);
    r.setCorrenteSaidaTarvoLimitacaoCorrente(170);
    r.setPedestalTensao(35);
    r.setTempoAceleracaoRampaTensao(8);
    r.setTempoAceleracaoLimitacaoCorrente(6);
    r.setCorrenteEficazRampaTensao(250);
    r.setCorrenteEficazLimitacaoCorrente(240);
    r.setLimitacaoCorrente(300);
    // Comma-separated voltages per speed step; only the first item, 38, becomes the initial
    // voltage row.
    r.setTensaoLimitacaoCorrente("38,45,52,60,66,72,80,85,90,95");
    return r;
}

class Parameters : public ::testing::Test {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    clsPelgo record = sizedByHand();

    // EXPECT rather than ASSERT because googletest's fatal assertions can only be used in
    // functions returning void; a fresh clsEtapa9 each call sees any change made to the record
    // since the last call.
    DeviceSettings step9()
    {
        clsEtapa9 step;
        EXPECT_EQ(startStep9(step, record), 0);
        return settingsOfStep9(step, record);
    }
    DeviceSettings step10()
    {
        clsEtapa10 step;
        EXPECT_EQ(startStep10(step, record), 0);
        return settingsOfStep10(step, record);
    }
};

// A row as the screen and the printable page show it.
std::string shownIn(const SettingsColumn& column, SettingRow row)
{
    // Gives the shown text of the first line with that row, or an empty string when the column has
    // no such row.
    for (const auto& line : column.lines)
        if (line.row == row)
            return line.shown();
    return "";
}

TEST(ParameterRules, ReferenceNumbersFromTheirText)
{
    // Digits give their number; empty text, words and 70000 give 0, and 70000 is outside the range
    // of std::int16_t.
    const std::pair<const char*, std::int16_t> cases[] = {
        {"5", 5}, {"4", 4}, {"0", 0}, {"", 0}, {"five", 0}, {"70000", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(referenceNumber(text), number) << text;
}

TEST(ParameterRules, RoutingOfTheParameterAndGraphScreens)
{
    // Only reference 5 selects screen 9; 4, 3, 0 and 6 all select 10.
    const std::pair<std::int16_t, int> byReference[] = {{5, 9}, {4, 10}, {3, 10}, {0, 10}, {6, 10}};
    for (const auto& [reference, screen] : byReference)
        EXPECT_EQ(parametersScreen(reference), screen) << reference;
    EXPECT_EQ(parametersBackScreen(), 6);
    // Each parameter screen has its own print screen (9 → 16, 10 → 17), and the route of each
    // print screen names its parameter screen as the report's caller.
    EXPECT_EQ(parametersPrintScreen(9), 16);
    EXPECT_EQ(parametersPrintScreen(10), 17);
    EXPECT_EQ(route(16).reportCaller, 9);
    EXPECT_EQ(route(17).reportCaller, 10);
}

TEST(ParameterRules, InitialVoltageIsTheFirstItemOfTheList)
{
    // The text before the first comma, the whole text when there is no comma, and empty for empty
    // input.
    EXPECT_EQ(firstListItem("38,45,60"), "38");
    EXPECT_EQ(firstListItem("38"), "38");
    EXPECT_EQ(firstListItem(""), "");
}

TEST_F(Parameters, Step9ShowsTrimpotsAndTheCurrentLimitColumn)
{
    const DeviceSettings s = step9();
    EXPECT_EQ(s.step, 9);
    EXPECT_EQ(s.title, catalogueText("ENG", "ETAPA9", "TPARAMETRIZACAO"));
    const SettingsColumn& left = s.voltageRamp;
    EXPECT_EQ(left.headingControl, "lblPartidaRampaTencao");
    EXPECT_EQ(left.value(SettingRow::Model), "TRV-R 170");
    EXPECT_EQ(left.value(SettingRow::AccelTimeTrimpot), "11"); // Round(8 × 1.4)
    EXPECT_EQ(left.value(SettingRow::MotorCurrentTrimpot), "59"); // Round(100 / 170 × 100)
    EXPECT_EQ(left.value(SettingRow::PedestalVoltageTrimpot), "35");

    const SettingsColumn& right = s.currentLimit;
    EXPECT_EQ(right.headingControl, "lblPartidaLimitacaoCorrente");
    EXPECT_EQ(right.value(SettingRow::Model), "TRV-L 170");
    EXPECT_EQ(right.value(SettingRow::InitialVoltage), "38");
    EXPECT_EQ(right.value(SettingRow::RampTime), "7"); // Round(6 × 1.15)
    // The limit trimpot is taken of the device's 170 A rather than the motor's 100 A: Round(300 ×
    // 100 / 170) = 176.
    EXPECT_EQ(right.value(SettingRow::CurrentLimit), "176");
    EXPECT_EQ(right.value(SettingRow::BypassRelay), "ON");
    EXPECT_EQ(right.value(SettingRow::OperatingMode), "OFF");
    EXPECT_EQ(right.value(SettingRow::ServiceFactor), "1.15");

    // Every pair has its caption and value controls; headings have only a caption.
    for (const auto& line : right.lines) {
        EXPECT_FALSE(line.caption.empty());
        EXPECT_EQ(line.isHeading(), line.value.empty() && line.valueControl.empty()) << line.captionControl;
    }
    // Step 9's single current limit column mixes indexed and plain control names: the model
    // caption is "(1)" but the service factor value has no index.
    EXPECT_EQ(right.lines.front().captionControl, "lblTModelo(1)");
    EXPECT_EQ(right.lines.back().valueControl, "lblFatorServicoMotor");

    // Numbers on the device's scale are shown with their unit; the notes say
    // that P11 and P21 are taken of the device's current, not the motor's.
    const std::tuple<const SettingsColumn*, SettingRow, const char*> shown[] = {
        {&left, SettingRow::AccelTimeTrimpot, "11 s"},  {&left, SettingRow::MotorCurrentTrimpot, "59 %"},
        {&left, SettingRow::PedestalVoltageTrimpot, "35 %"}, {&right, SettingRow::InitialVoltage, "38 %"},
        {&right, SettingRow::RampTime, "7 s"},          {&right, SettingRow::CurrentLimit, "176 %"},
        {&right, SettingRow::OperatingMode, "OFF"},     {&right, SettingRow::ServiceFactor, "1.15"},
    };
    for (const auto& [column, row, text] : shown)
        EXPECT_EQ(shownIn(*column, row), text) << static_cast<int>(row);
    EXPECT_EQ(left.note, catalogueText("ENG", "ETAPA9", "NOTAMOTORCURRENT"));
    EXPECT_EQ(right.note, catalogueText("ENG", "ETAPA9", "NOTAP11P21"));
}

TEST_F(Parameters, Step10HasBothColumnsWithIndexedControls)
{
    const DeviceSettings s = step10();
    EXPECT_EQ(s.step, 10);
    // Step 10's ramp column shows the pedestal, 35, as its initial voltage and leaves the current
    // limit row empty; its motor current row is the same 59 that step 9 shows as a trimpot.
    EXPECT_EQ(s.voltageRamp.value(SettingRow::InitialVoltage), "35");
    EXPECT_EQ(s.voltageRamp.value(SettingRow::RampTime), "9"); // Round(8 × 1.15)
    EXPECT_EQ(s.voltageRamp.value(SettingRow::CurrentLimit), "");
    EXPECT_EQ(s.voltageRamp.value(SettingRow::MotorCurrent), "59");
    EXPECT_EQ(s.currentLimit.value(SettingRow::CurrentLimit), "176");
    // Each column's controls carry the index of that column, (0) for the ramp and (1) for the
    // current limit.
    EXPECT_EQ(s.voltageRamp.lines.back().valueControl, "lblFatorServicoMotor(0)");
    EXPECT_EQ(s.currentLimit.lines.back().valueControl, "lblFatorServicoMotor(1)");
    EXPECT_EQ(s.voltageRamp.lines[2].captionControl, "lblTModoOperacao(0)");
    EXPECT_EQ(s.currentLimit.lines[2].captionControl, "lblTModoOperacao(1)");
    EXPECT_EQ(shownIn(s.voltageRamp, SettingRow::MotorCurrent), "59 %");
    EXPECT_EQ(s.voltageRamp.note, catalogueText("ENG", "ETAPA9", "NOTAP21")) << "the ramp column has no P11";
    EXPECT_EQ(s.currentLimit.note, catalogueText("ENG", "ETAPA9", "NOTAP11P21"));
}

TEST_F(Parameters, Step10TakesTheModelCurrentAsAWholeNumberRoundedHalfToEven)
{
    // 149.5 A becomes 150 A: P11 = Round(100 × 300 / 150) = 200 (201 with the real current).
    record.setCorrenteSaidaTarvoLimitacaoCorrente(149.5);
    // Step 10 uses the model current rounded to 150 A, while step 9 keeps 149.5 A: Round(30000 /
    // 149.5) = Round(200.7) = 201.
    EXPECT_EQ(step10().currentLimit.value(SettingRow::CurrentLimit), "200");
    EXPECT_EQ(step9().currentLimit.value(SettingRow::CurrentLimit), "201");
}

TEST_F(Parameters, TheConnectionFactorStaysARealNumber)
{
    // Inside delta: P21 = Round(100 / (√3 × 170) × 100) = 34; a rounded factor 2 would give 29, "OFF".
    record.setLigacaoMotor(std::sqrt(3.0));
    // Both steps must keep √3 for the motor current, in step 9's current limit column and in step
    // 10's ramp column.
    EXPECT_EQ(step9().currentLimit.value(SettingRow::MotorCurrent), "34");
    EXPECT_EQ(step10().voltageRamp.value(SettingRow::MotorCurrent), "34");
}

// The settings have no Help: a method without a model says so plainly, not
// with the results screen's text that points to the Help.
TEST_F(Parameters, AMethodNotAvailableLeavesItsValuesEmptyAndSaysItHasNoModel)
{
    // The unavailable method carries the results screen's "not available" model text, which the
    // settings must replace with the plain NENHUMMODELO text.
    record.setDisponivelLimitacaoCorrente(false);
    record.setModeloLimitacaoCorrenteTarvo(catalogueText("ENG", "ETAPA6", "MODELONAODISPONIVEL"));
    const DeviceSettings s9 = step9();
    for (const auto& line : s9.currentLimit.lines) {
        // Headings and the model row are skipped; every other line of the unavailable column must
        // show nothing.
        if (!line.isHeading() && line.row != SettingRow::Model) {
            EXPECT_EQ(line.shown(), "") << line.valueControl;
        }
    }
    EXPECT_EQ(s9.currentLimit.value(SettingRow::Model), catalogueText("ENG", "ETAPA6", "NENHUMMODELO"));
    EXPECT_EQ(step10().currentLimit.value(SettingRow::Model), catalogueText("ENG", "ETAPA6", "NENHUMMODELO"));

    record.setDisponivelLimitacaoCorrente(true);
    record.setDisponivelRampaTensao(false);
    const DeviceSettings s9ramp = step9();
    // With the ramp unavailable, step 9 still shows its trimpots as "0", while step 10 leaves the
    // ramp values empty; the other column keeps its service factor.
    EXPECT_EQ(s9ramp.voltageRamp.value(SettingRow::AccelTimeTrimpot), "0");
    EXPECT_EQ(s9ramp.voltageRamp.value(SettingRow::PedestalVoltageTrimpot), "0");
    const DeviceSettings s10 = step10();
    EXPECT_EQ(s10.voltageRamp.value(SettingRow::InitialVoltage), "");
    EXPECT_EQ(s10.voltageRamp.value(SettingRow::ServiceFactor), "");
    EXPECT_EQ(s10.currentLimit.value(SettingRow::ServiceFactor), "1.15");
}

TEST_F(Parameters, NumbersFollowTheRegionalForm)
{
    // Under the comma locale, both the service factor 1.15 and the pedestal 35.5 are written with
    // a comma.
    test::LocaleGuard comma(test::kCommaLocale);
    record.setPedestalTensao(35.5);
    EXPECT_EQ(step9().currentLimit.value(SettingRow::ServiceFactor), "1,15");
    EXPECT_EQ(step10().voltageRamp.value(SettingRow::InitialVoltage), "35,5");
}

TEST_F(Parameters, TheResultsChooseTheStepByTheRampReference)
{
    // deviceSettings picks the step from the ramp reference alone: 5 gives step 9 and 4 gives step
    // 10.
    record.setNrReferenciaRampaTensao("5");
    EXPECT_EQ(deviceSettings(record).step, 9);
    record.setNrReferenciaRampaTensao("4");
    EXPECT_EQ(deviceSettings(record).step, 10);
}

// ---- graphs ----

TEST(GraphRules, TorqueScaleInFifths)
{
    // Six ticks from 0 to the top in fifths, each rounded: 137 / 5 = 27.4 → 27, 54.8 → 55, 82.2 →
    // 82, 109.6 → 110.
    EXPECT_EQ(fifthsScale(100), (std::vector<double>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(fifthsScale(137), (std::vector<double>{0, 27, 55, 82, 110, 137}));
    EXPECT_EQ(fifthsScale(140), (std::vector<double>{0, 28, 56, 84, 112, 140}));
}

TEST(GraphRules, ScaleTopsAreRaisedToTheirMultiple)
{
    // Time tops are multiples of 4 and never below 4: 9.6 → 12, 13.2 → 16, and 12 stays 12, while
    // 4.4 gives 4; 0.3 and 0 give 4.
    const std::pair<double, int> times[] = {{9.6, 12}, {13.2, 16}, {12, 12}, {4.4, 4}, {0.3, 4}, {0, 4}};
    for (const auto& [total, top] : times)
        EXPECT_EQ(timeScaleTop(total), top) << total;
    // Torque tops are multiples of 5 and never below 100: 137 → 140 and 101 → 105, while 0 and -5
    // give 100.
    const std::pair<double, int> torques[] = {{137, 140}, {100, 100}, {101, 105}, {0, 100}, {-5, 100}};
    for (const auto& [scale, top] : torques)
        EXPECT_EQ(torqueScaleTop(scale), top) << scale;
}

TEST(GraphRules, ResultListsGetTheirLastPoint)
{
    // The ten result items fill points 0 to 9, and the second argument becomes the 11th point; 1
    // is the final current in per-unit, 100 the final voltage in %.
    const auto current = resultPoints("6,5.9,5.5,5,4.6,4,3.5,3,2.5,2.1", 1);
    ASSERT_EQ(current.size(), 11u);
    EXPECT_DOUBLE_EQ(current[9], 2.1);
    EXPECT_DOUBLE_EQ(current[10], 1);
    EXPECT_DOUBLE_EQ(resultPoints("30,35,40,45,50,55,60,70,80,90", 100)[10], 100);
    // Items are read by their leading number; a short list keeps 11 points.
    const auto odd = resultPoints("12abc, 7", 100);
    EXPECT_DOUBLE_EQ(odd[0], 12);
    EXPECT_DOUBLE_EQ(odd[1], 7);
    EXPECT_DOUBLE_EQ(odd[2], 100);
    EXPECT_DOUBLE_EQ(odd[10], 0);
}

TEST(GraphRules, TimesStartAtStandstill)
{
    // A 0 is put before the ten times, so the curve starts at standstill and ends at the last
    // time, 9.6.
    const auto times = timePoints("0.4,0.8,1.3,1.9,2.6,3.4,4.4,5.6,7.2,9.6");
    ASSERT_EQ(times.size(), 11u);
    EXPECT_DOUBLE_EQ(times[0], 0);
    EXPECT_DOUBLE_EQ(times[1], 0.4);
    EXPECT_DOUBLE_EQ(times[10], 9.6);
}

TEST(GraphRules, SpeedPointListsFollowTheRegionalForm)
{
    {
        test::LocaleGuard comma(test::kCommaLocale);
        // Items are split on '|' and read in the current number form, so under the comma locale
        // "6,5" is 6.5.
        const auto points = regionalSpeedPoints("6,5|6|5,5|5|4|3|2,5|2|1,5|1|0,3");
        EXPECT_DOUBLE_EQ(points[0], 6.5);
        EXPECT_DOUBLE_EQ(points[10], 0.3);
    }
    test::LocaleGuard point(test::kPointLocale);
    // Under the point locale an unreadable item ("x") gives 0, and a short list is still padded to
    // 11 points.
    const auto points = regionalSpeedPoints("6.5|6|x");
    EXPECT_DOUBLE_EQ(points[0], 6.5);
    EXPECT_DOUBLE_EQ(points[2], 0);
    EXPECT_EQ(points.size(), 11u);
}

class Graphs : public test::ShippedDataTest {
protected:
    void SetUp() override
    {
        // The record is sized here, because the graph builders read result lists that only Etapa6
        // fills in.
        test::passSteps(record, "7.5", 5);
        Etapa6 results(record);
        ASSERT_TRUE(results.sized()) << results.failureMessage();
    }
};

TEST_F(Graphs, StartingGraphsDrawTheRecordsCurves)
{
    // The ramp screen shows torque first (picGrafico3), current second and voltage third; the
    // voltage curve ends at 100 through resultPoints.
    const GraphScreen ramp = startingGraphs(record, StartMethod::VoltageRamp);
    EXPECT_EQ(ramp.step, 11);
    EXPECT_EQ(ramp.backScreen, 6);
    EXPECT_EQ(ramp.accelerationScreen, 13);
    EXPECT_EQ(ramp.title, catalogueText("ENG", "ETAPA11", "GRAFICOSPARTIDA"));
    ASSERT_EQ(ramp.charts.size(), 3u);
    EXPECT_EQ(ramp.charts[0].control, "picGrafico3"); // torque first on the ramp screen
    const Chart& current = ramp.charts[1];
    EXPECT_EQ(current.control, "picGrafico");
    EXPECT_EQ(current.legends.size(), 2u);
    EXPECT_FALSE(current.layout);
    // The current chart draws the motor's own I/In against speed over the ramp's reduced-voltage
    // current, which ends at 1.
    EXPECT_EQ(current.curves[0].values, regionalSpeedPoints(record.IIn()));
    EXPECT_EQ(current.curves[1].values, resultPoints(record.CorrenteTensaoReduzidaRampaTensao(), 1));
    EXPECT_EQ(ramp.charts[2].curves[0].values[10], 100);
    EXPECT_EQ(ramp.charts[0].scale, fifthsScale(record.ConjugadoEscalaRampaTensao()));

    // The current limit screen puts current first and torque last; its middle chart is the voltage
    // list, ended at 100 %.
    const GraphScreen limit = startingGraphs(record, StartMethod::CurrentLimit);
    EXPECT_EQ(limit.accelerationScreen, 14);
    EXPECT_EQ(limit.charts[0].control, "picGrafico");
    EXPECT_EQ(limit.charts[2].control, "picGrafico3");
    EXPECT_EQ(limit.charts[1].curves[0].values, resultPoints(record.TensaoLimitacaoCorrente(), 100));

    // The voltage is given per speed step: every chart runs over speed, none over a time in %.
    for (const GraphScreen* screen : {&ramp, &limit})
        for (const Chart& chart : screen->charts)
            EXPECT_EQ(chart.titleX, catalogueText("ENG", "ETAPA11", "GROTACAO") + " (%)") << chart.control;
}

TEST_F(Graphs, MotorGraphsScaleTimeAndTorque)
{
    // The current limit motor graphs are step 14 and go back to step 12; the ramp version goes
    // back to step 11.
    const GraphScreen motor = motorGraphs(record, StartMethod::CurrentLimit);
    EXPECT_EQ(motor.step, 14);
    EXPECT_EQ(motor.backScreen, 12);
    EXPECT_EQ(motor.btAcel, "");
    ASSERT_EQ(motor.charts.size(), 2u);
    const Chart& time = motor.charts[0];
    EXPECT_EQ(time.legends.size(), 1u);
    EXPECT_EQ(time.title, catalogueText("ENG", "ETAPA13", "GACELERACAOMOTOR"));
    const auto times = timePoints(record.SessionTempoAceleracaoLimitacaoCorrente());
    // The time axis top comes from the last point of the acceleration times: a multiple of 4,
    // drawn with 5 scale marks.
    const int top = timeScaleTop(times[10]);
    EXPECT_EQ(top % 4, 0);
    EXPECT_EQ(time.curves[0].fullScale, top);
    EXPECT_EQ(time.scale.back(), top);
    EXPECT_EQ(time.scale.size(), 5u);
    const Chart& torque = motor.charts[1];
    // The torque chart's full scale is the record's current limit torque scale, raised to its
    // multiple of 5.
    EXPECT_EQ(torque.curves[0].fullScale, torqueScaleTop(record.ConjugadoEscalaLimitacaoCorrente()));
    EXPECT_EQ(motorGraphs(record, StartMethod::VoltageRamp).backScreen, 11);

    // The two motor-graph screens show different starts and say which.
    EXPECT_EQ(motor.title, catalogueText("ENG", "ETAPA14", "GRAFICOSMOTOR"));
    EXPECT_EQ(motorGraphs(record, StartMethod::VoltageRamp).title, catalogueText("ENG", "ETAPA13", "GRAFICOSMOTOR"));
    EXPECT_NE(motor.title, motorGraphs(record, StartMethod::VoltageRamp).title);
}

TEST_F(Graphs, EveryLanguageHasTheChartTexts)
{
    for (const char* language : {"POR", "ENG", "ESP"}) {
        // SetIdioma switches the language on the same sized record, so each language builds all
        // four graph screens, 11 to 14, from the same results.
        record.SetIdioma(language);
        for (int step = 11; step <= 14; ++step) {
            const GraphScreen screen = graphScreen(record, step);
            EXPECT_FALSE(screen.title.empty()) << language << step;
            for (const Chart& chart : screen.charts) {
                EXPECT_FALSE(chart.title.empty()) << language << step << chart.control;
                // Every chart needs a title and a first legend in each of the three languages.
                EXPECT_FALSE(chart.legends.front().empty()) << language << step << chart.control;
            }
        }
    }
}

} // namespace
} // namespace pelgo::wizard
