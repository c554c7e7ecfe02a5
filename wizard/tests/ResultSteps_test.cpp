// Steps 6 to 8: the results copied into the record with their two
// conditional minima, a failed sizing, and the checks of the user's own
// pedestal and current limit.

#include "WizardSupport.h"

#include "pelgo/wizard/Adjustment.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Symbols.h"

namespace pelgo::wizard {
namespace {

using test::catalogueText;

// Fixture over the shipped data: each test starts from a record that test::passSteps has carried
// through the first five steps with the text "7.5", so Etapa6 has complete data to size.
class Results : public test::ShippedDataTest {
protected:
    void SetUp() override { test::passSteps(record, "7.5", 5); }
};

// After a successful sizing, each result in the step's texts must reach the record field of the
// same meaning; the reference number is compared through std::to_string because the record holds
// it as text and the texts as a number.
TEST_F(Results, SizesBothMethodsAndCopiesTheResults)
{
    Etapa6 step(record);
    ASSERT_TRUE(step.sized()) << step.failureMessage();
    const clsEtapa6& e = step.texts();
    EXPECT_EQ(record.PedestalTensao(), e.PedestalTensao());
    EXPECT_EQ(record.TempoAceleracaoRampaTensao(), e.TempoAceleracaoRampaTensao());
    EXPECT_EQ(record.CorrenteEficazRampaTensao(), e.CorrenteEficazPartidaRampaTensao());
    EXPECT_EQ(record.SessionTempoAceleracaoRampaTensao(), e.TempoAceleracaoRampaTensaoN());
    EXPECT_EQ(record.TensaoRampaTensao(), e.TensaoRampaTensao());
    EXPECT_EQ(record.ConjugadoEscalaRampaTensao(), e.ConjugadoEscalaRampaTensao());
    EXPECT_EQ(record.ModeloRampaTensaoTarvo(), e.ModeloTarvoRampaTensao());
    EXPECT_EQ(record.ModeloRampaTensaoTarvo06(), e.ModeloRampaTensaoTarvo06());
    EXPECT_EQ(record.NrReferenciaRampaTensao(), std::to_string(e.NrReferenciaRampaTensao()));
    EXPECT_EQ(record.LimitacaoCorrente(), e.LimitacaoCorrente());
    EXPECT_EQ(record.CorrenteEficazLimitacaoCorrente(), e.CorrenteEficazPartidaLimitacaoCorrente());
    EXPECT_EQ(record.SessionTempoAceleracaoLimitacaoCorrente(), e.SessionTempoAceleracaoLimitacaoCorrente());
    EXPECT_EQ(record.ModeloLimitacaoCorrenteTarvo(), e.ModeloTarvoLimitacaoCorrente());
    EXPECT_EQ(record.CorrenteSaidaTarvoLimitacaoCorrente(), e.CorrenteSaidaTarvoLimitacaoCorrente());
    EXPECT_EQ(record.DisponivelRampaTensao(), e.DisponivelRampaTensao());
    EXPECT_EQ(record.DisponivelLimitacaoCorrente(), e.DisponivelLimitacaoCorrente());
    EXPECT_EQ(record.PedestalMinimo(), e.PedestalMinimo());
    EXPECT_EQ(record.LimitacaoCorrenteMinima(), e.LimitacaoCorrenteMinimo());
    EXPECT_GT(record.PedestalTensao(), 0);

    const MethodResult ramp = step.ramp();
    EXPECT_EQ(ramp.model, e.ModeloTarvoRampaTensao());
    // The ramp result writes its setting and time from the same values the record got, each
    // followed by a space and its unit.
    EXPECT_EQ(ramp.settingText(), shown(e.PedestalTensao()) + " %");
    EXPECT_EQ(ramp.timeText(), shown(e.TempoAceleracaoRampaTensao()) + " s");
    EXPECT_EQ(step.currentLimit().rmsCurrentText(), shown(e.CorrenteEficazPartidaLimitacaoCorrente()) + " A");
    // Reference 5 routes to parameter screen 9 and every other reference to screen 10, matching
    // parametersScreen in the settings tests.
    EXPECT_EQ(step.parametersScreen(), e.NrReferenciaRampaTensao() == 5 ? 9 : 10);
}

// A first sizing with no user settings fixes the two minima; the user then asks for 20 above the
// pedestal minimum and 30 above the limit minimum, and the second sizing must keep both minima
// while giving results at least as high as asked.
TEST_F(Results, TheUsersOwnSettingKeepsTheMinimaOfTheAutomaticSearch)
{
    { Etapa6 automatic(record); ASSERT_TRUE(automatic.sized()); }
    const double pedestalMinimum = record.PedestalMinimo();
    const double limitMinimum = record.LimitacaoCorrenteMinima();
    record.setNovoPedestalTensao(pedestalMinimum + 20);
    record.setNovaLimitacaoCorrente(limitMinimum + 30);

    Etapa6 step(record);
    ASSERT_TRUE(step.sized());
    EXPECT_EQ(record.PedestalMinimo(), pedestalMinimum);
    EXPECT_EQ(record.LimitacaoCorrenteMinima(), limitMinimum);
    EXPECT_GE(record.PedestalTensao(), pedestalMinimum + 20);
    EXPECT_GE(record.LimitacaoCorrente(), limitMinimum + 30);
}

TEST_F(Results, AFailedSizingCopiesNothing)
{
    // The -1 pedestal is a value no sizing writes, so finding it unchanged at the end shows that
    // nothing was copied.
    record.setPedestalTensao(-1);
    // Eleven '|'-separated load torque points of 300 each; with this load the test expects the
    // sizing to fail.
    record.setC("300|300|300|300|300|300|300|300|300|300|300");
    Etapa6 step(record);
    // Inicia returns 1 for the failure; the message is the catalogue's ENG DIMENSIONAMENTO text
    // and the title comes from the step's own texts.
    EXPECT_EQ(step.Inicia(), 1);
    EXPECT_EQ(step.failureMessage(), catalogueText("ENG", "DIMENSIONAMENTO", "MSGDIMENSIONAMENTO"));
    EXPECT_EQ(step.failureTitle(), step.texts().TituloMensagem());
    EXPECT_EQ(record.PedestalTensao(), -1);
}

TEST_F(Results, BackAndStartAgainForgetTheUsersSettings)
{
    record.setNovoPedestalTensao(50);
    record.setNovaLimitacaoCorrente(300);
    // back returns screen 5 and zeroes both of the user's own settings; startAgain returns screen
    // 1 and zeroes them as well.
    EXPECT_EQ(Etapa6::back(record), 5);
    EXPECT_EQ(record.NovoPedestalTensao(), 0);
    EXPECT_EQ(record.NovaLimitacaoCorrente(), 0);
    record.setNovoPedestalTensao(50);
    EXPECT_EQ(Etapa6::startAgain(record), 1);
    EXPECT_EQ(record.NovoPedestalTensao(), 0);
    // Fixed screen numbers for the two adjustment screens, the two graph screens and the print
    // screen.
    EXPECT_EQ(Etapa6::newPedestalScreen(), 7);
    EXPECT_EQ(Etapa6::newCurrentLimitScreen(), 8);
    EXPECT_EQ(Etapa6::rampGraphsScreen(), 11);
    EXPECT_EQ(Etapa6::currentLimitGraphsScreen(), 12);
    EXPECT_EQ(Etapa6::printScreen(), 15);
}

TEST_F(Results, SummaryShowsTheRecordsData)
{
    Etapa6 step(record);
    ASSERT_TRUE(step.sized());
    // The summary has 10 motor rows and 5 load rows; the installation row 4 and motor row 2 show
    // values that come from the steps passed in SetUp.
    const DataSummary summary = step.summary(record);
    ASSERT_EQ(summary.motor.size(), 10u);
    EXPECT_EQ(summary.motor[0].caption, step.texts().TPotenciaNominal() + ": ");
    EXPECT_EQ(summary.motor[0].value, record.PotenciaNominal());
    EXPECT_EQ(summary.motor[2].value, "400 V");
    EXPECT_EQ(summary.motor[9].value, record.CorrenteRotorBloqueado());
    ASSERT_EQ(summary.load.size(), 5u);
    const std::string c = record.C();
    // rfind('|') + 1 keeps only the text after the last separator; for a list ending "...|300" the
    // row reads "300 %".
    EXPECT_EQ(summary.load[1].value, c.substr(c.rfind('|') + 1) + " %") << "the load torque at full speed";
    EXPECT_EQ(summary.load[1].caption, "Load torque at rated speed: ") << "not the motor's rated torque";

    // The ratio symbols of the language, in the caption form of every other caption.
    EXPECT_EQ(summary.motor[7].caption, "Tl/Tn: ");
    EXPECT_EQ(summary.motor[8].caption, "Tb/Tn: ");
    EXPECT_EQ(summary.motor[9].caption, "Il/In: ");
    // Units as an engineer writes them.
    const std::string inertia = summary.motor[5].value;
    // The unit is the text from the last space on, so a value such as "0.5 kg·m²" yields " kg·m²".
    EXPECT_EQ(inertia.substr(inertia.rfind(' ')), " kg·m²") << inertia;
    EXPECT_EQ(summary.installation[4].value, "40 °C");
}

TEST(RatioSymbols, EachLanguageWritesTorqueWithItsOwnLetter)
{
    // The guard points the program folder at the shipped data for the whole test, so
    // RatioSymbols::of and the catalogue read the shipped texts.
    test::ProgramFolderGuard folder{test::shippedData()};
    const struct {
        const char* language;
        RatioSymbols symbols;
    } cases[] = {
        {"POR", {"Cp/Cn", "Cmax/Cn", "Ip/In", "C/Cn", "I/In", "C (%)"}},
        {"ENG", {"Tl/Tn", "Tb/Tn", "Il/In", "T/Tn", "I/In", "T (%)"}},
        {"ESP", {"Cp/Cn", "Cmax/Cn", "Ip/In", "C/Cn", "I/In", "C (%)"}},
    };
    for (const auto& c : cases) {
        // POR and ESP write torque with C (Cmax for breakdown), ENG with T; the current symbols
        // are the same in all three languages.
        const RatioSymbols symbols = RatioSymbols::of(c.language);
        EXPECT_EQ(symbols.lockedRotorTorque, c.symbols.lockedRotorTorque) << c.language;
        EXPECT_EQ(symbols.breakdownTorque, c.symbols.breakdownTorque) << c.language;
        EXPECT_EQ(symbols.lockedRotorCurrent, c.symbols.lockedRotorCurrent) << c.language;
        EXPECT_EQ(symbols.torque, c.symbols.torque) << c.language;
        EXPECT_EQ(symbols.current, c.symbols.current) << c.language;
        EXPECT_EQ(symbols.loadTorque, c.symbols.loadTorque) << c.language;
        // The captions of the same quantities on step 3 use the same symbol.
        EXPECT_NE(test::catalogueText(c.language, "ETAPA3", "TCONJUGADOROTORBLOQUEADO").find(symbols.lockedRotorTorque),
                  std::string::npos)
            << c.language;
    }
}

// The adjustment screens on a record that the results screen has filled.
class Adjustment : public ::testing::Test {
protected:
    // Members are built in declaration order: the folder guard, then the point locale, then the
    // record from languageChosen, so the record is made with the catalogue and number form already
    // in place.
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
    clsPelgo record = test::languageChosen("ENG", "IEC", "IEC");

    void SetUp() override
    {
        // These three values fix every bound below: pedestal 30 to 99 %, and current limit 250 %
        // up to 6.5 × 100 = 650 %.
        record.setPedestalMinimo(30);
        record.setLimitacaoCorrenteMinima(250);
        record.setCorrenteRotorBloqueado("6.5 pu");
    }
};

TEST_F(Adjustment, NewPedestalBetweenTheMinimumAnd99)
{
    const std::string section = "CONSISTEETAPA7";
    struct Case {
        const char* typed;
        std::string message;
    };
    // Both ends are inclusive; a value below the minimum gets the minimum message with " 30 %."
    // appended, one above 99 gets a fixed message, and an empty field and a non-number each get
    // their own message.
    const Case cases[] = {
        {"30", ""},
        {"99", ""},
        {"29", catalogueText("ENG", section, "MF_MINIMOACEITAVEL") + " 30 %."},
        {"99.5", catalogueText("ENG", section, "MF_MAXIMOACEITAVEL90")},
        {"", catalogueText("ENG", section, "MP_NOVOPEDESTALTENSAO")},
        {"abc", catalogueText("ENG", section, "MN_NOVOPEDESTALTENSAO")},
    };
    for (const Case& c : cases) {
        // A new step for each case keeps any value or state from the case before out of the check.
        Etapa7 step(record);
        ASSERT_TRUE(step.started());
        step.value = c.typed;
        const FieldMessage result = step.validate();
        EXPECT_EQ(result.message, c.message) << c.typed;
        // The field is named only when there is a message, so the screen can put the focus on the
        // pedestal box.
        EXPECT_EQ(result.field, c.message.empty() ? "" : "txtNovoPedestalTensao");
    }
    Etapa7 step(record);
    EXPECT_EQ(step.minimumText(), "30 %");
    step.value = "45";
    // test::pass stores the typed 45 as the new pedestal; both forward and back lead to results
    // screen 6, which sizes again.
    test::pass(step, record);
    EXPECT_EQ(record.NovoPedestalTensao(), 45);
    EXPECT_EQ(step.forwardScreen(), 6);
    EXPECT_EQ(step.backScreen(), 6);
}

TEST_F(Adjustment, NewCurrentLimitUpToTheLockedRotorCurrent)
{
    const std::string section = "CONSISTEETAPA8";
    struct Case {
        const char* typed;
        std::string message;
    };
    // 650 and 250 are the inclusive bounds; 651 names the maximum as " 650 %.", 249.9 names the
    // minimum as " 250 %.", and a blank field gets the non-number message.
    const Case cases[] = {
        {"650", ""},
        {"250", ""},
        {"651", catalogueText("ENG", section, "MF_MAXIMOACEITAVEL") + " 650 %."},
        {"249.9", catalogueText("ENG", section, "MF_MINIMOACEITAVEL") + " 250 %."},
        {" ", catalogueText("ENG", section, "MN_NOVALIMITACAOCORRENTE")},
    };
    for (const Case& c : cases) {
        Etapa8 step(record);
        step.value = c.typed;
        EXPECT_EQ(step.validate().message, c.message) << c.typed;
    }
    // With 4.1 pu the bound is 4.1 × 100, which in binary floating point need not be exactly 410;
    // typing the bound that the message shows must still pass.
    record.setCorrenteRotorBloqueado("4.1 pu");
    Etapa8 binaryNoise(record);
    binaryNoise.value = "410";
    EXPECT_TRUE(binaryNoise.validate().ok()) << "4.1 × 100 is 410, as the message would say";

    Etapa8 step(record);
    step.value = "400";
    // 400 lies between 250 and 410, so it is stored as the new current limit.
    test::pass(step, record);
    EXPECT_EQ(record.NovaLimitacaoCorrente(), 400);
}

TEST_F(Adjustment, NumbersFollowTheRegionalForm)
{
    // Under the comma locale the record's "6,35 pu" is read as 6.35, so the maximum is 635 %; the
    // minimum of 250.5 is written back as "250,5 %".
    test::LocaleGuard comma(test::kCommaLocale);
    record.setCorrenteRotorBloqueado("6,35 pu");
    record.setLimitacaoCorrenteMinima(250.5);
    Etapa8 step(record);
    EXPECT_EQ(step.minimumText(), "250,5 %");
    step.value = "635,5";
    // 635.5 is above the bound, and the message shows the bound as the whole number 635.
    EXPECT_EQ(step.validate().message,
              catalogueText("ENG", "CONSISTEETAPA8", "MF_MAXIMOACEITAVEL") + " 635 %.");
    step.value = "635";
    EXPECT_TRUE(step.validate().ok());
}

} // namespace
} // namespace pelgo::wizard
