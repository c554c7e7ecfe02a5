/*
 * Checks how the language and market choice behaves on the shipped data. It checks which entry of
 * the language list starts selected for a given count, and that marketStandard finds a standard
 * for each market of each shipped language. For a market position with no standard, marketStandard
 * throws a DataError that names Padrao_Mercado.xml. The two data tests point the program folder at
 * the shipped data and then walk clsInicio's language and market lists with its EOF and Next
 * calls. They load a language's markets with CarregaMercado before reading any of them.
 */
#include "pelgo/test/TestSupport.h"

#include "pelgo/DataError.h"
#include "pelgo/clsInicio.h"
#include "pelgo/wizard/LanguageChoice.h"

#include <gtest/gtest.h>

namespace pelgo::wizard {
namespace {

TEST(LanguageChoice, ListStartsOnTheSecondLanguageOrTheOnlyOne)
{
    struct Case {
        int count;
        int preselected;
    };
    // Worked cases: no languages or a negative count give -1, so nothing is selected; one language
    // gives position 0; two or more give position 1, the second entry.
    for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{-1, -1}})
        EXPECT_EQ(preselectedLanguage(c.count), c.preselected) << c.count << " languages";
}

TEST(LanguageChoice, EveryShippedMarketNamesItsStandard)
{
    test::ProgramFolderGuard folder(test::shippedData());
    clsInicio languages;
    languages.Inicia();
    int markets = 0;
    // CarregaMercado must run for the current language before the market cursor is read; index
    // counts the market's position, which is what marketStandard takes.
    for (; !languages.EOFIdioma(); languages.NextIdiomaDisp()) {
        languages.CarregaMercado(languages.GetCDIdiomaDisp());
        std::int16_t index = 0;
        for (; !languages.EOFMercado(); languages.NextMercado(), ++index, ++markets)
            EXPECT_FALSE(marketStandard(languages, index).empty()) << languages.GetCDMercado();
    }
    EXPECT_GT(markets, 0);
}

TEST(LanguageChoice, MarketWithoutStandardNamesTheFileAndMarket)
{
    test::ProgramFolderGuard folder(test::shippedData());
    clsInicio languages;
    languages.Inicia();
    languages.CarregaMercado(languages.GetCDIdiomaDisp());
    // A position past the list names no market, so it has no standard.
    try {
        marketStandard(languages, 99);
        FAIL() << "a market without a standard was accepted";
    } catch (const DataError& error) {
        // The error names the data file and carries a readable detail, so the test checks both
        // rather than only that something was thrown.
        EXPECT_EQ(error.file(), "Padrao_Mercado.xml");
        EXPECT_NE(error.detail().find("the market's defaults are missing"), std::string::npos);
    }
}

} // namespace
} // namespace pelgo::wizard
