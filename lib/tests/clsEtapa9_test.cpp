/*
 * Checks clsEtapa9 against the settings/base fixture. Each test builds a Dimensionamento with both
 * starting methods available, changes only the inputs it studies, and reads what Inicia derived
 * from them: trimpot positions, device parameter texts and screen texts. The tests at the end call
 * the parametrizacao helpers directly; they produce the P02, P21, bypass and whole-number texts
 * that the two parametrization steps share. Each case table works out its expected numbers, so a
 * change to a rounding rule or clamp shows which threshold moved.
 */
#include "pelgo/clsEtapa9.h"

#include "pelgo/DataError.h"
#include "pelgo/Parametrizacao.h"

#include "pelgo/test/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelgo {
namespace {

using test::fixture;
using test::ProgramFolderGuard;

// The ligacao value these tests use for the inside-delta connection. Ligacao 1 is the plain
// connection.
const double kTrianguloInterno = std::sqrt(3.0);

// A sizing with both methods available; each test changes what it looks at.
struct Dimensionamento {
    std::string idioma = "POR";
    bool rampaDisponivel = true;
    bool limitacaoDisponivel = true;
    double tempoRampa = 10;
    double correnteNominal = 100;
    double correnteModeloRampa = 170;
    double pedestal = 40;
    double ligacao = 1;
    std::int16_t byPass = 0;
    double tempoLimitacao = 15;
    double limitacao = 300;
    double correnteModeloLimitacao = 170;
    // Reference 3 gives the device an operating mode. Reference 4 has none and needs the
    // NAODISPONIVEL text, which the two reference tests below rely on.
    std::int16_t referenciaLimitacao = 3;
    // With correnteNominal 100 this gives the ratio 2.5, which together with the 15 s limitation
    // time selects thermal class B20.
    double correnteEficazLimitacao = 250;

    clsEtapa9 inicia() const
    {
        clsEtapa9 etapa;
        // A nonzero return only records a failure, and the object is still returned. The test's
        // later assertions therefore still run and report their own values.
        EXPECT_EQ(etapa.Inicia(idioma, rampaDisponivel, limitacaoDisponivel, tempoRampa, correnteNominal,
                               correnteModeloRampa, pedestal, ligacao, byPass, tempoLimitacao, limitacao,
                               correnteModeloLimitacao, referenciaLimitacao, correnteEficazLimitacao),
                  0);
        return etapa;
    }
};

class Etapa9 : public ::testing::Test {
protected:
    // Points the program folder at the fixture for the life of each test and restores it
    // afterwards. Every text and table that Inicia reads comes from this folder.
    ProgramFolderGuard folder_{fixture("settings/base")};
};

TEST_F(Etapa9, ReadsEveryTextOfItsLanguage)
{
    Dimensionamento dados;
    dados.idioma = "ENG";
    const clsEtapa9 etapa = dados.inicia();
    // Each fixture text is the language code followed by the tag, so every value shows which
    // language and which tag were read. The button images instead carry a lowercase language
    // suffix.
    EXPECT_EQ(etapa.PartidaRampaTencao(), "ENG PARTIDARAMPATENCAO");
    EXPECT_EQ(etapa.Imprimir(), "ENG TIMPRIMIR");
    EXPECT_EQ(etapa.ParametrosMotor(), "ENG PARAMETROSMOTOR");
    EXPECT_EQ(etapa.ParametrosRegulacao(), "ENG PARAMETROSREGULACAO");
    EXPECT_EQ(etapa.ParametrosConfigura(), "ENG PARAMETROSCONFIGURA");
    EXPECT_EQ(etapa.PartidaLimitacaoCorrente(), "ENG PARTIDALIMITACAOCORRENTE");
    EXPECT_EQ(etapa.TParametrizacao(), "ENG TPARAMETRIZACAO");
    EXPECT_EQ(etapa.TModelo(), "ENG TMODELO");
    EXPECT_EQ(etapa.TTrimpotAccelTime(), "ENG TTRIMPOTACCELTIME");
    EXPECT_EQ(etapa.TTrimpotMotorCurrent(), "ENG TTRIMPOTMOTORCURRENT");
    EXPECT_EQ(etapa.TTrimpotPedestalVoltage(), "ENG TTRIMPOTPEDESTALVOLTAGE");
    EXPECT_EQ(etapa.TModoOperacao(), "ENG TMODOOPERACAO");
    EXPECT_EQ(etapa.TReleByPass(), "ENG TRELEBYPASS");
    EXPECT_EQ(etapa.TTensaoInicialP01(), "ENG TTENSAOINICIALP01");
    EXPECT_EQ(etapa.TTempoRampaAcel(), "ENG TTEMPORAMPAACEL");
    EXPECT_EQ(etapa.TLimitacaoCorrenteP11(), "ENG TLIMITACAOCORRENTEP11");
    EXPECT_EQ(etapa.TAjusteCorrenteP21(), "ENG TAJUSTECORRENTEP21");
    EXPECT_EQ(etapa.TClasseTermica(), "ENG TCLASSETERMICA");
    EXPECT_EQ(etapa.TFatorServisso(), "ENG TFATORSERVISSO");
    EXPECT_EQ(etapa.btVoltar(), "btvoltar_eng.png");
    EXPECT_EQ(etapa.btImprimir(), "btimprimir_eng.png");
}

TEST_F(Etapa9, AccelTimeTrimpotAtItsThresholds)
{
    // The cases sit on each edge: the lower clamp, where 0.8 s and a negative time both give 1,
    // the rounding tie at 2.5 s, and the upper clamp from 16 s.
    const struct {
        double tempo;
        std::int16_t posicao;
    } casos[] = {
        {0.8, 1},   // 0.92 s with the margin: below 1
        {0.9, 1},   // Round(1.26)
        {2.5, 4},   // Round(3.5): half to even
        {10, 14},
        {14.3, 20}, // Round(20.02)
        {16, 20},   // Round(22.4) is beyond the trimpot's 20
        {-3, 1},
    };
    for (const auto& caso : casos) {
        Dimensionamento dados;
        dados.tempoRampa = caso.tempo;
        EXPECT_EQ(dados.inicia().AccelTime(), caso.posicao) << "t = " << caso.tempo;
    }
}

TEST_F(Etapa9, MotorCurrentTrimpotIgnoresTheConnection)
{
    const struct {
        double correnteNominal;
        double correnteModelo;
        double ligacao;
        std::int16_t posicao;
    } casos[] = {
        {40, 170, 1, 24},  // Round(23.53)
        {100, 170, 1, 59},
        {100, 170, kTrianguloInterno, 59},
        {17, 200, 1, 8},   // Round(8.5): half to even
        {100, 0, 1, 0},    // no model current: not set
    };
    for (const auto& caso : casos) {
        Dimensionamento dados;
        dados.correnteNominal = caso.correnteNominal;
        dados.correnteModeloRampa = caso.correnteModelo;
        dados.ligacao = caso.ligacao;
        EXPECT_EQ(dados.inicia().MotorCurrent(), caso.posicao)
            << "In = " << caso.correnteNominal << " A, model " << caso.correnteModelo << " A";
    }
}

TEST_F(Etapa9, PedestalVoltageTrimpotStartsAt30)
{
    // A value below 30 is raised to 30. Values above it pass through unrounded, so 35.5 stays
    // 35.5.
    for (const auto& [pedestal, posicao] : {std::pair{25.0, 30.0}, {30.0, 30.0}, {35.0, 35.0}, {35.5, 35.5}}) {
        Dimensionamento dados;
        dados.pedestal = pedestal;
        EXPECT_EQ(dados.inicia().PedestalVoltage(), posicao) << pedestal;
    }
}

TEST_F(Etapa9, CurrentLimitationNeverBelow150)
{
    const struct {
        double limitacao;
        double correnteNominal;
        double ligacao;
        double correnteModelo;
        const char* p11;
    } casos[] = {
        {300, 40, 1, 170, "150"},                // Round(70.59) = 71
        {255, 100, 1, 170, "150"},               // exactly 150
        {256.7, 100, 1, 170, "151"},
        {400, 100, 1, 170, "235"},
        {300, 100, kTrianguloInterno, 100, "173"}, // the device carries the line current / √3
        {300, 100, 1, 0, ""},                    // no model current
    };
    for (const auto& caso : casos) {
        Dimensionamento dados;
        dados.limitacao = caso.limitacao;
        dados.correnteNominal = caso.correnteNominal;
        dados.ligacao = caso.ligacao;
        dados.correnteModeloLimitacao = caso.correnteModelo;
        EXPECT_EQ(dados.inicia().LimitacaoCorrente(), caso.p11) << caso.limitacao << " % of " << caso.correnteNominal;
    }
}

TEST_F(Etapa9, CurrentLimitationSettingsOfTheDevice)
{
    Dimensionamento dados; // In 100 A, model 170 A, 15 s, 250 A rms
    const clsEtapa9 etapa = dados.inicia();
    // P21 is 100 ÷ 170 = 58.8, rounded to 59. The mode is OFF because ligacao is 1, and the relay
    // is ON because byPass is 0.
    EXPECT_EQ(etapa.AjusteCorrenteMotorLimitacaoCorrente(), "59");
    EXPECT_EQ(etapa.TempoRampaAceleracaoLimitacaoCorrente(), "17"); // Round(17.25)
    EXPECT_EQ(etapa.ModoOperacaoLimitacaoCorrente(), "OFF");
    EXPECT_EQ(etapa.ReleByPass(), "ON");
    EXPECT_EQ(etapa.ClasseTermicaLimitacaoCorrente(), "B20"); // 10 < 15 <= 20, ratio 2.5
}

TEST_F(Etapa9, InsideDeltaConnectionSetsTheDeviceForTheDeltaCurrent)
{
    Dimensionamento dados;
    dados.ligacao = kTrianguloInterno;
    dados.correnteModeloLimitacao = 50;
    const clsEtapa9 etapa = dados.inicia();
    // Only the connection and the model current differ from the defaults. The mode therefore turns
    // ON, and both P21 and P11 grow by the 1/√3 of the delta current.
    EXPECT_EQ(etapa.ModoOperacaoLimitacaoCorrente(), "ON");
    EXPECT_EQ(etapa.AjusteCorrenteMotorLimitacaoCorrente(), "115"); // 100 / (√3 × 50)
    EXPECT_EQ(etapa.LimitacaoCorrente(), "346");                     // 300 × 100 / (√3 × 50)
}

TEST_F(Etapa9, ReferenceFourHasNoOperatingMode)
{
    // With reference 4 the connection no longer matters. The text read is the POR catalogue's,
    // because POR is the default idioma.
    for (const double ligacao : {1.0, kTrianguloInterno}) {
        Dimensionamento dados;
        dados.referenciaLimitacao = 4;
        dados.ligacao = ligacao;
        EXPECT_EQ(dados.inicia().ModoOperacaoLimitacaoCorrente(), "POR NAODISPONIVEL");
    }
}

TEST_F(Etapa9, NotAvailableTextIsOnlyReadWhenNeeded)
{
    Dimensionamento dados;
    dados.idioma = "FALTA"; // lacks NAODISPONIVEL
    // With reference 3 the missing text is never looked up, so Inicia succeeds.
    EXPECT_EQ(dados.inicia().ModoOperacaoLimitacaoCorrente(), "OFF");
    dados.referenciaLimitacao = 4;
    clsEtapa9 etapa;
    // Inicia is called directly because inicia() would let the exception escape its EXPECT_EQ;
    // here EXPECT_THROW can observe the DataError raised when reference 4 needs the missing text.
    EXPECT_THROW(etapa.Inicia(dados.idioma, true, true, 10, 100, 170, 40, 1, 0, 15, 300, 170, 4, 250), DataError);
}

TEST_F(Etapa9, MethodNotAvailableLeavesItsValuesEmpty)
{
    Dimensionamento dados;
    dados.rampaDisponivel = false;
    dados.limitacaoDisponivel = false;
    // When neither method is available, numeric trimpots fall back to 0 and the device settings
    // fall back to empty texts.
    const clsEtapa9 etapa = dados.inicia();
    EXPECT_EQ(etapa.AccelTime(), 0);
    EXPECT_EQ(etapa.MotorCurrent(), 0);
    EXPECT_EQ(etapa.PedestalVoltage(), 0);
    EXPECT_EQ(etapa.ClasseTermicaLimitacaoCorrente(), "");
    EXPECT_EQ(etapa.AjusteCorrenteMotorLimitacaoCorrente(), "");
    EXPECT_EQ(etapa.LimitacaoCorrente(), "");
    EXPECT_EQ(etapa.TempoRampaAceleracaoLimitacaoCorrente(), "");
    EXPECT_EQ(etapa.ReleByPass(), "");
    EXPECT_EQ(etapa.ModoOperacaoLimitacaoCorrente(), "");
    EXPECT_EQ(etapa.TParametrizacao(), "POR TPARAMETRIZACAO"); // the texts are there all the same
}

// The settings both parametrization steps share.
TEST(Parametrizacao, AccelerationRampTimeP02)
{
    const struct {
        double tempo;
        const char* p02;
    } casos[] = {{20, "23"}, {0.5, "1"}, {0.87, "1"}, {0.86, "1"}, {15, "17"}, {10, "12"}};
    for (const auto& caso : casos)
        EXPECT_EQ(parametrizacao::tempoRampaP02(caso.tempo), caso.p02) << caso.tempo;
}

TEST(Parametrizacao, MotorCurrentAdjustmentP21OnlyInsideTheDeviceRange)
{
    const struct {
        double correnteNominal;
        double ligacao;
        double correnteModelo;
        const char* p21;
    } casos[] = {
        {100, 1, 30, "OFF"},  // 333
        {100, 1, 400, "OFF"}, // 25
        {100, 1, 170, "59"},
        {30, 1, 100, "OFF"},
        {31, 1, 100, "31"},
        {199, 1, 100, "199"},
        {200, 1, 100, "OFF"},
        {100, kTrianguloInterno, 50, "115"},
        {100, 0, 50, ""},
    };
    for (const auto& caso : casos) {
        const parametrizacao::Instalacao instalacao{"POR", caso.correnteNominal, caso.ligacao, 0};
        EXPECT_EQ(parametrizacao::ajusteCorrenteP21(instalacao, caso.correnteModelo), caso.p21)
            << caso.correnteNominal << " A on " << caso.correnteModelo << " A";
    }
}

TEST(Parametrizacao, BypassRelay)
{
    // Only 1 turns the relay setting off; 0 and 2 both give ON.
    EXPECT_EQ(parametrizacao::releByPass(0), "ON");
    EXPECT_EQ(parametrizacao::releByPass(1), "OFF");
    EXPECT_EQ(parametrizacao::releByPass(2), "ON");
}

TEST(Parametrizacao, WholeNumberText)
{
    EXPECT_EQ(parametrizacao::textoInteiro(71), "71");
    EXPECT_EQ(parametrizacao::textoInteiro(-3), "-3");
    // Negative zero prints without a sign. A value that has no whole-number form, such as
    // infinity, gives an empty text.
    EXPECT_EQ(parametrizacao::textoInteiro(-0.0), "0");
    EXPECT_EQ(parametrizacao::textoInteiro(123456789), "123456789");
    EXPECT_EQ(parametrizacao::textoInteiro(INFINITY), "");
}

} // namespace
} // namespace pelgo
