/*
 * Checks how step 2 fills in a motor's electrical data. Inicia looks the motor up in the motor
 * table by frequency, category, product line, poles and power, and returns 0 when it finds it and
 * 1 when it has to estimate it. A found motor takes its figures from the table; an estimated one
 * takes power factor and efficiency from power-and-poles bands and computes its current with
 * CalculoCorrenteNominal. Rated torque comes from the rated speed, or from 3 % below synchronous
 * speed, and is shown in the unit the market file names. Missing optional files leave values
 * empty, but a broken table throws DataError.
 */
#include "MotorTestSupport.h"

#include "pelgo/DataError.h"
#include "pelgo/clsEtapa2.h"

#include <gtest/gtest.h>

namespace pelgo {
namespace {

using test::fixture;
using test::MotorDataCopy;
using test::ProgramFolderGuard;
using test::xmlDocument;

// The fixture's table holds 7.5 kW and 0.75 kW, 4 poles, category N, line 101, 60 Hz.
std::int16_t start(clsEtapa2& step, const std::string& market, const std::string& category, double kw,
                   std::int16_t poles = 4, std::int16_t frequency = 60)
{
    return step.Inicia("POR", market, frequency, category, 101, poles, kw, 380);
}

TEST(clsEtapa2, MotorFoundInTheTable)
{
    ProgramFolderGuard folder(fixture("motor"));
    // 7.5 kW is looked up under an element named vlPotencia7_5, as the broken tables below show,
    // so a comma decimal separator must not change that name.
    test::LocaleGuard locale(test::kCommaLocale); // the power's element name must not depend on it
    clsEtapa2 step;
    ASSERT_EQ(start(step, "BR", "N", 7.5), 0);
    EXPECT_DOUBLE_EQ(step.FatorPotencia(), 0.85);
    EXPECT_DOUBLE_EQ(step.Rendimento(), 90);
    EXPECT_DOUBLE_EQ(step.CorrenteNominal(), 14.9);
    EXPECT_DOUBLE_EQ(step.TempoRotorBloqueado(), 12.5);
    EXPECT_DOUBLE_EQ(step.MomentoInercia(), 0.0343);
    EXPECT_EQ(step.Carcaca(), "132M");
    // 7.5 × 9555 / 1760 rpm, in N·m and in kgf·m.
    EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotor(), 40.72);
    EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotorTela(), 4.15);
    EXPECT_EQ(step.UnidadeInercia(), "kgm²");
    // A multiplier of 1 means the table's inertia, in kgm², is shown unchanged.
    EXPECT_DOUBLE_EQ(step.InerciaMultiplicador(), 1);
}

TEST(clsEtapa2, TheUnitedStatesMarketShowsTorqueInPoundFeet)
{
    ProgramFolderGuard folder(fixture("motor"));
    clsEtapa2 step;
    ASSERT_EQ(start(step, "U", "N", 7.5), 0);
    // The US market shows the same 40.72 N·m in lb·ft, and multiplies the inertia by 23.73 to show
    // lb·ft² instead of kgm².
    EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotorTela(), 30.04);
    EXPECT_EQ(step.UnidadeInercia(), "Lb.ft²");
    EXPECT_DOUBLE_EQ(step.InerciaMultiplicador(), 23.73);
}

// The rated torque, 40.72 N·m for this motor, is shown in the unit the market
// names; a market without defaults keeps the United States rule.
TEST(clsEtapa2, ShowsTheRatedTorqueInTheMarketsUnit)
{
    // Each case names the torque unit in a one-entry market file, and an empty unit removes the
    // file instead. The file's unit wins even for U, as kgfm with U shows. Without the file, U
    // falls back to lb·ft and BR to kgf·m.
    const struct {
        const char* unit;
        const char* market;
        double shown;
    } cases[] = {{"Nm", "BR", 40.72}, {"lb.ft", "BR", 30.04}, {"kgfm", "BR", 4.15}, {"kgfm", "U", 4.15},
                 {"", "U", 30.04},    {"", "BR", 4.15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.market) + " " + c.unit);
        MotorDataCopy data;
        // The inertia unit and multiplier are fixed in the written file, so only the torque unit
        // changes between cases.
        if (*c.unit)
            data.write("Padrao_Mercado.xml",
                       xmlDocument(std::string("<m><") + c.market + " ds_unidade_inercia=\"kgm\xC2\xB2\" "
                                   "inercia_multiplicador=\"1\" ds_unidade_conjugado=\"" + c.unit + "\"/></m>"));
        else
            data.remove("Padrao_Mercado.xml");
        clsEtapa2 step;
        ASSERT_EQ(start(step, c.market, "N", 7.5), 0);
        EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotorTela(), c.shown);
    }
    EXPECT_TRUE(clsEtapa2::ShowsTorqueIn("Nm"));
    EXPECT_TRUE(clsEtapa2::ShowsTorqueIn("lb.ft"));
    EXPECT_TRUE(clsEtapa2::ShowsTorqueIn("kgfm"));
    // Only the exact spellings are accepted, so N.m is not read as N·m.
    EXPECT_FALSE(clsEtapa2::ShowsTorqueIn("N.m"));
}

TEST(clsEtapa2, MotorNotInTheTableIsEstimated)
{
    ProgramFolderGuard folder(fixture("motor"));
    const struct {
        const char* what;
        std::string category;
        double kw;
    } cases[] = {{"category missing", "H", 7.5}, {"power missing", "N", 7.4}, {"product missing", "D", 7.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsEtapa2 step;
        const std::int16_t code = c.category == "D" ? step.Inicia("POR", "BR", 60, "D", 102, 4, c.kw, 380)
                                                    : start(step, "BR", c.category, c.kw);
        ASSERT_EQ(code, 1);
        EXPECT_DOUBLE_EQ(step.TempoRotorBloqueado(), 0);
        EXPECT_DOUBLE_EQ(step.MomentoInercia(), 0);
        EXPECT_EQ(step.Carcaca(), "");
        EXPECT_DOUBLE_EQ(step.FatorPotencia(), 0.82);
        EXPECT_DOUBLE_EQ(step.Rendimento(), 91);
        EXPECT_DOUBLE_EQ(step.CorrenteNominal(), step.CalculoCorrenteNominal(c.kw, 380, 0.82, 91));
    }
    // 3 % below the synchronous speed: 7.5 × 9555 / (60 × 120 × 0.97 / 4).
    clsEtapa2 step;
    // 60 × 120 × 0.97 / 4 = 1746 rpm, so 71662.5 / 1746 = 41.04 N·m, shown for BR as 4.18 kgf·m.
    ASSERT_EQ(start(step, "BR", "H", 7.5), 1);
    EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotor(), 41.04);
    EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotorTela(), 4.18);
}

TEST(clsEtapa2, FallbackBandsByPowerAndPoles)
{
    ProgramFolderGuard folder(fixture("motor"));
    // For 4 poles the band borders lie at 1 kW and between 50 and 50.5 kW, and 1 kW and 50 kW each
    // stay in the band below. 8 poles has no element of its own and falls back to senao, whose
    // bands give 0.61/71, 0.72/81 and 0.77/85.
    const struct {
        double kw;
        std::int16_t poles;
        double powerFactor;
        double efficiency;
    } cases[] = {
        {1, 4, 0.71, 81},      {1.0005, 4, 0.82, 91}, // between 1 and 1.001 kW: the middle band
        {1.001, 4, 0.82, 91},  {50, 4, 0.82, 91},     {50.5, 4, 0.87, 95},
        {0.5, 8, 0.61, 71},    {30, 8, 0.72, 81},     {90, 8, 0.77, 85}, // no element of its own: senao
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kw << " kW, " << c.poles << " poles");
        clsEtapa2 step;
        ASSERT_EQ(start(step, "BR", "H", c.kw, c.poles), 1);
        EXPECT_DOUBLE_EQ(step.FatorPotencia(), c.powerFactor);
        EXPECT_DOUBLE_EQ(step.Rendimento(), c.efficiency);
    }
}

TEST(clsEtapa2, RatedCurrent)
{
    clsEtapa2 step;
    // The figures fit kW × 1000 / (√3 × V × power factor × efficiency / 100), rounded to two
    // decimals: 7500 / (1.732 × 380 × 0.85 × 0.90) = 14.8955, kept as 14.9.
    EXPECT_DOUBLE_EQ(step.CalculoCorrenteNominal(7.5, 380, 0.85, 90), 14.9); // 14.8955
    EXPECT_DOUBLE_EQ(step.CalculoCorrenteNominal(7.5, 380, 0.85, 90.5), 14.81);
    // Figures that cannot belong to a motor give no current instead of infinity.
    EXPECT_DOUBLE_EQ(step.CalculoCorrenteNominal(7.5, 0, 0.85, 90), 0);
    EXPECT_DOUBLE_EQ(step.CalculoCorrenteNominal(7.5, 380, 0, 90), 0);
    EXPECT_DOUBLE_EQ(step.CalculoCorrenteNominal(7.5, 380, 0.85, 0), 0);
}

TEST(clsEtapa2, ServiceFactorsTextsAndTheYesNoQuestion)
{
    ProgramFolderGuard folder(fixture("motor"));
    clsEtapa2 step;
    ASSERT_EQ(start(step, "BR", "N", 7.5), 0);

    std::vector<double> factors;
    // EOF is tested before each read, so an empty list reads nothing. VlFatorServico reads the
    // entry under the cursor.
    for (; !step.EOFFatorServico(); step.NextFatorServico())
        factors.push_back(step.VlFatorServico());
    EXPECT_EQ(factors, (std::vector<double>{1, 1.15, 1.25}));
    EXPECT_FALSE(step.NextFatorServico());
    EXPECT_DOUBLE_EQ(step.VlFatorServicoByIndex(1), 1.15);
    // euByIndex reads a one-letter value per factor: N for the first and S for the third. Index 3,
    // past the three factors, gives an empty string.
    EXPECT_EQ(step.euByIndex(0), "N");
    EXPECT_EQ(step.euByIndex(2), "S");
    EXPECT_EQ(step.euByIndex(3), "");

    // strEU holds the question at 0, then yes and no. Any index outside 0 to 2, negative included,
    // gives an empty string.
    EXPECT_EQ(step.strEU(0), "Usa?");
    EXPECT_EQ(step.strEU(1), "Sim");
    EXPECT_EQ(step.strEU(2), "Não");
    EXPECT_EQ(step.strEU(3), "");
    EXPECT_EQ(step.strEU(-1), "");

    EXPECT_EQ(step.TDadosdoMotor(), "Dados elétricos");
    EXPECT_EQ(step.tFatorServico(), "FS");
    EXPECT_EQ(step.TMomentoInerciaJ(), "J");
    EXPECT_EQ(step.TMensagem(), "<LI>kept as is"); // no markup conversion in this step
    EXPECT_EQ(step.btAvancar(), "bt_avancar_por.png");
}

TEST(clsEtapa2, OptionalFilesMissingLeaveTheirValuesEmpty)
{
    {
        MotorDataCopy data;
        data.remove("Fator_Potencia_Rendimento.xml");
        data.remove("Fator_Servico.xml");
        data.remove("Padrao_Mercado.xml");
        clsEtapa2 step;
        ASSERT_EQ(start(step, "BR", "H", 7.5), 1);
        EXPECT_DOUBLE_EQ(step.FatorPotencia(), 0);
        // The current is 0 because a zero power factor yields no current, as RatedCurrent shows.
        EXPECT_DOUBLE_EQ(step.CorrenteNominal(), 0);
        EXPECT_TRUE(step.EOFFatorServico());
        EXPECT_EQ(step.UnidadeInercia(), "");
        EXPECT_DOUBLE_EQ(step.InerciaMultiplicador(), 0);
    }
    {
        // Without the motor table nothing can be taken from it: the motor is
        // estimated and the user is asked for the rest.
        MotorDataCopy data;
        data.remove("Dados_Motor.xml");
        clsEtapa2 step;
        // Without the table the motor is estimated just as category H was: 41.04 N·m at 3 % slip,
        // and the 0.82 power factor band.
        EXPECT_EQ(start(step, "BR", "N", 7.5), 1);
        EXPECT_DOUBLE_EQ(step.ConjugadoNominalMotor(), 41.04);
        EXPECT_DOUBLE_EQ(step.FatorPotencia(), 0.82);
    }
}

TEST(clsEtapa2, BrokenMotorTableIsADataError)
{
    // badSpeed stops inside the vl_rotacao_nominal attribute, so each table below differs only in
    // the speed text placed before tail.
    const std::string badSpeed = "<m><vl60><N><cd101><vl4><vlPotencia7_5><node fa_potencia_100_carga=\"0.85\" "
                                 "vl_rendimento_100_carga=\"90\" vl_tempo_rotor_bloq_quente=\"12\" "
                                 "vl_momento_inercia=\"0.03\" ds_carcaca=\"132M\" vl_rotacao_nominal=\"";
    const std::string tail = "\"/></vlPotencia7_5></vl4></cd101></N></vl60></m>";
    // A category, power or product line absent from the table leads to an estimate. A frequency or
    // pole count absent from it, or a malformed motor entry, throws DataError instead.
    const struct {
        const char* what;
        std::string table; // "" keeps the fixture's table
        std::int16_t frequency;
        std::int16_t poles;
    } cases[] = {
        {"frequency missing", "", 50, 4},
        {"poles missing below an existing product", "", 60, 2},
        {"rated speed not a number", xmlDocument(badSpeed + "fast" + tail), 60, 4},
        {"rated speed zero", xmlDocument(badSpeed + "0" + tail), 60, 4},
        {"attribute missing", xmlDocument("<m><vl60><N><cd101><vl4><vlPotencia7_5><node/></vlPotencia7_5>"
                                          "</vl4></cd101></N></vl60></m>"),
         60, 4},
        {"power without node", xmlDocument("<m><vl60><N><cd101><vl4><vlPotencia7_5/></vl4></cd101></N></vl60></m>"),
         60, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MotorDataCopy data;
        if (!c.table.empty())
            data.write("Dados_Motor.xml", c.table);
        clsEtapa2 step;
        EXPECT_THROW(start(step, "BR", "N", 7.5, c.poles, c.frequency), DataError);
    }
}

} // namespace
} // namespace pelgo
