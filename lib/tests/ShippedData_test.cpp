// The shipped installation data: languages, markets and opening texts.
#include "pelgo/test/TestSupport.h"

#include "pelgo/clsAbertura.h"
#include "pelgo/clsInicio.h"
#include "pelgo/clsPelgo.h"

#include <gtest/gtest.h>

using namespace pelgo;
using namespace pelgo::test;

namespace {

// The listings are read from the shipped data, and the language codes must come in the fixed order
// POR, ENG, ESP.
TEST(ShippedData, EveryLanguageOffersItsDefaultMarketWithAStandardAndOpeningTexts)
{
    ProgramFolderGuard folder(shippedData());
    clsInicio start;
    start.Inicia();
    std::vector<std::string> languages;
    for (; !start.EOFIdioma(); start.NextIdiomaDisp())
        languages.push_back(start.GetCDIdiomaDisp());
    ASSERT_EQ(languages, (std::vector<std::string>{"POR", "ENG", "ESP"}));

    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        start.CarregaMercado(language);
        const std::string defaultMarket = start.MercadoPadraoIdioma(language);
        bool offered = false;
        // i counts alongside the cursor so that Norma(i) is asked about the market the cursor is
        // on.
        for (std::int16_t i = 0; !start.EOFMercado(); start.NextMercado(), ++i) {
            EXPECT_NE(start.Norma(i), "") << start.GetCDMercado();
            offered = offered || start.GetCDMercado() == defaultMarket;
        }
        EXPECT_TRUE(offered) << defaultMarket;

        clsPelgo record;
        record.SetTitulo(language);
        EXPECT_NE(record.Titulo(), "");

        clsAbertura opening;
        opening.Inicia(language);
        // Finalidade must end with a carriage return, and Vantagens must begin with the » mark
        // followed by a space.
        EXPECT_EQ(opening.Finalidade().back(), '\r');
        EXPECT_EQ(opening.Vantagens().rfind("\u00BB ", 0), 0u);
        EXPECT_NE(opening.Copyright(), "");
        EXPECT_NE(opening.btAcessar(), "");
    }
}

} // namespace
