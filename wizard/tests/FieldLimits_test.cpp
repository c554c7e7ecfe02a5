// The figures that the help pages and the catalogue messages quote for a typed
// field are the limits its check accepts, read from the same constants; the
// figures of a sizing rule the help explains are the engine's own.
//
// A help page marks a quoted range with <span data-campo="control name">, a
// quoted rule with <span data-campo="rule name">; the numbers inside it,
// written with the language's decimal separator, must be exactly the field's
// limits or the rule's constants.

#include "WizardSupport.h"

#include "pelgo/DataFile.h"
#include "pelgo/Numbers.h"
#include "pelgo/StartSimulation.h"
#include "pelgo/wizard/FieldLimits.h"
#include "pelgo/wizard/Router.h"

#include <charconv>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace pelgo::wizard {
namespace {

using Figures = std::vector<double>;

// Each parameterised suite below is combined with this list, so every help page and every
// catalogue message is checked once per language; a language added here needs its own pages and
// messages, or the non-empty assertions stop its cases.
const std::vector<std::string> kLanguages = {"POR", "ENG", "ESP"};

// Only "ENG" uses a point; any other code, including one not in kLanguages, reads with a comma.
char decimalSeparator(const std::string& language)
{
    return language == "ENG" ? '.' : ',';
}

// Every number of a text, read with the language's decimal separator.
Figures figuresIn(const std::string& text, const std::string& language)
{
    const char separator = decimalSeparator(language);
    // The pattern is built on each call because the separator goes into the character class: a run
    // of digits, optionally followed by the separator and more digits. In ESP text "0,4 – 0,99"
    // gives {0.4, 0.99}, while the same text read as ENG gives {0, 4, 0, 99}. A sign is not
    // matched, so "-1" reads as 1, and a trailing separator is dropped, so "40." reads as 40.
    const std::regex number(std::string("[0-9]+([") + separator + "][0-9]+)?");
    Figures figures;
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
        std::string digits = it->str();
        // std::from_chars always expects a point whatever the global locale, so the language's
        // separator is replaced before parsing.
        for (char& c : digits)
            if (c == separator)
                c = '.';
        double value = 0;
        // The returned status is not read; the regex guarantees digits, and if a digit run is out
        // of range for a double, from_chars leaves value at its initial 0.
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        figures.push_back(value);
    }
    return figures;
}

// Reads the whole page for the language from the shipped data folder in binary, so bytes reach the
// regexes as stored. If the file cannot be opened, nothing is streamed and the result is an empty
// string.
std::string helpText(const std::string& page, const std::string& language)
{
    std::ifstream in(test::shippedData() + "/" + helpPage(page, language), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One mark found in a page: the name from its data-campo attribute and the raw text between the
// span tags.
struct MarkedRange {
    std::string field;
    std::string text;
};

std::vector<MarkedRange> markedRanges(const std::string& html)
{
    // A mark must be written exactly as <span data-campo="..."> with plain text inside. A span
    // with another attribute first, or with a tag nested in its text, does not match. The regex is
    // static so it is compiled once for all pages.
    static const std::regex span("<span data-campo=\"([^\"]*)\">([^<]*)</span>");
    std::vector<MarkedRange> ranges;
    for (std::sregex_iterator it(html.begin(), html.end(), span), end; it != end; ++it)
        ranges.push_back({(*it)[1].str(), (*it)[2].str()});
    return ranges;
}

// Names the page, names the field as written in data-campo, and lists the figures the span must
// hold in the order the text quotes them, so a two-figure range must be written least first.
struct HelpQuote {
    const char* page;
    const char* field;
    Figures figures;
};

// googletest finds this overload by argument-dependent lookup and uses it to name each parameter
// in test names and failure output instead of dumping the struct's bytes.
void PrintTo(const HelpQuote& quote, std::ostream* os)
{
    *os << quote.page << " " << quote.field;
}

// The start's thermal limit: its share of the scaled locked-rotor time in %,
// the longest start it allows for a small and a large motor, and the rated
// current from which a motor is large.
const Figures kThermalLimit = {thermal::kShare * 100, thermal::kShare * thermal::kLongest,
                               thermal::kShare * thermal::kLongestLarge, thermal::kLargeMotorCurrent};

// A field may be listed for more than one page, as limiteTermicoPartida is for Etapa2 and Etapa6.
// An entry with one figure means its span must contain exactly one number, so any other digit
// written inside the span, such as a unit with a digit, adds a figure and fails the comparison.
const std::vector<HelpQuote> kHelpQuotes = {
    {"Etapa2", "txtFatorPotencia", {limits::kPowerFactor.least, limits::kPowerFactor.greatest}},
    {"Etapa2", "txtRendimento", {limits::kEfficiency.least, limits::kEfficiency.greatest}},
    {"Etapa2", "txtCorrenteNominal", {limits::kRatedCurrentBand.least, limits::kRatedCurrentBand.greatest}},
    {"Etapa2", "txtTempoRotorBloqueado", {limits::kLockedRotorTime.least, limits::kLockedRotorTime.greatest}},
    {"Etapa2", "limiteTermicoPartida", kThermalLimit},
    {"Etapa2", "txtMomentoInerciaJ", {limits::kGreatestMotorInertia}},
    {"Etapa3", "txtConjugadoRotorBloqueado", {limits::kLockedRotorTorque.least, limits::kLockedRotorTorque.greatest}},
    {"Etapa3", "txtConjugadoMaximo", {limits::kBreakdownTorque.least, limits::kBreakdownTorque.greatest}},
    {"Etapa3", "txtCorrenteRotorBloqueado", {limits::kLockedRotorCurrent.least, limits::kLockedRotorCurrent.greatest}},
    {"Etapa3", "txtCCN", {limits::kGreatestTorquePoint}},
    {"Etapa3", "txtIIN", {limits::kGreatestCurrentPoint}},
    {"Etapa4", "txtFatorUtilizacao", {limits::kDutyFactor.least, limits::kDutyFactor.greatest}},
    {"Etapa6", "limiteTermicoPartida", kThermalLimit},
    {"Etapa7", "txtNovoPedestalTensao", {limits::kGreatestPedestal}},
};

// Each parameter pairs one quote with one language, and Combine produces every pair: 14 quotes × 3
// languages = 42 cases.
class HelpQuotesTheLimits : public ::testing::TestWithParam<std::tuple<HelpQuote, std::string>> {};

TEST_P(HelpQuotesTheLimits, EveryMarkedRangeOfTheFieldIsItsAcceptedRange)
{
    const auto& [quote, language] = GetParam();
    const std::string html = helpText(quote.page, language);
    // The assertion stops the case when the page is missing or empty, so a missing file is
    // reported with its path rather than as a field without a mark.
    ASSERT_FALSE(html.empty()) << helpPage(quote.page, language);
    int found = 0;
    // Every mark of the field on the page is checked, not only the first, so a range quoted twice
    // must be right in both places.
    for (const MarkedRange& range : markedRanges(html)) {
        if (range.field != quote.field)
            continue;
        ++found;
        // The vectors are compared exactly, double by double: the decimal written in the page must
        // parse to the very value the constant holds, including the products that make up
        // kThermalLimit.
        EXPECT_EQ(figuresIn(range.text, language), quote.figures) << "\"" << range.text << "\"";
    }
    // Requiring at least one mark keeps a page that drops its quote from passing with nothing
    // compared.
    EXPECT_GT(found, 0) << "the page does not quote the range of " << quote.field;
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpQuotesTheLimits,
                         ::testing::Combine(::testing::ValuesIn(kHelpQuotes), ::testing::ValuesIn(kLanguages)));

// A range marked for a field this table does not know would go unchecked.
TEST(HelpQuotesTheLimits, EveryMarkedRangeNamesAKnownFieldOfItsPage)
{
    // Only these pages are scanned. Inicial, Etapa1, Etapa5 and Etapa8 have no entry in
    // kHelpQuotes, so any data-campo mark on them fails here.
    const char* const pages[] = {"Inicial", "Etapa1", "Etapa2", "Etapa3", "Etapa4",
                                 "Etapa5", "Etapa6", "Etapa7", "Etapa8"};
    for (const char* page : pages)
        for (const std::string& language : kLanguages)
            for (const MarkedRange& range : markedRanges(helpText(page, language))) {
                bool known = false;
                for (const HelpQuote& quote : kHelpQuotes)
                    known = known || (quote.page == std::string(page) && quote.field == range.field);
                EXPECT_TRUE(known) << helpPage(page, language) << ": " << range.field;
            }
}

// Names a catalogue entry by section and tag, and lists the figures its text must hold, in order.
struct MessageQuote {
    const char* section;
    const char* tag;
    Figures figures;
};

void PrintTo(const MessageQuote& quote, std::ostream* os)
{
    *os << quote.section << "/" << quote.tag;
}

// These pairs are shared by the three messages of one field, for the empty, not-a-number and
// out-of-range cases (MP_, MN_, MF_), so all three quote the same range.
const Figures kPowerFactor = {limits::kPowerFactor.least, limits::kPowerFactor.greatest};
const Figures kEfficiency = {limits::kEfficiency.least, limits::kEfficiency.greatest};
const Figures kLockedRotorTime = {limits::kLockedRotorTime.least, limits::kLockedRotorTime.greatest};
const Figures kLockedRotorTorque = {limits::kLockedRotorTorque.least, limits::kLockedRotorTorque.greatest};
const Figures kBreakdownTorque = {limits::kBreakdownTorque.least, limits::kBreakdownTorque.greatest};
const Figures kLockedRotorCurrent = {limits::kLockedRotorCurrent.least, limits::kLockedRotorCurrent.greatest};

// Each message's text must contain exactly these numbers and no others. The duty factor's bound is
// split between two messages, each holding one figure. TINVALIDO must quote the hours' least and
// greatest, then the days' least and greatest.
const std::vector<MessageQuote> kMessageQuotes = {
    {"CONSISTEETAPA2", "MP_FATORPOTENCIA", kPowerFactor},
    {"CONSISTEETAPA2", "MN_FATORPOTENCIA", kPowerFactor},
    {"CONSISTEETAPA2", "MF_FATORPOTENCIA", kPowerFactor},
    {"CONSISTEETAPA2", "MP_RENDIMENTO", kEfficiency},
    {"CONSISTEETAPA2", "MN_RENDIMENTO", kEfficiency},
    {"CONSISTEETAPA2", "MF_RENDIMENTO", kEfficiency},
    {"CONSISTEETAPA2", "MF_CORRENTENOMINAL", {limits::kRatedCurrentBand.least, limits::kRatedCurrentBand.greatest}},
    {"CONSISTEETAPA2", "MP_TEMPOROTORBLOQUEADO", kLockedRotorTime},
    {"CONSISTEETAPA2", "MN_TEMPOROTORBLOQUEADO", kLockedRotorTime},
    {"CONSISTEETAPA2", "MF_TEMPOROTORBLOQUEADO", kLockedRotorTime},
    {"CONSISTEETAPA2", "MF_MOMENTOINERCIAMAXIMO", {limits::kGreatestMotorInertia}},
    {"CONSISTEETAPA3", "MP_CONJUGADOROTORBLOQUEADO", kLockedRotorTorque},
    {"CONSISTEETAPA3", "MN_CONJUGADOROTORBLOQUEADO", kLockedRotorTorque},
    {"CONSISTEETAPA3", "MF_CONJUGADOROTORBLOQUEADO", kLockedRotorTorque},
    {"CONSISTEETAPA3", "MP_CONJUNTOMAXIMO", kBreakdownTorque},
    {"CONSISTEETAPA3", "MN_CONJUNTOMAXIMO", kBreakdownTorque},
    {"CONSISTEETAPA3", "MF_CONJUNTOMAXIMO", kBreakdownTorque},
    {"CONSISTEETAPA3", "MP_CORRENTEROTORBLOQUEADO", kLockedRotorCurrent},
    {"CONSISTEETAPA3", "MN_CORRENTEROTORBLOQUEADO", kLockedRotorCurrent},
    {"CONSISTEETAPA3", "MF_CORRENTEROTORBLOQUEADO", kLockedRotorCurrent},
    {"CONSISTEETAPA3", "MF_CURVACONJUGADOMAXIMO", {limits::kGreatestTorquePoint}},
    {"CONSISTEETAPA3", "MF_CURVACORRENTEMAXIMO", {limits::kGreatestCurrentPoint}},
    {"CONSISTEETAPA4", "MF_MINIMOACEITAVEL40", {limits::kDutyFactor.least}},
    {"CONSISTEETAPA4", "MF_MINIMOACEITAVEL100", {limits::kDutyFactor.greatest}},
    {"CONSISTEETAPA7", "MF_MAXIMOACEITAVEL90", {limits::kGreatestPedestal}},
    {"CALCULO_ECONOMIA", "TINVALIDO",
     {limits::kHoursPerDay.least, limits::kHoursPerDay.greatest, limits::kDaysPerYear.least,
      limits::kDaysPerYear.greatest}},
};

// TEST_P needs WithParamInterface mixed into a fixture, so ShippedDataTest is combined with it
// here rather than with TestWithParam.
class MessageQuotesTheLimits
    : public test::ShippedDataTest,
      public ::testing::WithParamInterface<std::tuple<MessageQuote, std::string>> {};

TEST_P(MessageQuotesTheLimits, TheFiguresAreTheAcceptedRange)
{
    const auto& [quote, language] = GetParam();
    const std::string message = test::catalogueText(language, quote.section, quote.tag);
    // An empty text would give no figures, so the case stops here and does not report a misleading
    // mismatch.
    ASSERT_FALSE(message.empty());
    // The catalogue is read per language, so each language's decimal separator decides how its
    // figures parse.
    EXPECT_EQ(figuresIn(message, language), quote.figures) << "\"" << message << "\"";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MessageQuotesTheLimits,
                         ::testing::Combine(::testing::ValuesIn(kMessageQuotes), ::testing::ValuesIn(kLanguages)));

// The help's example of how the voltage drop weakens the motor, "10 % → 81 %",
// is the torque factor the sizing reads for that drop.
class VoltageDropExample : public test::ShippedDataTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(VoltageDropExample, IsTheTorqueFactorOfThatDrop)
{
    const std::string& language = GetParam();
    const std::string html = helpText("Etapa5", language);
    // data-queda holds the drop as plain digits and the span text holds the drop and the factor.
    // regex_search takes only the first such span on the page.
    static const std::regex span("<span data-queda=\"([0-9]+)\">([^<]*)</span>");
    std::smatch example;
    ASSERT_TRUE(std::regex_search(html, example, span)) << helpPage("Etapa5", language);
    const DataFile drops("Queda_Tensao_Partida.xml");
    pugi::xml_node entry;
    // The drop is matched by comparing the ds_queda_tensao text with the attribute string, so both
    // must be written identically; if several entries match, the last one is kept.
    for (const pugi::xml_node queda : DataFile::children(drops.requireRoot()))
        if (drops.text(queda, "ds_queda_tensao") == example[1].str())
            entry = queda;
    ASSERT_TRUE(entry) << "no drop of " << example[1] << " % in Queda_Tensao_Partida.xml";
    const double factor = drops.real(entry, "vl_queda_tensao");
    // The expected pair is the drop read from the attribute, e.g. 10 from "10", and the factor as
    // a percentage rounded half to even to two decimals, so the exact vector comparison sees the
    // figure the page prints.
    EXPECT_EQ(figuresIn(example[2].str(), language),
              (Figures{parseLeadingReal(example[1].str()), roundHalfEven(factor * 100, 2)}));
}

// This suite depends only on the language, so it is instantiated once per entry of kLanguages.
INSTANTIATE_TEST_SUITE_P(Pages, VoltageDropExample, ::testing::ValuesIn(kLanguages));

} // namespace
} // namespace pelgo::wizard
