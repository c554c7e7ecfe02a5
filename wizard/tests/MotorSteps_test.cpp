// Steps 1 to 3 on the shipped data: defaults, list refills, validation order
// and messages, and what forward writes into the sizing record.

#include "WizardSupport.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/Conversions.h"

#include <functional>

namespace pelgo::wizard {
namespace {

using test::catalogueText;
using test::ShippedDataTest;

class MotorSelection : public ShippedDataTest {};

// The power list is filled but has no selection, so forward is refused until a power is picked;
// backScreen -1 means there is no screen before step 1.
TEST_F(MotorSelection, LoadsWithTheMarketDefaultsAndNoPowerChosen)
{
    Etapa1 step(record);
    ASSERT_TRUE(step.started());
    EXPECT_EQ(step.lines().value().code, "201");
    EXPECT_EQ(step.frequencyText(), "50 Hz");
    EXPECT_EQ(step.poles().value(), 4);
    EXPECT_EQ(step.categories().text(), "N");
    EXPECT_EQ(step.voltages().value(), 400);
    EXPECT_EQ(step.units().text(), "kW");
    EXPECT_FALSE(step.powers().empty());
    EXPECT_FALSE(step.powers().hasSelection());
    EXPECT_EQ(step.forwardScreen(), 2);
    EXPECT_EQ(step.backScreen(), -1);
    EXPECT_EQ(step.helpPage(), "help/Ajuda_Etapa1_ENG.htm");
}

TEST_F(MotorSelection, ForwardWithoutPowerStopsAndWritesNothing)
{
    Etapa1 step(record);
    const FieldMessage result = step.forward(record);
    EXPECT_EQ(result.field, "cmbPotenciaNominal");
    EXPECT_EQ(result.message, catalogueText("ENG", "CONSISTEETAPA1", "MP_POTENCIANOMINAL"));
    // The power and motor type are still empty, which shows a refused forward writes nothing into
    // the record.
    EXPECT_EQ(record.PotenciaKw(), 0);
    EXPECT_EQ(record.TipoMotor(), "");
}

TEST_F(MotorSelection, ACategoryOrVoltageLeftWithoutChoiceIsNotStored)
{
    Etapa1 step(record);
    // A power is chosen first so validation reaches the category, which is checked before the
    // voltage.
    step.choosePower(0);
    step.chooseCategory(-1);
    FieldMessage result = step.forward(record);
    EXPECT_EQ(result.field, "cmbCategoria");
    EXPECT_EQ(result.message, catalogueText("ENG", "CONSISTEETAPA1", "MP_CATEGORIA"));
    step.chooseCategory(0);
    step.chooseVoltage(-1);
    result = step.forward(record);
    EXPECT_EQ(result.field, "cmbTensaoNominal");
    EXPECT_EQ(result.message, catalogueText("ENG", "CONSISTEETAPA1", "MP_TENSAONOMINAL"));
    // After two refused forwards, the category is still unwritten.
    EXPECT_EQ(record.Categoria(), "");
}

TEST_F(MotorSelection, ChangingLinePolesOrUnitRefillsThePowers)
{
    Etapa1 step(record);
    step.choosePower(step.powers().findText("7.5"));
    ASSERT_TRUE(step.powers().hasSelection());

    // A unit change clears the chosen power because the list is refilled in the new unit; changing
    // the line or the poles does the same below.
    step.chooseUnit(step.units().findText("cv"));
    EXPECT_FALSE(step.powers().hasSelection());
    EXPECT_GE(step.powers().findText("10"), 0) << "7.5 kW is offered as 10 cv";

    step.choosePower(0);
    // The 60 Hz line is found by its code rather than its text, and choosing it changes the
    // frequency shown.
    const int line60Hz = step.lines().findLast([](const std::string&, const MotorLine& l) { return l.code == "203"; });
    ASSERT_GE(line60Hz, 0);
    step.chooseLine(line60Hz);
    EXPECT_EQ(step.frequencyText(), "60 Hz");
    EXPECT_FALSE(step.powers().hasSelection());

    step.choosePower(0);
    step.choosePoles(step.poles().findText("2"));
    EXPECT_FALSE(step.powers().hasSelection());
}

TEST_F(MotorSelection, ForwardStoresBothUnitsAtThePositionShown)
{
    Etapa1 step(record);
    step.chooseUnit(step.units().findText("cv"));
    // The position comes from the cv list; forward stores the kW entry at the same position of the
    // parallel list, so one choice yields both units.
    const int shownPosition = step.powers().findText("10");
    step.choosePower(shownPosition);
    test::pass(step, record);

    EXPECT_EQ(record.PotenciaCV(), 10);
    EXPECT_EQ(record.PotenciaKw(), 7.5) << "the kW entry at the same position";
    // PotenciaNominal keeps the unit that was shown when the power was chosen.
    EXPECT_EQ(record.PotenciaNominal(), "10 cv");
    EXPECT_EQ(record.CdProduto(), 201);
    EXPECT_EQ(record.Frequencia(), 50);
    EXPECT_EQ(record.Polaridade(), 4);
    EXPECT_EQ(record.Categoria(), "N");
    EXPECT_EQ(record.TensaoNominal(), 400);
    EXPECT_EQ(record.TipoMotor(), step.lines().text());
    EXPECT_EQ(step.powers().text(), "10") << "the list keeps showing the chosen unit";
}

// Brazil in Portuguese at 380 V: a 7.5 kW motor whose current, with power
// factor 0.85 and efficiency 90 %, is 14.9 A.
class MotorData : public ::testing::Test {
protected:
    // Step 1 is passed with the power shown as "10", so each test starts on step 2 for that motor.
    void SetUp() override { test::passStep1(record, "10"); }

    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    // Members are initialised in declaration order, so the folder and locale guards are set before
    // languageChosen builds the record. They are destroyed after it, in reverse order.
    clsPelgo record = test::languageChosen("POR", "BR", "NBR");

    std::string message(const std::string& tag) { return catalogueText("POR", "CONSISTEETAPA2", tag); }
};

TEST_F(MotorData, ShowsTheMotorOfTheTable)
{
    Etapa2 step(record);
    // Inicia returns 0 for a motor found in the table; AnEstimatedMotorMustBeCompletedByTheUser
    // shows 1 for one that is not.
    ASSERT_EQ(step.Inicia(), 0);
    EXPECT_EQ(step.powerFactor, shown(step.texts().FatorPotencia()));
    EXPECT_EQ(step.efficiency, shown(step.texts().Rendimento()));
    EXPECT_EQ(step.ratedCurrent, shown(step.texts().CorrenteNominal()));
    EXPECT_EQ(step.lockedRotorTime, shown(step.texts().TempoRotorBloqueado()));
    EXPECT_EQ(step.inertia, shown(step.texts().InerciaMultiplicador() * step.texts().MomentoInercia()));
    EXPECT_EQ(step.serviceFactors().selected(), 0);
    EXPECT_FALSE(step.answerVisible());
    EXPECT_EQ(step.answers().size(), 3);
}

TEST_F(MotorData, ValidatesEachFieldInOrderWithItsMessage)
{
    struct Case {
        std::string Etapa2::*field;
        const char* typed;
        const char* control;
        const char* tag; // "" when valid
    };
    // Bounds shown here are inclusive: power factor from 0.4 to 0.99, inertia above 0 up to 10000.
    // The current's band comes from 14.9 A: 13.41 = 0.9 × 14.9 and 17.88 = 1.2 × 14.9, so 13.40
    // and 17.89 are refused. 1e308 is refused as too large, like any other value past the maximum.
    const Case cases[] = {
        {&Etapa2::powerFactor, "0.4", "", ""},
        {&Etapa2::powerFactor, "0.99", "", ""},
        {&Etapa2::powerFactor, "0.39", "txtFatorPotencia", "MF_FATORPOTENCIA"},
        {&Etapa2::powerFactor, "1", "txtFatorPotencia", "MF_FATORPOTENCIA"},
        {&Etapa2::powerFactor, "", "txtFatorPotencia", "MP_FATORPOTENCIA"},
        {&Etapa2::powerFactor, "abc", "txtFatorPotencia", "MN_FATORPOTENCIA"},
        {&Etapa2::efficiency, "44.9", "txtRendimento", "MF_RENDIMENTO"},
        {&Etapa2::efficiency, "99", "", ""},
        {&Etapa2::ratedCurrent, "13.41", "", ""},
        {&Etapa2::ratedCurrent, "17.88", "", ""},
        {&Etapa2::ratedCurrent, "13.40", "txtCorrenteNominal", "MF_CORRENTENOMINAL"},
        {&Etapa2::ratedCurrent, "17.89", "txtCorrenteNominal", "MF_CORRENTENOMINAL"},
        {&Etapa2::ratedCurrent, "x", "txtCorrenteNominal", "MN_CORRENTENOMINAL"},
        {&Etapa2::lockedRotorTime, "1", "txtTempoRotorBloqueado", "MF_TEMPOROTORBLOQUEADO"},
        {&Etapa2::lockedRotorTime, "91", "", ""},
        {&Etapa2::inertia, "", "txtMomentoInerciaJ", "MP_MOMENTOINERCIA"},
        {&Etapa2::inertia, "0", "txtMomentoInerciaJ", "MF_MOMENTOINERCIAPOSITIVO"},
        {&Etapa2::inertia, "-0.5", "txtMomentoInerciaJ", "MF_MOMENTOINERCIAPOSITIVO"},
        {&Etapa2::inertia, "0.0001", "", ""},
        {&Etapa2::inertia, "10000", "", ""},
        {&Etapa2::inertia, "10000.01", "txtMomentoInerciaJ", "MF_MOMENTOINERCIAMAXIMO"},
        {&Etapa2::inertia, "1e308", "txtMomentoInerciaJ", "MF_MOMENTOINERCIAMAXIMO"},
    };
    for (const Case& c : cases) {
        Etapa2 step(record);
        // Every case starts from the same power factor, efficiency and current, so the current's
        // band stays fixed and only the edited field can fail.
        step.powerFactor = "0.85";
        step.efficiency = "90";
        step.ratedCurrent = "14.9";
        step.*(c.field) = c.typed;
        // A new power factor or efficiency moves the current's bounds with it.
        if (c.field == &Etapa2::powerFactor)
            step.leavePowerFactor();
        if (c.field == &Etapa2::efficiency)
            step.leaveEfficiency();
        const FieldMessage result = step.validate();
        EXPECT_EQ(result.field, c.control) << c.typed;
        // The current's band is quoted in amperes after the rule.
        const std::string band = std::string(c.tag) == "MF_CORRENTENOMINAL" ? " (13.41 A \u2013 17.88 A)" : "";
        // The band is appended only to the current's out-of-range message; all other tags are
        // compared with the catalogue text alone.
        EXPECT_EQ(result.message, *c.tag ? message(c.tag) + band : "") << c.typed;
    }
}

TEST_F(MotorData, FirstInvalidFieldWins)
{
    Etapa2 step(record);
    step.efficiency = "";
    step.lockedRotorTime = "";
    step.powerFactor = "2";
    // The empty efficiency and locked-rotor time come later on the screen, so the refused power
    // factor is reported first.
    EXPECT_EQ(step.validate().field, "txtFatorPotencia");
    step.powerFactor = "0.8";
    // Once the power factor is valid, the next invalid field in screen order, the efficiency, is
    // reported.
    EXPECT_EQ(step.validate().field, "txtRendimento");
}

TEST_F(MotorData, ANewPowerFactorOrEfficiencyRecomputesTheCurrent)
{
    Etapa2 step(record);
    const std::string fromTable = step.ratedCurrent;
    step.ratedCurrent = "99";
    step.powerFactor = shown(step.texts().FatorPotencia());
    step.leavePowerFactor();
    // Leaving the power factor unchanged from the table keeps the current the user typed.
    EXPECT_EQ(step.ratedCurrent, "99") << "the table's own value changes nothing";

    step.powerFactor = "0.85";
    step.efficiency = "90";
    step.leaveEfficiency();
    // With 0.85 and 90 %, the current is recomputed and shown as 14.9.
    EXPECT_EQ(step.ratedCurrent, "14.9");

    step.efficiency = "abc";
    step.ratedCurrent = "1";
    step.leavePowerFactor();
    EXPECT_EQ(step.ratedCurrent, "1") << "no recomputation while a field is not a number";
}

TEST_F(MotorData, ARefusedPowerFactorOrEfficiencyChangesNothing)
{
    struct Case {
        std::string Etapa2::*field;
        void (Etapa2::*leave)();
        const char* refused;
    };
    // Out-of-range, zero and negative values are each refused. Typing back the value from before
    // the refusal must then leave the current as it was, too.
    const Case cases[] = {
        {&Etapa2::powerFactor, &Etapa2::leavePowerFactor, "5"},
        {&Etapa2::powerFactor, &Etapa2::leavePowerFactor, "0.1"},
        {&Etapa2::powerFactor, &Etapa2::leavePowerFactor, "0"},
        {&Etapa2::efficiency, &Etapa2::leaveEfficiency, "450"},
        {&Etapa2::efficiency, &Etapa2::leaveEfficiency, "-90"},
    };
    for (const Case& c : cases) {
        Etapa2 step(record);
        const std::string before = step.*(c.field);
        const std::string current = step.ratedCurrent;
        step.*(c.field) = c.refused;
        (step.*(c.leave))();
        EXPECT_EQ(step.ratedCurrent, current) << c.refused;
        step.*(c.field) = before;
        (step.*(c.leave))();
        EXPECT_EQ(step.ratedCurrent, current) << "typed back after " << c.refused;
    }

    // A value used, then the table's value typed back: the table's current again.
    Etapa2 step(record);
    const std::string tablePowerFactor = step.powerFactor;
    const std::string tableCurrent = step.ratedCurrent;
    // 0.5 is accepted and moves the current; typing the table's power factor back afterwards must
    // restore the table's current.
    step.powerFactor = "0.5";
    step.leavePowerFactor();
    ASSERT_NE(step.ratedCurrent, tableCurrent);
    step.powerFactor = tablePowerFactor;
    step.leavePowerFactor();
    EXPECT_EQ(step.ratedCurrent, tableCurrent);
}

TEST_F(MotorData, AServiceFactorThatAsksMustBeAnswered)
{
    Etapa2 step(record);
    step.chooseServiceFactor(step.serviceFactors().findText("1.15"));
    ASSERT_TRUE(step.answerVisible());
    // Choosing 1.15 shows the question with the prompt selected, and validate refuses until it is
    // answered.
    EXPECT_EQ(step.answers().selected(), Etapa2::kAnswerPrompt);
    const FieldMessage unanswered = step.validate();
    EXPECT_EQ(unanswered.field, "cmbeu");
    EXPECT_EQ(unanswered.message, message("MR_FATORSERVICO"));

    step.chooseAnswer(Etapa2::kAnswerYes);
    test::pass(step, record);
    EXPECT_EQ(record.FatorServico(), 1.15);

    step.chooseAnswer(Etapa2::kAnswerNo);
    // Answering no hides the question and returns the service-factor list to position 0, which
    // stores 1.
    EXPECT_FALSE(step.answerVisible());
    EXPECT_EQ(step.serviceFactors().selected(), 0);
    test::pass(step, record);
    EXPECT_EQ(record.FatorServico(), 1);
}

TEST_F(MotorData, ForwardWritesTheMotorData)
{
    Etapa2 step(record);
    step.ratedCurrent = "15.2";
    step.lockedRotorTime = "12";
    step.inertia = "0.05";
    test::pass(step, record);
    EXPECT_EQ(record.CorrenteNominal(), 15.2);
    EXPECT_EQ(record.TempoRotorBloqueado(), 12);
    EXPECT_EQ(record.MomentoInercia(), 0.05);
    EXPECT_EQ(record.descMomentoInercia(), "0.05 " + step.inertiaUnit());
    // Frame and rated torques are copied from the motor table, not from anything typed on the
    // screen.
    EXPECT_EQ(record.Carcaca(), step.texts().Carcaca());
    EXPECT_EQ(record.ConjugadoNominalMotor(), step.texts().ConjugadoNominalMotor());
    EXPECT_EQ(record.ConjugadoNominalMotorTela(), step.texts().ConjugadoNominalMotorTela());
    EXPECT_EQ(record.FatorServico(), 1);
    EXPECT_EQ(step.forwardScreen(), 3);
    EXPECT_EQ(step.backScreen(), 1);
}

TEST_F(MotorData, AnEstimatedMotorMustBeCompletedByTheUser)
{
    // No table motor has 7.4 kW, so the step is still started but must be completed by hand.
    record.setPotenciaKw(7.4); // no such motor in the table
    Etapa2 step(record);
    ASSERT_EQ(step.Inicia(), 1);
    EXPECT_TRUE(step.started());
    EXPECT_EQ(step.lockedRotorTime, "");
    EXPECT_EQ(step.inertia, "");
    const FieldMessage result = step.validate();
    // Locked-rotor time and inertia start empty, and the locked-rotor time comes first in the
    // screen's order.
    EXPECT_EQ(result.field, "txtTempoRotorBloqueado");
    EXPECT_EQ(result.message, message("MP_TEMPOROTORBLOQUEADO"));
}

TEST(MotorDataUnits, InertiaInPoundFeetSquaredIsStoredInKilogramSquareMetres)
{
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    clsPelgo record = test::languageChosen("ENG", "U", "NEMA");
    test::passStep1(record, "10");
    Etapa2 step(record);
    EXPECT_EQ(step.inertiaUnit(), "lb·ft²");
    step.inertia = "23.73";
    test::pass(step, record);
    // 23.73 lb·ft² is about 1 kg·m², so the stored inertia is 1, while the description keeps the
    // typed text and its unit.
    EXPECT_DOUBLE_EQ(record.MomentoInercia(), 1);
    EXPECT_EQ(record.descMomentoInercia(), "23.73 lb·ft²");
}

class MotorCurves : public ShippedDataTest {
protected:
    // The record is passed through step 2 with the power text "7.5", so each test starts on a
    // fresh step 3.
    void SetUp() override { test::passSteps(record, "7.5", 2); }
    std::string message(const std::string& tag) { return catalogueText("ENG", "CONSISTEETAPA3", tag); }
};

TEST_F(MotorCurves, EstimatesTheCurvesOfATableMotorAtLoad)
{
    Etapa3 step(record);
    ASSERT_TRUE(step.started());
    EXPECT_EQ(step.lockedRotorTorque, shown(step.texts().vl_cp_cn()));
    // Index 10 of both curves is the rated point, so each holds 1 pu there.
    EXPECT_EQ(step.torquePoints[10], "1");
    EXPECT_EQ(step.currentPoints[10], "1");
    EXPECT_EQ(step.torquePoints[0], shown(step.texts().CCnByIndex(0)));
    EXPECT_TRUE(step.chartCurves().has_value());
    // The rated torque is shown with the market's unit appended, N·m for this record.
    EXPECT_EQ(step.ratedTorqueText(), shown(record.ConjugadoNominalMotorTela()) + " N·m") << "the market's unit, printed";
}

TEST_F(MotorCurves, EstimatingReplacesEditedPointsOnlyWithThreeValuesAboveZero)
{
    Etapa3 step(record);
    const auto estimated = step.torquePoints;
    step.torquePoints[4] = "9";
    // With a locked-rotor torque of 0, or one that is not a number, estimate leaves the edited
    // point alone.
    step.lockedRotorTorque = "0";
    step.estimate();
    EXPECT_EQ(step.torquePoints[4], "9");
    step.lockedRotorTorque = "x";
    step.estimate();
    EXPECT_EQ(step.torquePoints[4], "9");
    step.lockedRotorTorque = shown(step.texts().vl_cp_cn());
    step.estimate();
    // With the table's value typed back, estimate replaces every point, giving the original
    // estimate again.
    EXPECT_EQ(step.torquePoints, estimated);
}

TEST_F(MotorCurves, ValidatesTheThreeValuesThenThePointsInPairs)
{
    struct Case {
        std::function<void(Etapa3&)> edit;
        const char* control;
        const char* tag;
    };
    // The three values are checked first: locked-rotor torque from 0.2, breakdown torque up to 4,
    // current up to 10. Then the points are checked index by index, torque before current at the
    // same index, so an earlier index wins. A point must be above 0, torque at most 4 and current
    // at most 10. The tag suffix is the index × 10, e.g. index 5 gives MN_CCN50.
    const Case cases[] = {
        {[](Etapa3& s) { s.lockedRotorTorque = "0.19"; }, "txtConjugadoRotorBloqueado", "MF_CONJUGADOROTORBLOQUEADO"},
        {[](Etapa3& s) { s.breakdownTorque = "4.01"; }, "txtConjugadoMaximo", "MF_CONJUNTOMAXIMO"},
        {[](Etapa3& s) { s.lockedRotorCurrent = "10.01"; }, "txtCorrenteRotorBloqueado", "MF_CORRENTEROTORBLOQUEADO"},
        {[](Etapa3& s) { s.lockedRotorCurrent = "10"; }, "", ""},
        {[](Etapa3& s) { s.torquePoints[5] = "x"; }, "txtCCN(5)", "MN_CCN50"},
        {[](Etapa3& s) { s.currentPoints[0] = ""; }, "txtIIN(0)", "MP_IIN0"},
        {[](Etapa3& s) { s.currentPoints[0] = ""; s.torquePoints[1] = ""; }, "txtIIN(0)", "MP_IIN0"},
        {[](Etapa3& s) { s.currentPoints[1] = ""; s.torquePoints[1] = ""; }, "txtCCN(1)", "MP_CCN10"},
        {[](Etapa3& s) { s.currentPoints[10] = "-"; }, "txtIIN(10)", "MN_IIN100"},
        {[](Etapa3& s) { s.torquePoints[0] = "-1"; }, "txtCCN(0)", "MF_CURVAPOSITIVA"},
        {[](Etapa3& s) { s.currentPoints[3] = "0"; }, "txtIIN(3)", "MF_CURVAPOSITIVA"},
        {[](Etapa3& s) { s.currentPoints[3] = "0"; s.torquePoints[4] = "0"; }, "txtIIN(3)", "MF_CURVAPOSITIVA"},
        {[](Etapa3& s) { s.torquePoints[2] = "4"; s.currentPoints[0] = "10"; }, "", ""},
        {[](Etapa3& s) { s.torquePoints[2] = "4.01"; }, "txtCCN(2)", "MF_CURVACONJUGADOMAXIMO"},
        {[](Etapa3& s) { s.torquePoints[7] = "1e308"; }, "txtCCN(7)", "MF_CURVACONJUGADOMAXIMO"},
        {[](Etapa3& s) { s.currentPoints[0] = "10.01"; }, "txtIIN(0)", "MF_CURVACORRENTEMAXIMO"},
        {[](Etapa3& s) { s.currentPoints[9] = "1e308"; s.torquePoints[9] = "1e308"; }, "txtCCN(9)",
         "MF_CURVACONJUGADOMAXIMO"},
    };
    for (const Case& c : cases) {
        Etapa3 step(record);
        c.edit(step);
        const FieldMessage result = step.validate();
        EXPECT_EQ(result.field, c.control);
        EXPECT_EQ(result.message, *c.tag ? message(c.tag) : "") << c.control;
    }
}

// The estimate never makes a curve its own check would refuse, whatever
// values within their ranges it starts from.
TEST_F(MotorCurves, TheEstimateStaysWithinTheLimitsOfThePoints)
{
    // Lowest, middle and highest of each range make 27 combinations; only the two point-limit
    // messages must not appear, so other refusals are allowed.
    for (const char* lockedRotorTorque : {"0.2", "2.2", "4"})
        for (const char* breakdownTorque : {"0.2", "2.6", "4"})
            for (const char* lockedRotorCurrent : {"2", "6.8", "10"}) {
                Etapa3 step(record);
                step.lockedRotorTorque = lockedRotorTorque;
                step.breakdownTorque = breakdownTorque;
                step.lockedRotorCurrent = lockedRotorCurrent;
                step.estimate();
                const FieldMessage result = step.validate();
                EXPECT_NE(result.message, message("MF_CURVACONJUGADOMAXIMO"))
                    << lockedRotorTorque << " " << breakdownTorque << " " << lockedRotorCurrent << ": " << result.field;
                EXPECT_NE(result.message, message("MF_CURVACORRENTEMAXIMO"))
                    << lockedRotorTorque << " " << breakdownTorque << " " << lockedRotorCurrent << ": " << result.field;
            }
}

TEST_F(MotorCurves, APointThatIsNotANumberLeavesTheChartWithoutCurves)
{
    Etapa3 step(record);
    step.torquePoints[5] = "x";
    EXPECT_FALSE(step.chartCurves().has_value());
}

TEST_F(MotorCurves, ForwardStoresThePointsExactlyAsTyped)
{
    // Under a comma locale, points typed with commas are stored verbatim, joined with '|', and the
    // locked-rotor current is stored with " pu" appended.
    test::LocaleGuard comma(test::kCommaLocale);
    Etapa3 step(record);
    step.torquePoints = {"2,2", "2,02", "1,91", "1,5", "1,91", "2,03", "2,23", "2,5", "2,49", "1,68", "1"};
    step.lockedRotorCurrent = "6,8";
    test::pass(step, record);
    EXPECT_EQ(record.CCn(), "2,2|2,02|1,91|1,5|1,91|2,03|2,23|2,5|2,49|1,68|1");
    EXPECT_EQ(record.IIn(), joined(step.currentPoints.data(), 11, "|"));
    EXPECT_EQ(record.CorrenteRotorBloqueado(), "6,8 pu");
    EXPECT_EQ(record.ConjugadoRotorBloqueado(), step.lockedRotorTorque + " pu");
    EXPECT_EQ(record.ConjugadoMaximo(), step.breakdownTorque + " pu");
}

} // namespace
} // namespace pelgo::wizard
