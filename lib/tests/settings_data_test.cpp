// The shipped thermal classes and the shipped texts of the parameter, graph
// and saving screens.
#include "pelgo/ClasseTermica.h"
#include "pelgo/clsEtapa11.h"
#include "pelgo/clsEtapa12.h"
#include "pelgo/clsEtapa13.h"
#include "pelgo/clsEtapa14.h"
#include "pelgo/clsPelgo_Geral.h"

#include "pelgo/test/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace pelgo {
namespace {

using test::ProgramFolderGuard;
using test::shippedData;

// ObtemClasseTermica takes the time, the rms starting current and the rated current. With a rated
// current of 100, razao × 100 passes the ratio exactly. The expected class rises with either time
// or current, and a start beyond class 30 gets an empty text.
TEST(ShippedSettingsData, ThermalClassRisesWithTimeAndCurrent)
{
    ProgramFolderGuard folder(shippedData());
    const struct {
        double tempo;
        double razao; // rms starting current / rated current
        const char* classe;
    } casos[] = {
        {3, 3.5, "10"},   // a short, light start
        {3, 10, "20"},
        {8, 3, "10"},
        {15, 4.5, "15"},
        {25, 5, "25"},
        {35, 2.5, "10"},
        {50, 3.5, "25"},
        {120, 3.2, "30"},
        {120, 4, ""},     // beyond class 30: no class protects this start
    };
    for (const auto& caso : casos)
        EXPECT_EQ(ClasseTermica::ObtemClasseTermica(caso.tempo, caso.razao * 100, 100), caso.classe)
            << caso.tempo << " s at " << caso.razao << " x In";
}

TEST(ShippedSettingsData, EveryLanguageHasTheTexts)
{
    ProgramFolderGuard folder(shippedData());
    // Lists the tags each section must hold. A missing or empty text in any shipped language fails
    // here, and the message names the language, section and tag.
    const std::vector<std::pair<const char*, std::vector<const char*>>> secoes = {
        {"ETAPA9",
         {"TPARAMETRIZACAO", "TTRIMPOTACCELTIME", "TTRIMPOTMOTORCURRENT", "TTRIMPOTPEDESTALVOLTAGE", "TMODOOPERACAO",
          "TRELEBYPASS", "TTENSAOINICIALP01", "TTEMPORAMPAACEL", "TLIMITACAOCORRENTEP11", "TAJUSTECORRENTEP21",
          "TCLASSETERMICA", "TFATORSERVISSO", "PARAMETROSCONFIGURA", "PARAMETROSREGULACAO", "PARAMETROSMOTOR",
          "NOTAP11P21", "NOTAP21", "NOTAMOTORCURRENT"}},
        {"ETAPA11",
         {"GRAFICOSPARTIDA", "GCORRENTEPARTIDA", "GCORRENTEPU", "GROTACAO", "GCORRENTEPARTIDAPU", "GTENSAOSAIDA",
          "GTENSAO", "GTEMPO", "GTENSAOSAIDASS", "GCONJUGADO", "GSOFTSTARTERCARGA"}},
        {"ETAPA12", {"GRAFICOSCORRENTE"}},
        {"ETAPA13", {"GRAFICOSMOTOR", "GACELERACAOMOTOR"}},
        {"ETAPA14", {"GRAFICOSMOTOR"}},
        {"CALCULO_ECONOMIA",
         {"ECONOMIAEXPLICAT1", "ECONOMIAEXPLICAT2", "RESULTADO", "THORASOPERACAODIA", "TNRDIASOPERACAOANO",
          "TUNIDADEDIAS", "TCUSTOKW", "TECONOMIAANUALKWH", "TECONOMIAANUALVALOR", "TINVALIDO"}},
        {"IMPRESSAO_PELGO", {"TIMPRIMIR"}},
    };
    for (const char* idioma : {"POR", "ENG", "ESP"}) {
        // A fresh catalogue for each language, so no section chosen for the previous language can
        // answer.
        clsPelgo_Geral catalogo;
        for (const auto& [secao, tags] : secoes) {
            catalogo.CarregaXML(idioma, secao);
            for (const char* tag : tags)
                EXPECT_FALSE(catalogo.GetTextosPelgo(tag).empty()) << idioma << "/" << secao << "/" << tag;
        }
        // The legends of two curves are one text split at ",".
        catalogo.CarregaXML(idioma, "ETAPA11");
        for (const char* legendas : {"GCORRENTEPARTIDAPU", "GSOFTSTARTERCARGA"}) {
            const std::string texto = catalogo.GetTextosPelgo(legendas);
            // Splitting at "," must give exactly two legends, so a text with no comma or with a
            // second comma fails.
            EXPECT_EQ(std::count(texto.begin(), texto.end(), ','), 1) << idioma << "/" << legendas;
        }
        // The parameter labels name the device parameter.
        catalogo.CarregaXML(idioma, "ETAPA9");
        // Checks that the device parameter appears by name in the label, so the screen text and
        // the P11 value shown beside it refer to the same parameter.
        EXPECT_NE(catalogo.GetTextosPelgo("TLIMITACAOCORRENTEP11").find("(P11)"), std::string::npos) << idioma;

        // The screen classes of steps 11 to 14 must also load the shipped data for every language
        // and return 0.
        EXPECT_EQ(clsEtapa11().Inicia(idioma), 0);
        EXPECT_EQ(clsEtapa12().Inicia(idioma), 0);
        EXPECT_EQ(clsEtapa13().Inicia(idioma), 0);
        EXPECT_EQ(clsEtapa14().Inicia(idioma), 0);
    }
}

} // namespace
} // namespace pelgo
