/*
 * Checks the language and market lists of clsInicio and the opening texts of clsAbertura, read
 * from the core fixture or from an empty folder. The lists are walked through a cursor. Inicia
 * loads the languages and puts the cursor at the start, and CarregaMercado loads the markets of
 * one language. The EOF and Next calls then step through the entries, so each walk uses up the
 * cursor until the next load.
 */
#include "pelgo/test/TestSupport.h"

#include "pelgo/DataError.h"
#include "pelgo/clsAbertura.h"
#include "pelgo/clsInicio.h"

#include <gtest/gtest.h>

using namespace pelgo;
using namespace pelgo::test;

namespace {

// Starts wherever the language cursor is and leaves it at the end. A second walk on the same
// object therefore finds nothing until Inicia runs again.
std::vector<std::string> languageCodes(clsInicio& start)
{
    std::vector<std::string> codes;
    for (; !start.EOFIdioma(); start.NextIdiomaDisp())
        codes.push_back(start.GetCDIdiomaDisp());
    return codes;
}

// The same walk over the markets loaded by the last CarregaMercado.
std::vector<std::string> marketNames(clsInicio& start)
{
    std::vector<std::string> names;
    for (; !start.EOFMercado(); start.NextMercado())
        names.push_back(start.GetDSMercado());
    return names;
}

TEST(LanguageLists, LanguagesAndMarketsInFileOrder)
{
    ProgramFolderGuard folder(fixture("core"));
    clsInicio start;
    start.Inicia();
    EXPECT_EQ(languageCodes(start), (std::vector<std::string>{"POR", "ENG", "SEM"}));
    EXPECT_EQ(start.GetDSIdiomaDispByIndex(1), "English");
    EXPECT_EQ(start.GetCDIdiomaDispByIndex(0), "POR");
    start.Inicia(); // again: cursor back at the start, no entries doubled
    EXPECT_EQ(languageCodes(start).size(), 3u);

    // Market names come in file order for the chosen language. An unknown language throws
    // DataError rather than giving an empty list.
    start.CarregaMercado("ENG");
    EXPECT_EQ(marketNames(start), (std::vector<std::string>{"United States", "Brazil"}));
    EXPECT_EQ(start.GetCDMercadoByIndex(1), "BR");
    EXPECT_THROW(start.CarregaMercado("XXX"), DataError);
}

TEST(LanguageLists, DefaultMarketAndStandard)
{
    ProgramFolderGuard folder(fixture("core"));
    clsInicio start;
    start.Inicia();
    // The default market of a language comes back as its code, and an unknown language throws just
    // as CarregaMercado does.
    EXPECT_EQ(start.MercadoPadraoIdioma("ENG"), "U");
    EXPECT_THROW(start.MercadoPadraoIdioma("XXX"), DataError);

    start.CarregaMercado("POR");
    EXPECT_EQ(start.Norma(0), "NBR");
    EXPECT_EQ(start.Norma(1), ""); // market without defaults, even after a standard was found
    EXPECT_EQ(start.Norma(5), ""); // no such entry
}

TEST(LanguageLists, AMissingFileOffersNothingAndNeverFails)
{
    clsInicio start;
    {
        ProgramFolderGuard folder(fixture("core"));
        // start loads its standard while the core folder is active. The folder then switches to
        // empty, so fresh finds no files at all.
        start.Inicia();
        start.CarregaMercado("POR");
        EXPECT_EQ(start.Norma(0), "NBR");
    }
    ProgramFolderGuard folder(fixture("empty"));
    clsInicio fresh;
    fresh.Inicia();
    EXPECT_TRUE(fresh.EOFIdioma());
    // On an empty list Next returns false, and every getter below gives an empty text instead of
    // failing.
    EXPECT_FALSE(fresh.NextIdiomaDisp());
    EXPECT_EQ(fresh.GetCDIdiomaDisp(), "");
    fresh.CarregaMercado("POR");
    EXPECT_TRUE(fresh.EOFMercado());
    EXPECT_EQ(fresh.GetDSMercadoByIndex(0), "");
    EXPECT_EQ(fresh.MercadoPadraoIdioma("POR"), "");
    EXPECT_EQ(start.Norma(0), "NBR"); // the remembered standard when the file does not load
}

TEST(OpeningTexts, PurposeEndsAtTheColonAndAdvantagesFollow)
{
    ProgramFolderGuard folder(fixture("core"));
    clsAbertura opening;
    opening.Inicia("POR");
    EXPECT_EQ(opening.Finalidade(), "Finalidade:\r");
    EXPECT_EQ(opening.Vantagens(), "\u00BB um\r\n\u00BB dois");
    EXPECT_EQ(opening.Copyright(), "Direitos reservados");
    EXPECT_EQ(opening.btAcessar(), "acessar.png");

    opening.Inicia("ENG"); // no colon: the first character, and all but the first two
    EXPECT_EQ(opening.Finalidade(), "N");
    EXPECT_EQ(opening.Vantagens(), " colon here");
    EXPECT_EQ(opening.btAcessar(), "access.png");
}

} // namespace
