/*
 * Checks clsPelgo_Geral, the text catalogue read from XML/Textos_pagina_pelgo.xml under the
 * program folder. CarregaXML chooses a language and a section, and GetTextosPelgo then finds a tag
 * at any depth below that section. A missing file, language, section or tag raises DataError. The
 * tests also cover TrocaHTML's list markup, the Consiste and ConsisteEspecialEtapa4 field checks
 * whose messages come from the CONSISTE section, and rereading a file that changed on disk.
 */
#include "pelgo/test/TestSupport.h"

#include "pelgo/DataError.h"
#include "pelgo/clsPelgo_Geral.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace pelgo;
using namespace pelgo::test;

namespace {

class Catalogue : public ::testing::Test {
protected:
    // Declared before the catalogue so the folder is set before the catalogue is built. Members
    // are destroyed in reverse order, so the folder also outlives the catalogue.
    ProgramFolderGuard folder{fixture("core")};
    clsPelgo_Geral catalogue;
};

TEST_F(Catalogue, ServesTextsOfTheLastChosenSection)
{
    catalogue.CarregaXML("POR", "ETAPA1");
    EXPECT_EQ(catalogue.GetTextosPelgo("TMENSAGEM"), "Mensagem da etapa 1");
    // Each CarregaXML replaces the chosen section, so the same tag answers differently after the
    // switch.
    catalogue.CarregaXML("POR", "ETAPA2");
    EXPECT_EQ(catalogue.GetTextosPelgo("TMENSAGEM"), "Mensagem da etapa 2");
    EXPECT_EQ(catalogue.GetTextosPelgo("ANINHADO"), "texto aninhado"); // any depth below the section
    catalogue.CarregaXML("ENG", "ETAPA1");
    EXPECT_EQ(catalogue.GetTextosPelgo("PELGO"), "Title ENG");
}

TEST_F(Catalogue, MissingPiecesAreDataErrors)
{
    // Asking for a text before any CarregaXML throws instead of returning empty.
    EXPECT_THROW(catalogue.GetTextosPelgo("PELGO"), DataError); // no section chosen yet
    EXPECT_THROW(catalogue.CarregaXML("XXX", "ETAPA1"), DataError);
    EXPECT_THROW(catalogue.CarregaXML("ENG", "ETAPA2"), DataError);
    catalogue.CarregaXML("POR", "ETAPA2");
    EXPECT_THROW(catalogue.GetTextosPelgo("NADA"), DataError);
    EXPECT_THROW(catalogue.GetTextosPelgo("SEMTEXTO"), DataError);
    try {
        catalogue.GetTextosPelgo("NADA");
    } catch (const DataError& error) {
        // The error carries the catalogue's file name, and its message holds the
        // language/section/tag path of the lookup that failed.
        EXPECT_EQ(error.file(), "Textos_pagina_pelgo.xml");
        EXPECT_NE(std::string(error.what()).find("POR/ETAPA2/NADA"), std::string::npos);
    }
    ProgramFolderGuard empty(fixture("empty"));
    // The folder changes after the catalogue was built. The next load looks in the new folder,
    // finds no file and throws.
    EXPECT_THROW(catalogue.CarregaXML("POR", "ETAPA1"), DataError);
}

TEST_F(Catalogue, TrocaHtmlTurnsListMarkupIntoLinesWhateverTheCase)
{
    const std::string expected = "Lead:\r\n\u00BB one\r\n\u00BB two";
    // Each <li> becomes CRLF, » and a space, while </li>, <ul> and </ul> vanish. The two items
    // thus become two lines after the lead.
    EXPECT_EQ(catalogue.TrocaHTML("Lead:<ul><li>one</li><li>two</li></ul>"), expected);
    EXPECT_EQ(catalogue.TrocaHTML("Lead:<UL><LI>one</LI><Li>two</lI></Ul>"), expected);
    // Line-break tags in either form are removed without leaving a newline.
    EXPECT_EQ(catalogue.TrocaHTML("a<BR>b</br>c"), "abc");
    EXPECT_EQ(catalogue.TrocaHTML(""), "");
}

struct ConsisteCase {
    const char* locale;
    const char* value;
    const char* min;
    const char* max;
    const char* message;
};

class Consiste : public Catalogue, public ::testing::WithParamInterface<ConsisteCase> {};

TEST_P(Consiste, AnswersWithTheFirstMatchingMessage)
{
    const ConsisteCase& c = GetParam();
    LocaleGuard guard(c.locale);
    catalogue.CarregaXML("POR", "CONSISTE");
    // The checks run in order: empty value, then not a number, then the range. Both bounds are
    // inclusive, and an empty bound leaves that side open. The value and bounds are read with the
    // decimal separator of the active locale.
    EXPECT_EQ(catalogue.Consiste(c.value, "X", c.min, c.max), c.message)
        << c.value << " [" << c.min << ", " << c.max << "]";
}

INSTANTIATE_TEST_SUITE_P(Cases, Consiste, ::testing::Values(
    ConsisteCase{kPointLocale, "", "1", "2", "X vazio"},
    ConsisteCase{kPointLocale, " ", "1", "2", "X não é número"},
    ConsisteCase{kPointLocale, "abc", "", "", "X não é número"},
    ConsisteCase{kPointLocale, "1", "1", "2", ""},
    ConsisteCase{kPointLocale, "2", "1", "2", ""},
    ConsisteCase{kPointLocale, "0.99", "1", "2", "X fora da faixa"},
    ConsisteCase{kPointLocale, "2.01", "1", "2", "X fora da faixa"},
    ConsisteCase{kPointLocale, "5", "", "2", ""},
    ConsisteCase{kPointLocale, "5", "1", "", ""},
    ConsisteCase{kCommaLocale, "0,5", "0,4", "0,99", ""},
    ConsisteCase{kCommaLocale, "0,3", "0,4", "0,99", "X fora da faixa"},
    ConsisteCase{kCommaLocale, "0.5", "0,4", "0,99", "X fora da faixa"})); // "0.5" reads 5 here

TEST_F(Catalogue, ABoundThatIsNotANumberFailsTheCall)
{
    catalogue.CarregaXML("POR", "CONSISTE");
    // Only the value gets a message. A bound that is not a number throws std::invalid_argument out
    // of Consiste.
    EXPECT_THROW(catalogue.Consiste("1", "X", "a", "2"), std::invalid_argument);
}

TEST_F(Catalogue, LoadTorquePointsUseTheMinimumAndMaximumMessages)
{
    LocaleGuard guard(kPointLocale);
    catalogue.CarregaXML("POR", "CONSISTE");
    // Same order as Consiste, but the range failure names the side: below the minimum or above the
    // maximum. Both end values are accepted.
    EXPECT_EQ(catalogue.ConsisteEspecialEtapa4("", "C10", "0", "1"), "C10 vazio");
    EXPECT_EQ(catalogue.ConsisteEspecialEtapa4("x", "C10", "0", "1"), "C10 não é número");
    EXPECT_EQ(catalogue.ConsisteEspecialEtapa4("-0.1", "C10", "0", "1"), "C10 abaixo do mínimo");
    EXPECT_EQ(catalogue.ConsisteEspecialEtapa4("1.5", "C10", "0", "1"), "C10 acima do máximo");
    EXPECT_EQ(catalogue.ConsisteEspecialEtapa4("0", "C10", "0", "1"), "");
    EXPECT_EQ(catalogue.ConsisteEspecialEtapa4("1", "C10", "0", "1"), "");
}

TEST(CatalogueFile, AChangedFileIsReadAgain)
{
    // A private folder under the system temp directory, so the test can rewrite the catalogue
    // between loads.
    const auto folder = std::filesystem::temp_directory_path() / "pelgo_catalogue_test";
    std::filesystem::create_directories(folder / "XML");
    const auto write = [&](const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next CarregaXML reads it.
        std::ofstream(folder / "XML" / "Textos_pagina_pelgo.xml")
            << "<t><POR><ETAPA1><PELGO ds_texto=\"" << text << "\"/></ETAPA1></POR></t>";
    };
    ProgramFolderGuard guard(folder.string());
    clsPelgo_Geral catalogue;
    write("first");
    catalogue.CarregaXML("POR", "ETAPA1");
    EXPECT_EQ(catalogue.GetTextosPelgo("PELGO"), "first");
    write("second text");
    // The second load must see the new text, which shows that the catalogue does not keep the
    // contents of its first read.
    catalogue.CarregaXML("POR", "ETAPA1");
    EXPECT_EQ(catalogue.GetTextosPelgo("PELGO"), "second text");
    std::filesystem::remove(folder / "XML" / "Textos_pagina_pelgo.xml");
    EXPECT_THROW(catalogue.CarregaXML("POR", "ETAPA1"), DataError);
    std::filesystem::remove_all(folder);
}

} // namespace
